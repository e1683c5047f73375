#include "app/leftovers.h"

#include "core/fileio.h"
#include "core/referencerecord.h"
#include "core/sharedbank.h"
#include "platform/paths.h"

#include <QFileInfo>

#include <algorithm>

QStringList removeWriteLeftovers(const talvfiles::Settings& settings)
{
    QStringList folders{QFileInfo(platform::settingsSavePath()).absolutePath()};
    // An empty setting would be the working folder, which is not ours.
    if (!settings.DataPath.isEmpty())
        folders << settings.DataPath
                << settings.DataPath + QString::fromUtf16(sharedbank::CopyFolder);
    if (!settings.SavePath.isEmpty())
        folders << settings.SavePath;
    QStringList listed;
    QStringList removed;
    for (const QString& folder : std::as_const(folders)) {
        // The references may be saved in the data folder, and on Windows the data folder is
        // the configuration folder.
        if (std::any_of(listed.cbegin(), listed.cend(), [&folder](const QString& done) {
                return platform::sameFile(done, folder);
            }))
            continue;
        listed.append(folder);
        removed += fileio::removeLeftovers(folder, talvfiles::ownFile);
    }
    // The records of references, and the list of the one on show, are every CSV file there.
    if (!settings.DataPath.isEmpty())
        removed +=
            fileio::removeLeftovers(settings.DataPath + QString::fromUtf16(referencerecord::Folder),
                                    [](const QString& name) { return name.endsWith(u".csv"); });
    return removed;
}
