#pragma once

#include "core/fileio.h"
#include "core/talvfiles.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// A bank shared by a department: the sentence bank, the names, the legend and the help texts
// in a folder of its own (on a network share), read by every teacher's TALV and changed by one
// at a time. The files of our own that go with it: the setting that names the folder, the lock
// beside the bank, its earlier versions and each teacher's copy of it.
namespace sharedbank {

// The files of the bank, by their names in the data folder and what each is called in messages.
// The student details, the history, the class lists and the word list stay in each teacher's
// data folder.
struct File {
    const char16_t* name;
    const char16_t* what;
};
inline constexpr std::array<File, 5> Files = {{
    {talvfiles::NamesFile, talvfiles::NamesWhat},
    {talvfiles::LegendFile, talvfiles::LegendWhat},
    {talvfiles::SentenceBankFile, talvfiles::SentenceBankWhat},
    {talvfiles::HelpTopicsFile, talvfiles::HelpTopicsWhat},
    {talvfiles::HelpTextsFile, talvfiles::HelpTextsWhat},
}};
// The bank file of that name; null for a file of the teacher's own.
const File* bankFile(const char16_t* name);

// The teacher's own setting, in the configuration folder beside the settings file: one line of
// UTF-8 text, the shared folder, or empty for the bank of the teacher's own data folder.
inline constexpr char16_t SettingFile[] = u"talvbank.txt";
inline constexpr char16_t SettingWhat[] = u"shared bank setting";
struct Setting {
    bool set = false; // false: there is no file, and the school's defaults decide
    QString folder;
    fileio::Outcome outcome; // a missing file is no problem
};
Setting readSetting(const QString& path);
fileio::Outcome writeSetting(const QString& path, const QString& folder);

// The lock taken beside the bank while a teacher changes it, naming who holds it: UTF-8 CSV
// with a heading row and one row, the time in UTC. A TALV tells its own lock from another's by
// the session, a number of its own run; the lock of a TALV on another computer cannot be
// tested for a process, so one older than 12 hours counts as left behind.
//   user,computer,since,session
//   ann,PC-12,2026-03-07T10:15:30Z,5e0c…
inline constexpr char16_t LockFile[] = u"talvbank.lock";
inline constexpr char16_t LockWhat[] = u"shared bank's lock";
inline constexpr qint64 StaleAfterSeconds = 12 * 60 * 60;
struct Lock {
    QString user;
    QString computer;
    QDateTime since;
    QString session;
    bool operator==(const Lock&) const = default;
};
struct LockRead {
    std::optional<Lock> lock; // none when there is no lock file
    fileio::Outcome outcome;  // a missing file is no problem
};
// A lock file that is damaged or cannot be read still holds the bank: its holder is unknown
// (empty names) since the file was last changed.
LockRead readLock(const QString& path);
QByteArray lockBytes(const Lock& lock);
bool stale(const Lock& lock, const QDateTime& now);

// The earlier versions, each a folder in "versions" beside the bank named after the time it
// was kept, local time, with the bank's files as they were; "-2" and on when that time is
// taken. The last 20 are kept.
inline constexpr char16_t VersionsFolder[] = u"versions";
inline constexpr int VersionsKept = 20;
//   2026-03-07 10:15:30 -> "2026-03-07_101530"
QString versionName(const QDateTime& when);
// The time a version's name gives; invalid for a name that is no version's.
QDateTime versionTime(const QString& name);
// The versions in `versionsFolder`, newest first.
QStringList versions(const QString& versionsFolder);

// Each teacher's copy of the shared bank, in the data folder: read while the shared folder
// cannot be reached, and the one changed while the teacher holds the lock, from which the
// shared bank's files are replaced.
inline constexpr char16_t CopyFolder[] = u"sharedbank";

} // namespace sharedbank
