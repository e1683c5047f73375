/*
 * Turns the small files around a shared bank into values and back, and names its kept versions.
 * The setting and the lock are read through fileio, with a missing file turned into an empty
 * result without a problem. Nothing here takes a lock or makes a version folder: lockBytes() and
 * versionName() just give the content and the name for it. versionTime() undoes versionName(), and
 * versions() uses it both to pick out version folders and to order them.
 */
#include "core/sharedbank.h"

#include "core/csvtable.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace sharedbank {

namespace {

const QStringList LockHeading{QStringLiteral("user"), QStringLiteral("computer"),
                              QStringLiteral("since"), QStringLiteral("session")};
const QString VersionFormat = QStringLiteral("yyyy-MM-dd_HHmmss");

} // namespace

const File* bankFile(const char16_t* name)
{
    const auto file = std::find_if(Files.begin(), Files.end(), [name](const File& f) {
        return QStringView(f.name) == QStringView(name);
    });
    return file == Files.end() ? nullptr : &*file;
}

Setting readSetting(const QString& path)
{
    Setting setting;
    const QByteArray bytes = fileio::readAll(path, &setting.outcome);
    if (setting.outcome.problem == fileio::Problem::Missing) {
        setting.outcome = {};
        return setting;
    }
    // An empty file that reads well still counts as set: no folder was chosen, which differs from
    // having no file.
    setting.set = setting.outcome.ok();
    const QString text = QString::fromUtf8(bytes);
    // Without a line break indexOf() gives -1, and left(-1) is the whole text. trimmed() takes the
    // CR that writeSetting() puts before the LF.
    setting.folder = text.left(text.indexOf(u'\n')).trimmed();
    return setting;
}

fileio::Outcome writeSetting(const QString& path, const QString& folder)
{
    return fileio::writeAll(path, folder.toUtf8() + "\r\n");
}

LockRead readLock(const QString& path)
{
    LockRead read;
    const QByteArray bytes = fileio::readAll(path, &read.outcome);
    if (read.outcome.problem == fileio::Problem::Missing) {
        read.outcome = {};
        return read;
    }
    QString damage;
    const QList<csvtable::Row> rows = csvtable::rowsUnder(csvtable::parse(bytes), LockHeading,
                                                          QString::fromUtf16(LockWhat), &damage);
    if (rows.size() == 1) {
        const QStringList& f = rows.first().fields;
        read.lock = Lock{f[0], f[1], QDateTime::fromString(f[2], Qt::ISODate), f[3]};
    }
    // Also reached when the time in the row does not parse. The file's own time lets stale() age
    // such a lock.
    if (!read.lock || !read.lock->since.isValid())
        read.lock = Lock{QString(), QString(), QFileInfo(path).lastModified(), QString()};
    return read;
}

QByteArray lockBytes(const Lock& lock)
{
    return csvtable::row(LockHeading) +
           csvtable::row(
               {lock.user, lock.computer, lock.since.toUTC().toString(Qt::ISODate), lock.session});
}

bool stale(const Lock& lock, const QDateTime& now)
{
    // Exactly 43200 seconds is not yet stale, nor is a time ahead of `now`, whose difference is
    // negative.
    return !lock.since.isValid() || lock.since.secsTo(now) > StaleAfterSeconds;
}

QString versionName(const QDateTime& when)
{
    return when.toLocalTime().toString(VersionFormat);
}

QDateTime versionTime(const QString& name)
{
    // Cutting by the format's size works because each field prints as wide as its pattern, 17
    // characters in all.
    const QStringView stamp = QStringView(name).left(VersionFormat.size());
    const QStringView rest = QStringView(name).mid(VersionFormat.size());
    bool numbered = rest.isEmpty();
    if (rest.startsWith(u'-')) {
        bool ok = false;
        // "-2" and "-10" pass; "-1", "-" and "-x" do not.
        numbered = rest.mid(1).toUInt(&ok) >= 2 && ok;
    }
    return numbered ? QDateTime::fromString(stamp.toString(), VersionFormat) : QDateTime();
}

QStringList versions(const QString& versionsFolder)
{
    QStringList names;
    for (const QString& name : QDir(versionsFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (versionTime(name).isValid())
            names.append(name);
    }
    // Newest first; "-10" after "-9" of the same second.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const QDateTime ta = versionTime(a);
        const QDateTime tb = versionTime(b);
        // Within one second the longer suffix is the later one; compared as text alone, "-9" would
        // come before "-10".
        return ta != tb ? ta > tb : a.size() != b.size() ? a.size() > b.size() : a > b;
    });
    return names;
}

} // namespace sharedbank
