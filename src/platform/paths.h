#pragma once

#include <QString>

// Where the program keeps its files on this system.
namespace platform {

// The settings file the program reads: talvinfo.dat in the per-user configuration folder
// (~/.config/talv/ on Linux, %APPDATA%\talv\ on Windows). On Windows, while that file
// does not exist, the one at fixedSettingsFilePath() that earlier versions kept is read.
QString settingsFilePath();

// The settings file the program writes: always the per-user one, so that a teacher's account
// can save the settings; from then on it is the one read.
QString settingsSavePath();

// A file of the program's own in the per-user configuration folder, beside the settings file.
QString configFile(const QString& name);

// The fixed settings path of earlier versions on Windows, c:\program files\talv\talvinfo.dat,
// which an account that is no administrator cannot write; empty on other systems.
QString fixedSettingsFilePath();

// The per-user data folder (~/.local/share/talv/), ending in "/".
QString userDataFolder();

// The folder for finished references (~/Documents/references/), ending in "/".
QString referencesFolder();

// The school's defaults on Linux, /etc/talv/defaults.ini (talvfiles::readSchoolDefaults);
// none on Windows, whose defaults stand in the policy key (platform::schoolDefaults).
QString defaultsFilePath();

// Makes `folder` and whichever of its parents are missing, each readable by the user alone;
// a folder that exists keeps its permissions. Returns whether `folder` is there afterwards.
bool makePrivateFolder(const QString& folder);

// The data set supplied with the program: share/talv beside the bin folder that holds the
// program, both in the build tree and where it is installed.
QString suppliedDataFolder();

// A folder prefix as the teacher typed it: the data and references folders are joined
// directly to file names, so a value that names an existing folder and does not end in a
// separator gets one ("/home/ann/talvdata" becomes "/home/ann/talvdata/"). Any other value
// comes back as it is.
QString folderPrefix(const QString& typed);

// What a box that was given QDir::toNativeSeparators(stored) to show holds when it is read
// back: `stored` itself while the teacher left it as shown, else the text as typed. Paths are
// shown in the system's own separators and stored as they were.
//   Windows: ("C:\refs\rfconn.doc", "C:/refs/rfconn.doc") -> "C:/refs/rfconn.doc"
QString typedPath(const QString& typed, const QString& stored);

// Whether two full file names name the same file as this system compares them: as absolute,
// clean paths, in either case on Windows.
bool sameFile(const QString& a, const QString& b);

// Tests give the program a home of its own on systems whose user folders cannot be moved
// (Windows): the folders above, and the fixed settings path, then lie in `home` as a Linux
// home holds them (.config/talv, .local/share/talv, Documents, and "program files/talv"), and
// on every system the defaults file in etc/talv/.
// An empty `home` gives back the system's own folders.
void setHomeForTests(const QString& home);

} // namespace platform
