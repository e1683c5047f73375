/*
 * Builds the help window afresh at each call and fills it from the bank's topics file, passing on
 * the outcome of the reading before the window is shown.
 */
#include "app/rfmodule.h"

#include "app/bankwindows.h"
#include "app/form1.h"
#include "core/talvfiles.h"
#include "help/helper.h"

void RFMODULE::ShowHelpTopics()
{
    // The old window goes first, so topics never pile up in it.
    delete helpWindow;
    helpWindow = new helper(*this, form1.get());
    bankWindows->watch(helpWindow);

    const QString path = bankFile(talvfiles::HelpTopicsFile);
    const fileio::Lines topics = talvfiles::readHelpTopics(path);
    warnAbout(talvfiles::HelpTopicsWhat, path, topics.outcome,
              QStringLiteral("The help window lists the topics that could be read."));
    for (const QString& entry : topics.values)
        helpWindow->addTopic(entry);
    helpWindow->show();
}
