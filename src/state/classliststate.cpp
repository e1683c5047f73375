// The class lists in the shared state: read and written beside the data files.
#include "state/sharedstate.h"

void SharedState::readClassLists()
{
    // Messages are collected during the read and shown afterwards, because the work may run off
    // the window's thread and must touch no window.
    QStringList messages;
    classlists::Lists read;
    onLargeFile(QStringLiteral("Reading the class lists..."), dataFile(classlists::ListsFile),
                [&] { read = classlists::read(DataPath, &messages); });
    classLists = std::move(read);
    // Set even when the read had problems, so needClassLists does not read and warn again for the
    // same folder.
    classListsFolder = DataPath;
    for (const QString& message : messages)
        warn(message);
}

bool SharedState::needClassLists()
{
    if (classListsFolder == DataPath)
        return false;
    readClassLists();
    return true;
}

StudentNames SharedState::classStudents() const
{
    // Stays empty when no list is chosen.
    StudentNames names;
    if (const classlists::ClassList* list = classLists.current()) {
        for (const classlists::Student& student : list->students)
            names.append(student.name());
    }
    return names;
}

bool SharedState::saveClassLists()
{
    QString problem;
    onLargeFile(QStringLiteral("Saving the class lists..."),
                classListsFolder + QString::fromUtf16(classlists::ListsFile), [&] {
                    // Writes to the folder the lists were read from, not to DataPath, which may
                    // have changed since. An empty `problem` means success.
                    problem = classlists::write(
                        classListsFolder, classLists,
                        QStringLiteral("The class list stays on the screen as it is, and is "
                                       "saved again with its next change."));
                });
    if (!problem.isEmpty())
        warn(problem);
    classListsUnwritten = !problem.isEmpty();
    return problem.isEmpty();
}
