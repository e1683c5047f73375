#include "toolkit/programicon.h"

#include <QDir>

QIcon programIcon()
{
    // The resource folder holds the scalable icon, or pictures of fixed sizes where there is
    // no SVG support.
    QIcon icon;
    const QDir folder(QStringLiteral(":/icons/talv"));
    for (const QString& name : folder.entryList(QDir::Files))
        icon.addFile(folder.filePath(name));
    return icon;
}
