// The basic information form: what "ok" stores and writes, what "cancel" keeps.
#include "app/form1.h"
#include "app/rfmodule.h"
#include "core/talvfiles.h"
#include "core/textrules.h"
#include "driving.h"
#include "faildevice.h"
#include "settings/rf2.h"
#include "testhome.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the settings form of a running program as a user would and compares the fields of
// RFMODULE and the bytes of the settings file with what is expected. For each test init writes a
// known file of nine lines and starts the program on it; the test then opens the form, retypes
// boxes and clicks "ok" or "cancel". The expected file is mostly made by changing entries of
// originalLines and joining them with fileOf, which ends every line, the last included, with CR
// LF.
QByteArray fileOf(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

} // namespace

class TestRf2 : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // The program uses files in the home, so it is declared after it and goes first.
    std::unique_ptr<RFMODULE> m;
    // Set by init and read by originalLines, which therefore gives the right lines only once init
    // has run. They are kept as bytes because they are compared with the bytes of the file.
    QByteArray dataPath, savePath;

    // The settings file as the fixture writes it; values 3 and 6 are not 0, so that
    // writing them back unchanged is seen.
    QList<QByteArray> originalLines() const
    {
        // A number is written with a blank after it and a blank or a minus sign before it. Entry n
        // belongs to box Text1[n] for 0, 1, 3, 4, 6 and 7, which lets tests use one index for
        // both. Box 5 is the signature, entry 8; entries 2 and 5 are SettingsValue3 and
        // SettingsValue6.
        return {"Hillview College", "Brown",  " 2.5 ",      " 10 ", " 10 ", "-3 ",
                dataPath,           savePath, "J. M. Brown"};
    }

    QByteArray settingsBytes() const { return fileBytes(home->settingsFile()); }
    rf2& form() const { return *m->form2; }

    void openForm()
    {
        // The form is opened through its menu item, the way a user reaches it. A failed check here
        // is recorded, but it returns only from this helper and not from the calling test.
        m->form1->binf->trigger();
        QVERIFY(form().isVisible());
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        home->installSuppliedData();
        dataPath = QFile::encodeName(home->dataFolder());
        savePath = QFile::encodeName(home->path() + QStringLiteral("/refs/"));
        // This replaces the supplied settings and has to come before startProgram, since the
        // program takes its settings from the file when it starts.
        writeBytes(home->settingsFile(), fileOf(originalLines()));
        m = home->startProgram();
        // Tests compare the whole list of messages or its size, so it has to be empty when they
        // begin.
        QVERIFY(home->messages.isEmpty());
    }

    void cleanup()
    {
        m.reset();
        home.reset();
    }

    void menuItemShowsTheFilledForm()
    {
        QVERIFY(!form().isVisible());
        openForm();
        QCOMPARE(form().windowTitle(), QStringLiteral("basic information for reference writing"));
        QCOMPARE(form().Text1[0]->text(), QStringLiteral("Hillview College"));
        // The box shows the blank that stands for the sign but not the blank that ends the number
        // in the file.
        QCOMPARE(form().Text1[3]->text(), QStringLiteral(" 10"));
        QCOMPARE(form().Text1[5]->text(), QStringLiteral("J. M. Brown"));
        QCOMPARE(form().Label1[0]->text(), QStringLiteral("Firm or School"));
        QCOMPARE(form().Label1[1]->text(), QStringLiteral("User's Family Name"));
        QCOMPARE(form().Label1[5]->text(), QStringLiteral("User's Signature Name"));
        QCOMPARE(form().Label1[3]->text(), QStringLiteral("Number of reference sentences"));
        QCOMPARE(form().Label1[4]->text(), QStringLiteral("Number of variants of each sentence"));
        QCOMPARE(form().Label1[6]->text(), QStringLiteral("Reference file path"));
        QCOMPARE(form().Label1[7]->text(), QStringLiteral("Save references to"));
        // a path longer than its box shows its start
        QCOMPARE(form().Text1[7]->text(),
                 QDir::toNativeSeparators(QString::fromLocal8Bit(savePath)));
        QCOMPARE(form().Text1[7]->cursorPosition(), 0);
        QCOMPARE(form().Command1->text(), QStringLiteral("ok"));
        QCOMPARE(form().Command2->text(), QStringLiteral("cancel"));
        QVERIFY(!(form().windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(form().windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void tabOrder()
    {
        openForm();
        // QApplication::focusWidget is null while no window of the program is active, and the loop
        // below uses it without a check.
        activate(&form());
        form().Text1[0]->setFocus();
        QStringList visited{QApplication::focusWidget()->objectName()};
        // Seven boxes and two buttons take the focus, so the ninth Tab is back at the first box.
        // The signature, box 5, comes before the numbers, and box 7 comes after both buttons.
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited,
                 QStringList({"Text1(0)", "Text1(1)", "Text1(5)", "Text1(3)", "Text1(4)",
                              "Text1(6)", "Command1", "Command2", "Text1(7)", "Text1(0)"}));
    }

    // A number is read from the start of the text up to the first character that cannot belong to
    // it, and blanks are skipped even between digits. So "1 2" gives 12, "12,5" stops at the comma
    // and gives 12, and "12.5" keeps its fraction because the point is the decimal sign. Text that
    // does not start with a number, and an empty box, give 0. No row is refused with a message.
    void numberBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("blank and 12") << QStringLiteral(" 12") << 12.0 << QByteArray(" 12 ");
        QTest::newRow("12 sentences")
            << QStringLiteral("12 sentences") << 12.0 << QByteArray(" 12 ");
        QTest::newRow("1 2") << QStringLiteral("1 2") << 12.0 << QByteArray(" 12 ");
        QTest::newRow("12,5") << QStringLiteral("12,5") << 12.0 << QByteArray(" 12 ");
        QTest::newRow("12.5") << QStringLiteral("12.5") << 12.5 << QByteArray(" 12.5 ");
        QTest::newRow("twelve") << QStringLiteral("twelve") << 0.0 << QByteArray(" 0 ");
        QTest::newRow("empty") << QString() << 0.0 << QByteArray(" 0 ");
        QTest::newRow("negative") << QStringLiteral("-3") << -3.0 << QByteArray("-3 ");
    }

    void numberBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QByteArray, line);
        openForm();
        // Both boxes get the same text, so one row checks that the two are read by the same rules.
        retype(form().Text1[3], typed);
        retype(form().Text1[4], typed);
        QTest::mouseClick(form().Command1, Qt::LeftButton);

        QCOMPARE(m->SentenceCount, value);
        QCOMPARE(m->VariantCount, value);
        // Just the two retyped lines may differ from the file init wrote.
        QList<QByteArray> expected = originalLines();
        expected[3] = line;
        expected[4] = line;
        QCOMPARE(settingsBytes(), fileOf(expected));
        QVERIFY(!form().isVisible());
        QVERIFY(home->messages.isEmpty());
    }

    // The school and the family name are stored exactly as typed, while the signature and both
    // paths lose the blanks around them.
    void blanksKeptAroundNamesAndRemovedAroundPathsAndSignature()
    {
        openForm();
        retype(form().Text1[0], QStringLiteral("  St Mary's, Upton  "));
        retype(form().Text1[1], QStringLiteral(" Smith "));
        retype(form().Text1[5], QStringLiteral("  J. Smith  "));
        retype(form().Text1[6], QStringLiteral("   ") + home->dataFolder() + QStringLiteral("  "));
        retype(form().Text1[7], QStringLiteral(" /srv/refs/ "));
        QTest::mouseClick(form().Command1, Qt::LeftButton);

        QCOMPARE(m->SchoolName, QStringLiteral("  St Mary's, Upton  "));
        QCOMPARE(m->WriterName, QStringLiteral(" Smith "));
        QCOMPARE(m->SignatureName, QStringLiteral("J. Smith"));
        QCOMPARE(m->DataPath, home->dataFolder());
        QCOMPARE(m->SavePath, QStringLiteral("/srv/refs/"));
        // Names with blanks at their ends are written in quotes, which lets those blanks survive
        // the next reading. The comma is not what calls for them, since " Smith " has none and is
        // quoted too. The signature and the paths are trimmed first and stand without quotes.
        QCOMPARE(settingsBytes(),
                 fileOf({"\"  St Mary's, Upton  \"", "\" Smith \"", " 2.5 ", " 10 ", " 10 ", "-3 ",
                         dataPath, "/srv/refs/", "J. Smith"}));
        // and the next start reads back what was typed
        const talvfiles::Settings read = talvfiles::readSettings(home->settingsFile()).settings;
        QCOMPARE(read.SchoolName, m->SchoolName);
        QCOMPARE(read.WriterName, m->WriterName);
        QCOMPARE(read.SignatureName, m->SignatureName);
    }

    // A separator is added only when the text, without the blanks around it, names a folder that
    // exists. A missing folder, a file and a prefix such as "refs/2026-" stay as typed, since a
    // separator would change what they mean; an empty box stays empty.
    void foldersGetTheirLastSeparator_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed"); // HOME stands for the test's home folder
        QTest::addColumn<QString>("stored");
        QTest::newRow("data folder") << 6 << "HOME/data"
                                     << "HOME/data/";
        QTest::newRow("references folder") << 7 << "HOME/refs"
                                           << "HOME/refs/";
        QTest::newRow("blanks around it") << 7 << "  HOME/refs  "
                                          << "HOME/refs/";
        QTest::newRow("separator already there") << 6 << "HOME/data/"
                                                 << "HOME/data/";
        QTest::newRow("no such folder") << 6 << "HOME/nothing"
                                        << "HOME/nothing";
        QTest::newRow("a file, not a folder") << 7 << "HOME/data/std.dat"
                                              << "HOME/data/std.dat";
        QTest::newRow("a prefix of file names") << 7 << "HOME/refs/2026-"
                                                << "HOME/refs/2026-";
        QTest::newRow("empty") << 7 << ""
                               << "";
    }

    // A folder typed without its last separator would have the program read
    // ".../datatalvnames.dat" and write references beside the folder.
    void foldersGetTheirLastSeparator()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // Qt Test builds the rows before init makes the home for each of them, so its path can
        // only be put in here.
        typed.replace(QStringLiteral("HOME"), home->path());
        stored.replace(QStringLiteral("HOME"), home->path());
        openForm();
        retype(form().Text1[box], typed);
        QTest::mouseClick(form().Command1, Qt::LeftButton);
        QCOMPARE(box == 6 ? m->DataPath : m->SavePath, stored);
        // The box must show the separator that was added. It is trimmed for the comparison because
        // blanks typed around the path may still stand in it.
        QCOMPARE(textrules::trimBoth(form().Text1[box]->text()), QDir::toNativeSeparators(stored));
        QList<QByteArray> expected = originalLines();
        expected[box] = QFile::encodeName(stored);
        QCOMPARE(settingsBytes(), fileOf(expected));
        // For a data folder that exists, the stored path has to work as well: the names file is
        // found by adding its name to the path, and a program started on the saved settings must
        // have read names from it.
        if (box == 6 && stored.endsWith(u'/')) {
            QCOMPARE(m->dataFile(talvfiles::NamesFile), home->dataFolder() + "talvnames.dat");
            QVERIFY(home->startProgram()->TypeNames[1].size() > 0);
        }
        QCOMPARE(home->messages, QStringList());
    }

    void okWithNothingChangedWritesTheSameFile()
    {
        const QByteArray before = settingsBytes();
        openForm();
        QTest::mouseClick(form().Command1, Qt::LeftButton);
        QCOMPARE(settingsBytes(), before);
        // The tab order meets no box for these two values, so "ok" has to write back what was read
        // at the start.
        QCOMPARE(m->SettingsValue3, 2.5);
        QCOMPARE(m->SettingsValue6, -3.0);
    }

    // É and é are single bytes in Windows-1252, c9 and e9. That encoding has no ł, which takes the
    // two bytes c5 82 in UTF-8, so typing it changes the encoding of the file.
    void settingsKeepTheirEncoding_data()
    {
        QTest::addColumn<QString>("school");
        QTest::addColumn<QByteArray>("schoolLine");
        QTest::addColumn<bool>("utf8"); // the whole file is rewritten in UTF-8
        // The literal is split because a hex escape takes in all hex digits that follow: unsplit,
        // the c of "cole" would be read as part of the escape. The e and the a in the rows below
        // are split off for the same reason.
        QTest::newRow("unchanged") << QStringLiteral("\u00c9cole Sainte-Anne")
                                   << QByteArray("\xc9"
                                                 "cole Sainte-Anne")
                                   << false;
        QTest::newRow("é") << QStringLiteral("Lyc\u00e9e Hoche")
                           << QByteArray("Lyc\xe9"
                                         "e Hoche")
                           << false;
        QTest::newRow("ł") << QStringLiteral("Szko\u0142a nr 5")
                           << QByteArray("Szko\xc5\x82"
                                         "a nr 5")
                           << true;
    }

    // A settings file in Windows-1252 holding É is rewritten byte for byte, unless what is
    // typed needs more; then the file is UTF-8 throughout and reads back whole.
    void settingsKeepTheirEncoding()
    {
        QFETCH(QString, school);
        QFETCH(QByteArray, schoolLine);
        QFETCH(bool, utf8);
        QList<QByteArray> lines = originalLines();
        // The writer's name is not retyped in this test, so its bytes show whether lines nobody
        // touched are rewritten in the new encoding too.
        lines[1] = "Andr\xe9";
        lines[0] = "\xc9"
                   "cole Sainte-Anne";
        writeBytes(home->settingsFile(), fileOf(lines));
        // The program init started has already read the earlier file; only a new start takes in
        // these lines.
        m.reset();
        m = home->startProgram();
        openForm();
        QCOMPARE(form().Text1[1]->text(), QStringLiteral("Andr\u00e9"));
        retype(form().Text1[0], school);
        QTest::mouseClick(form().Command1, Qt::LeftButton);
        lines[0] = schoolLine;
        // One file has one encoding: a ł in the school's name turns the é of the writer's name
        // from e9 into c3 a9 as well.
        if (utf8)
            lines[1] = "Andr\xc3\xa9";
        QCOMPARE(settingsBytes(), fileOf(lines));
        // A new start must recognise the encoding from the file alone and show both names whole.
        const auto restarted = home->startProgram();
        QCOMPARE(restarted->form1->windowTitle(),
                 QStringLiteral("writing references at ") + school);
        QCOMPARE(restarted->WriterName, QStringLiteral("Andr\u00e9"));
        QCOMPARE(home->messages, QStringList());
    }

    // "cancel" hides the form without storing or writing anything, but the boxes keep what was
    // typed.
    void cancelKeepsStateAndFileButNotTheEdits()
    {
        const QByteArray before = settingsBytes();
        openForm();
        retype(form().Text1[0], QStringLiteral("Riverside School"));
        retype(form().Text1[3], QStringLiteral("4"));
        QTest::mouseClick(form().Command2, Qt::LeftButton);

        QVERIFY(!form().isVisible());
        QCOMPARE(settingsBytes(), before);
        QCOMPARE(m->SchoolName, QStringLiteral("Hillview College"));
        QCOMPARE(m->SentenceCount, 10.0);

        // Opening the form again does not refill it from the stored values, so the cancelled edits
        // are still there and the next "ok" saves them.
        openForm();
        QCOMPARE(form().Text1[0]->text(), QStringLiteral("Riverside School"));
        QCOMPARE(form().Text1[3]->text(), QStringLiteral("4"));
        QTest::mouseClick(form().Command1, Qt::LeftButton);
        QList<QByteArray> expected = originalLines();
        expected[0] = "Riverside School";
        expected[3] = " 4 ";
        QCOMPARE(settingsBytes(), fileOf(expected));
    }

    void newValuesServeAtOnceAndAfterARestart()
    {
        openForm();
        retype(form().Text1[0], QStringLiteral("Riverside School"));
        retype(form().Text1[3], QStringLiteral("3"));
        retype(form().Text1[6], QStringLiteral("/srv/talv/"));
        QTest::mouseClick(form().Command1, Qt::LeftButton);

        // The new values are in use as soon as "ok" is clicked: the path of the names file is
        // already built from the new folder.
        QCOMPARE(m->SentenceCount, 3.0);
        QCOMPARE(m->dataFile(talvfiles::NamesFile), QStringLiteral("/srv/talv/talvnames.dat"));
        // The running program's title keeps the school it started with.
        QCOMPARE(m->form1->windowTitle(), QStringLiteral("writing references at Hillview College"));

        // The second program knows the new values only through the file the first one wrote.
        const auto restarted = home->startProgram();
        QCOMPARE(restarted->form1->windowTitle(),
                 QStringLiteral("writing references at Riverside School"));
        QCOMPARE(restarted->form2->Text1[0]->text(), QStringLiteral("Riverside School"));
        // The box was typed as "3" and comes back as " 3", because at a start it is filled from
        // the number read and not from the text once typed.
        QCOMPARE(restarted->form2->Text1[3]->text(), QStringLiteral(" 3"));
        QCOMPARE(restarted->SentenceCount, 3.0);
    }

    // When the file cannot be written, the typed values still go into the running program, so
    // state and file differ until a later save succeeds or the program ends.
    void unwritableFileIsToldAndKeptWhileTheStateChanges()
    {
        const QByteArray before = settingsBytes();
        // Set up before the click, because the write that must fail is the one "ok" makes.
        failNextWrite(home->settingsFile());
        openForm();
        retype(form().Text1[0], QStringLiteral("Riverside School"));
        QTest::mouseClick(form().Command1, Qt::LeftButton);

        // One message, not several: it names the file, says that it could not be saved and tells
        // which settings apply now.
        QCOMPARE(home->messages.size(), 1);
        QVERIFY2(home->messages[0].contains(QDir::toNativeSeparators(home->settingsFile())),
                 qPrintable(home->messages[0]));
        QVERIFY(home->messages[0].contains(QStringLiteral("could not be saved")));
        QVERIFY2(home->messages[0].endsWith(
                     QStringLiteral(" The new settings are used until the program ends; the "
                                    "file keeps the old ones.")),
                 qPrintable(home->messages[0]));
        // The failed write must leave the old file whole, neither emptied nor half written.
        QCOMPARE(settingsBytes(), before);
        QCOMPARE(m->SchoolName, QStringLiteral("Riverside School"));
        // After a successful save the form is hidden; here it stays open with the typed text in
        // it.
        QVERIFY(form().isVisible());
    }
};

QTEST_MAIN(TestRf2)
#include "tst_rf2.moc"
