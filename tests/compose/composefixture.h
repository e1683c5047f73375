/*
 * Builds a home with known settings, student details and sentence bank, starts the program in it
 * and hands the tests its forms. start() has to run first, because the paths need `home` and the
 * form accessors need `m`. It writes the files before it starts the program, and replaces
 * openDocument so that a document to be opened is noted in `opened` instead.
 */
#pragma once

#include "app/form1.h"
#include "app/rfmodule.h"
#include "compose/rf4.h"
#include "compose/rf5.h"
#include "core/talvfiles.h"
#include "driving.h"
#include "mainwindow.h"
#include "platform/clock.h"
#include "testhome.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// A home with settings, student details and a sentence bank of the test's own, so that what
// lands in the files is known to the byte. Today is 7 March 2026.
struct ComposeFixture {
    // Declared before `m`, so that the program is destroyed first, while its home still exists.
    std::unique_ptr<TestHome> home;
    std::unique_ptr<RFMODULE> m;

    // records[k - 1][v - 1] is wording v of sentence k; the rest of the bank is blank.
    void start(double sentenceCount, const QList<QStringList>& records)
    {
        home = std::make_unique<TestHome>();
        home->installSuppliedData();
        platform::setTodayForTests(QDate(2026, 3, 7));
        talvfiles::Settings settings;
        settings.SchoolName = QStringLiteral("St Mary's College");
        settings.WriterName = QStringLiteral("Brown");
        settings.SentenceCount = sentenceCount;
        settings.VariantCount = 10;
        settings.DataPath = home->dataFolder();
        settings.SavePath = savePath();
        settings.SignatureName = QStringLiteral("J. M. Brown");
        QVERIFY(talvfiles::writeSettings(home->settingsFile(), settings).ok());
        QVERIFY(talvfiles::writeTexts(studentFile(),
                                      {"Old School", "Oldwriter", "Deputy Principal", "kind", "F",
                                       "Emma", "Thompson", "Feb 2021", "Dec 2026", "six years",
                                       "choir", "netball", "Year 12", "Riverside Primary"})
                    .ok());
        QFile::remove(bankFile());
        for (int k = 1; k <= 10; ++k) {
            talvfiles::SentenceFieldsArray fields;
            // value() gives an empty string for a sentence or wording not in `records`, so short
            // lists need no filling up.
            for (int v = 1; v <= 10; ++v)
                fields[v] = records.value(k - 1).value(v - 1);
            QVERIFY(talvfiles::writeSentenceRecord(bankFile(), k, fields).ok());
        }
        m = home->startProgram();
        opened.clear();
        openSucceeds = true;
        // The lambda holds `this`, so the fixture must stay where it is as long as the program
        // runs.
        m->openDocument = [this](const QString& path) {
            opened.append(path);
            return openSucceeds;
        };
    }

    ~ComposeFixture() { platform::setTodayForTests(QDate()); }

    QString savePath() const { return home->path() + QStringLiteral("/refs/"); }
    QString studentFile() const { return home->dataFolder() + QStringLiteral("std.dat"); }
    QString bankFile() const { return home->dataFolder() + QStringLiteral("rfsen.dat"); }

    QStringList opened;
    bool openSucceeds = true;

    rf4& prep() const { return *m->form4; }
    rf5& choice() const { return *m->form5; }
    Form1& main() const { return *m->form1; }
};

inline QString padded(const QString& stored, const QString& expanded)
{
    // The fill is reckoned from the stored text, not the expanded one: 20 stored characters give
    // 480 blanks, however long the expansion is.
    return expanded + QString(500 - stored.size(), u' ');
}
