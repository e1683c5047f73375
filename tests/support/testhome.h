#pragma once

#include "filebytes.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class RFMODULE;

// A home of its own for one test: HOME and the XDG folders point into a temporary folder
// (on Windows the program's folders are moved there), so the program's settings, data,
// references, lock and socket land there and vanish afterwards.
class TestHome {
public:
    // `folderName`, when given, names the home folder itself ("łukasz" for /home/łukasz).
    explicit TestHome(const QString& folderName = QString());
    ~TestHome();

    QString path() const { return home; }
    QString dataFolder() const { return home + QStringLiteral("/data/"); }
    QString settingsFile() const;

    // Copies the supplied data set into dataFolder() and writes a settings file naming it.
    void installSuppliedData();

    // A fresh module with its forms created and loaded as at start-up; messages to the
    // teacher (warnings and news alike) are collected in `messages` instead of being shown, and the
    // questions the program chooses its way by in `questions`, each answered as the program went on
    // before it asked them: "Discard" where it is offered (an unsaved reference was emptied), else
    // "Replace" (a file was replaced), else the answer preferred. `holdsLock` false starts it
    // as a TALV that could not take the lock of the data folder does.
    std::unique_ptr<RFMODULE> startProgram(bool holdsLock = true);

    QStringList messages;
    QStringList questions;

private:
    QTemporaryDir dir;
    QString home;
    QList<QByteArray> oldEnv; // in the order of the variables set
    QString outerHome;
};
