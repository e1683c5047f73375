/*
 * Puts a tmpfs of limited size over an existing folder, so that a test meets a really full or
 * read-only disk. The constructor copies the folder's own files into memory, mounts, then writes
 * them back on the new disk; the destructor unmounts, which brings the untouched originals back
 * into view. In between, fill() and empty() take and give back space through one filler file, and
 * both need the disk still writable, so they come before makeReadOnly().
 */
#include "smalldisk.h"

#include "filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

#include <algorithm>

namespace {

// Runs a system tool; gives what went wrong, or an empty text.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return program + QStringLiteral(" could not be run: ") + process.errorString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAll()).trimmed();
    return QString();
}

} // namespace

SmallDisk::SmallDisk(const QString& folder, qint64 size)
    : folder(folder), filling(folder + QStringLiteral("/.filling"))
{
#ifndef Q_OS_LINUX
    Q_UNUSED(size);
    refused = QStringLiteral("only Linux mounts a tmpfs");
#else
    struct Kept {
        QByteArray bytes;
        QFile::Permissions permissions;
    };
    // Read before mounting, since the mount hides what the folder holds.
    QHash<QString, Kept> files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly)) {
            refused = QStringLiteral("%1 cannot be read").arg(info.absoluteFilePath());
            return;
        }
        files.insert(info.fileName(), {file.readAll(), info.permissions()});
    }
    // The folders within stand on the small disk too, empty: the folder lists as it did.
    const QStringList folders = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    refused = run(QStringLiteral("mount"),
                  {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                   QStringLiteral("size=%1,mode=%2").arg(size).arg(fileMode(folder)),
                   QStringLiteral("tmpfs"), folder});
    if (!refused.isEmpty())
        return;
    // Set before the copying, so the destructor also unmounts when the files do not fit.
    isMounted = true;
    for (const QString& within : folders)
        QDir(folder).mkdir(within);
    for (auto f = files.cbegin(); f != files.cend(); ++f) {
        QFile file(folder + u'/' + f.key());
        // A buffered write can succeed with no space left; the flush brings the failure out here.
        if (!file.open(QIODevice::WriteOnly) || file.write(f->bytes) != f->bytes.size() ||
            !file.flush()) {
            refused = QStringLiteral("the files do not fit on a disk of %1 bytes").arg(size);
            return;
        }
        file.close();
        file.setPermissions(f->permissions);
    }
#endif
}

SmallDisk::~SmallDisk()
{
    // A plain unmount fails while something holds a file open; the lazy one detaches the folder at
    // once.
    if (isMounted && !run(QStringLiteral("umount"), {folder}).isEmpty())
        run(QStringLiteral("umount"), {QStringLiteral("-l"), folder});
}

bool SmallDisk::fill(qint64 room)
{
    QFile file(filling);
    // Unbuffered, so a write falls short as soon as the disk is full.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, '\0');
    while (file.write(block) == block.size()) {
    }
    constexpr qint64 Page = 4096;
    // Space is freed in whole pages, rounded up: a room of 5000 frees two pages, 8192 bytes.
    const qint64 pages = (room + Page - 1) / Page;
    return file.resize(std::max<qint64>(0, file.size() - pages * Page));
}

void SmallDisk::empty()
{
    QFile::remove(filling);
}

bool SmallDisk::makeReadOnly()
{
    return isMounted && run(QStringLiteral("mount"),
                            {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder})
                            .isEmpty();
}
