#pragma once

#include <QString>

// Where the program keeps its files on this system.
namespace platform {

// The settings file: on Windows the program's fixed path, elsewhere talvinfo.dat in the
// per-user configuration folder (~/.config/talv/).
QString settingsFilePath();

// The per-user data folder (~/.local/share/talv/), ending in "/".
QString userDataFolder();

// The folder for finished references (~/Documents/references/), ending in "/".
QString referencesFolder();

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

} // namespace platform
