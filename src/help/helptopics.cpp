/*
 * Builds a new help window and fills it with the topics read from the help topics file, warning if
 * the read failed.
 */
#include "rfmodule.h"

#include "datafile.h"
#include "form1.h"
#include "helper.h"

void RFMODULE::ShowHelpTopics()
{
    // An earlier window may still exist unseen: helper hides itself when its text loses the focus,
    // which does not delete it.
    delete helpWindow;
    helpWindow = new helper(*this, form1.get());

    const QString path = dataFile(datafiles::HelpTopicsFile);
    datafile::Lines topics = datafile::readLines(path, datafiles::HelpTopicValues);
    warnAbout(datafiles::HelpTopicsWhat, path, topics.outcome,
              QStringLiteral("The help window lists the topics that could be read."));
    if (!topics.outcome.ok()) {
        // The empty values that stand in for the missing ones are no topics.
        while (!topics.values.isEmpty() && topics.values.last().isEmpty())
            topics.values.removeLast();
    }
    for (const QString& entry : topics.values)
        helpWindow->addTopic(entry);
    helpWindow->show();
}
