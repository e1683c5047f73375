// The class lists in the shared state: read and written beside the data files.
#include "clock.h"
#include "rfmodule.h"

void RFMODULE::readClassLists()
{
    QStringList messages;
    classLists = classlists::read(DataPath, platform::today(), &messages);
    classListsFolder = DataPath;
    for (const QString& message : messages)
        warn(message);
}

bool RFMODULE::saveClassLists()
{
    const QString problem = classlists::write(
        classListsFolder, classLists,
        QStringLiteral("The class list stays on the screen as it is, and is saved again with its "
                       "next change."));
    if (!problem.isEmpty())
        warn(problem);
    return problem.isEmpty();
}
