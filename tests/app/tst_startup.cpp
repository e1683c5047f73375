/*
 * Runs the program's start-up in temporary home folders and checks what it loads, shows, reports
 * and leaves on disk. init() makes a home with the supplied data for each test; many tests alter
 * its files, start the program through it, then read the loaded RFMODULE, its forms and the
 * messages collected. The first-start tests make a second, empty-handed TestHome and call
 * firststart::installIfNeeded() themselves before any start. Others build RFMODULE or the splash
 * window directly, to see steps that a finished start has already passed. The order of the slots
 * matters for the first one, which looks at the whole process.
 */
#include "app/firststart.h"
#include "app/form1.h"
#include "app/frmsplash.h"
#include "app/program.h"
#include "app/rfmodule.h"
#include "compose/rf4.h"
#include "compose/rf5.h"
#include "core/talvfiles.h"
#include "driving.h"
#include "editors/rf3.h"
#include "editors/rf6.h"
#include "help/guidewindow.h"
#include "mainwindow.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "settings/rf2.h"
#include "testhome.h"
#include "toolkit/toolkit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {

// The background colour of a control each time its palette changes.
class PaletteLog : public QObject {
public:
    // The log is not made a child of the control, so the test owns it and can still read the
    // colours after the control is destroyed.
    explicit PaletteLog(QWidget* control) { control->installEventFilter(this); }
    // In the order of the changes, with repeats kept, so a test can compare the whole sequence.
    QList<QColor> backgrounds;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // PaletteChange arrives after the widget has taken its new palette, so palette() here
        // already gives the new colour.
        if (event->type() == QEvent::PaletteChange)
            backgrounds.append(static_cast<QWidget*>(watched)->palette().color(QPalette::Window));
        // False lets the event go on to the control, which would otherwise not react to its own
        // palette change.
        return false;
    }
};

// Takes the four numbers as the tables below give them, in twips (1/1440 inch), and converts each
// by itself. The size is not worked out from the converted corners.
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(toolkit::twips(left), toolkit::twips(top), toolkit::twips(width),
                 toolkit::twips(height));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() before and cleanup()
// after each one, and again for each row of a _data slot. Moving a test above the first one would
// let its plugins and windows into that test's view of the process.
class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // First, while this process has loaded nothing else.
    void theStartBuildsAndLoadsOnlyWhatItShows();
    void theGuideOpensFromTheHelpMenu();
    void init();
    void cleanup();
    void loadFillsStateAndForms();
    void typeListsShowNameFiveBlanksAndNumber();
    void studentDetailsFillThePreparationForm();
    void shortNamesInTheReferenceFileName();
    void missingDataFilesAreNamedAndTheProgramStillOpens_data();
    void missingDataFilesAreNamedAndTheProgramStillOpens();
    void shortFilesAreNamed();
    void nothingIsWrittenDuringStartUp();
    void leftoversOfCutWritesAreRemovedAtStart_data();
    void leftoversOfCutWritesAreRemovedAtStart();
    void firstStartInstallsTheSuppliedDataSet_data();
    void firstStartInstallsTheSuppliedDataSet();
    void firstStartNeverOverwrites();
    void firstStartTakesTheSchoolsDefaults_data();
    void firstStartTakesTheSchoolsDefaults();
    void firstStartKeepsWhatItMakesPrivate_data();
    void firstStartKeepsWhatItMakesPrivate();
    void splashFlashesThenShowsTheMainWindow();
    void layout_data();
    void layout();
    void menuCaptions();
    void exitWhileComposingWritesNothing();
    void everyControlHiddenAtFirst();
    void mainWindowOpensTallEnoughForItsMessageLine();
    void resetMainWindowHidesItsSevenControls();

private:
    // Made by init() and dropped by cleanup(), so what one test or row does to its files does not
    // reach the next.
    std::unique_ptr<TestHome> home;
    // The sentence count line goes in as given, without its line end, so a caller chooses the
    // blanks around the number.
    void writeSettings(const QByteArray& sentenceCountLine);
    // Every file of the data, settings and references folders, with its bytes.
    QMap<QString, QByteArray> files() const;
};

// Looks at the files directly in the three folders and does not go down into subfolders. Two of
// these maps are equal only if no listed file was added, removed or changed, which is how the
// tests show that nothing was written.
QMap<QString, QByteArray> TestStartup::files() const
{
    QMap<QString, QByteArray> all;
    for (const QString& dir : {home->dataFolder(), QFileInfo(home->settingsFile()).absolutePath(),
                               home->path() + QStringLiteral("/refs/")}) {
        // A folder that does not exist gives an empty list, so the refs folder need not be there.
        for (const QFileInfo& f : QDir(dir).entryInfoList(QDir::Files))
            all[f.absoluteFilePath()] = fileBytes(f.absoluteFilePath());
    }
    return all;
}

// No image or print plugin either: plugins are shared libraries, mapped into the process
// once loaded.
void TestStartup::theStartBuildsAndLoadsOnlyWhatItShows()
{
    // A static value, so it stays at 0 for the tests that follow in this process. It takes the
    // pause out of the splash window.
    frmsplash::pauseMs = 0;
    RFMODULE m;
    // QFAIL returns from the lambda only: it marks the test as failed, and the start carries on
    // after the warning.
    m.warn = [](const QString& message) { QFAIL(qPrintable(message)); };
    // Declared after m and therefore destroyed before it at the end of the test.
    const auto running = startProgram(m);
    QVERIFY(running);
    // The main window comes up while events are processed, which QTRY_VERIFY does between its
    // tries. form1 is tested first because it is still null until the forms are made.
    QTRY_VERIFY(m.form1 && m.form1->isVisible());
    // The hidden windows wait for their first use, the class lists for a reference.
    QVERIFY(!m.form2.ifBuilt() && !m.form3.ifBuilt() && !m.form4.ifBuilt() && !m.form5.ifBuilt() &&
            !m.form6.ifBuilt());
    QVERIFY(m.classListsFolder.isEmpty());
#ifdef Q_OS_LINUX
    // Linux lists here the path of each file mapped into the process, so a loaded plugin shows up
    // by its folder. A library stays listed while it is loaded, whoever loaded it, and so an
    // earlier test could spoil this check.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    // The slashes on both sides make the name match a whole folder in a path, not a part of a
    // longer name.
    for (const char* folder : {"/plugins/imageformats/", "/plugins/printsupport/"})
        QVERIFY2(!mapped.contains(folder), folder);
#endif
}

// Runs before each test and each data row. The fixed day, 7 March 2026, is what lets the
// preparation form's date be compared with the text "03-07-2026".
void TestStartup::init()
{
    home = std::make_unique<TestHome>();
    home->installSuppliedData();
    platform::setTodayForTests(QDate(2026, 3, 7));
}

// Qt Test calls this after a failed test as well, so neither the fixed day nor the home is left
// over for the next one.
void TestStartup::cleanup()
{
    platform::setTodayForTests(QDate());
    home.reset();
}

// Writes nine lines in the order the loader reads them: school, writer, SettingsValue3, sentence
// count, variant count, SettingsValue6, data folder, save folder, signature. The numbers differ
// from one another, so two values read in the wrong order would be noticed. The data folder must
// be the real one of this home, or the data files would not be found.
void TestStartup::writeSettings(const QByteArray& sentenceCountLine)
{
    writeBytes(home->settingsFile(), "Hilltop School\r\nBrown\r\n 7 \r\n" + sentenceCountLine +
                                         "\r\n 9 \r\n 8 \r\n" + home->dataFolder().toUtf8() +
                                         "\r\n/refs/\r\nJ. Brown\r\n");
}

// Follows each settings line into its member, then into the boxes of the form and the window
// title, and last the names and legend files into the arrays and lists.
void TestStartup::loadFillsStateAndForms()
{
    writeSettings(" 10 ");
    auto m = home->startProgram();
    QCOMPARE(home->messages, QStringList());
    QCOMPARE(m->SchoolName, QStringLiteral("Hilltop School"));
    QCOMPARE(m->WriterName, QStringLiteral("Brown"));
    QCOMPARE(m->SettingsValue3, 7.0);
    QCOMPARE(m->SentenceCount, 10.0);
    QCOMPARE(m->VariantCount, 9.0);
    QCOMPARE(m->SettingsValue6, 8.0);
    QCOMPARE(m->SavePath, QStringLiteral("/refs/"));
    QCOMPARE(m->SignatureName, QStringLiteral("J. Brown"));

    rf2& basic = *m->form2;
    QCOMPARE(basic.Text1[0]->text(), QStringLiteral("Hilltop School"));
    QCOMPARE(basic.Text1[1]->text(), QStringLiteral("Brown"));
    // The file holds " 10 " with a blank on both sides. It is read as the number 10 and shown as a
    // number again, with one blank in front and none behind.
    QCOMPARE(basic.Text1[3]->text(), QStringLiteral(" 10"));
    QCOMPARE(basic.Text1[4]->text(), QStringLiteral(" 9"));
    // The boxes do not follow the order of the file: the signature, its ninth line, stands in box
    // 5, before the two folders in boxes 6 and 7.
    QCOMPARE(basic.Text1[5]->text(), QStringLiteral("J. Brown"));
    QCOMPARE(basic.Text1[6]->text(), QDir::toNativeSeparators(home->dataFolder()));
    QCOMPARE(basic.Text1[7]->text(), QDir::toNativeSeparators(QStringLiteral("/refs/")));
    QCOMPARE(m->form1->windowTitle(), QStringLiteral("writing references at Hilltop School"));

    const QStringList legend = fileio::readLines(m->dataFile(talvfiles::LegendFile), 25).values;
    QCOMPARE(itemTexts(m->form3->List3), legend);
    // The 125 lines are ten blocks of eleven, a type name and its ten variants, followed by
    // fifteen extra names. The list counts from 0 and the arrays from 1, so type t stands at 11 *
    // (t - 1).
    const QStringList names = fileio::readLines(m->dataFile(talvfiles::NamesFile), 125).values;
    QCOMPARE(m->TypeNames[2], names.at(11));
    // Type 2 starts at 11, so its tenth variant is at 11 + 10 = 21. Type 10 starts at 99, which
    // puts its last variant at 109, and the fifteenth extra name at 110 + 14 = 124. These are the
    // ends of the blocks, where a count wrong by one would show.
    QCOMPARE(m->VariantNames[2][10], names.at(21));
    QCOMPARE(m->VariantNames[10][10], names.at(109));
    QCOMPARE(m->ExtraNames[15], names.at(124));
}

void TestStartup::typeListsShowNameFiveBlanksAndNumber()
{
    // All 125 lines are written, although most stay empty, so that the file is not a short one.
    QStringList names(125);
    for (int t = 1; t <= 10; ++t)
        names[11 * (t - 1)] = QStringLiteral("Type %1").arg(t);
    // Index 44 is the name line of type 5. With no name, its row below is just the five blanks and
    // the number, and the type keeps its place in the list.
    names[11 * 4] = QString(); // an empty type name
    writeBytes(home->dataFolder() + QStringLiteral("talvnames.dat"), linesOf(names));
    auto m = home->startProgram();
    const QStringList list = itemTexts(m->form3->List1);
    QCOMPARE(list.size(), 10);
    QCOMPARE(list.first(), QStringLiteral("Type 1     1"));
    QCOMPARE(list.at(4), QStringLiteral("     5"));
    QCOMPARE(list.last(), QStringLiteral("Type 10     10"));
    // The second window that lists the types must show the same rows.
    QCOMPARE(itemTexts(m->form6->List1), list);
}

// The fourteen lines of std.dat go to different places. School and writer are kept as the saved
// ones while the form shows those of the settings, the relationships phrase has no box here, and
// the rest fill the boxes in an order of their own.
void TestStartup::studentDetailsFillThePreparationForm()
{
    writeBytes(home->dataFolder() + QStringLiteral("std.dat"),
               linesOf({"Old School", "Oldwriter", "Head of Year", "gets on with everyone", "M",
                        "John", "Smith", "Feb 2020", "Dec 2025", "five years", "chess club",
                        "rugby", "Year 12", "St Peter's"}));
    auto m = home->startProgram();
    QCOMPARE(m->SavedSchoolName, QStringLiteral("Old School"));
    QCOMPARE(m->SavedWriterName, QStringLiteral("Oldwriter"));
    QCOMPARE(m->RelationshipsPhrase, QStringLiteral("gets on with everyone"));
    QCOMPARE(m->PreviousSchool, QStringLiteral("St Peter's"));

    const rf4& prep = *m->form4;
    const QStringList expected{m->SchoolName, m->WriterName, "Head of Year", "03-07-2026",
                               "M",           "John",        "Smith",        " ",
                               "five years",  "Feb 2020",    "Dec 2025",     "St Peter's",
                               "chess club",  "rugby",       "Year 12",      ""};
    for (int box = 0; box < 16; ++box)
        QCOMPARE(prep.Text1[box]->text(), expected.at(box));
    // The name is "rf", three letters of the surname and two of the first name, in small letters:
    // Smith and John give "smi" and "jo", so rfsmijo.doc.
    QCOMPARE(prep.Text3->text(),
             QDir::toNativeSeparators(m->SavePath + QStringLiteral("rfsmijo.doc")));
}

// A surname shorter than three letters is used whole, and an empty first name adds nothing: "Li"
// alone gives rfli.doc, with no filler in between.
void TestStartup::shortNamesInTheReferenceFileName()
{
    QStringList values(14);
    // Index 6 is the surname line. The other thirteen stay empty but are still written.
    values[6] = QStringLiteral("Li");
    writeBytes(home->dataFolder() + QStringLiteral("std.dat"), linesOf(values));
    auto m = home->startProgram();
    QCOMPARE(m->form4->Text3->text(),
             QDir::toNativeSeparators(m->SavePath + QStringLiteral("rfli.doc")));
}

void TestStartup::missingDataFilesAreNamedAndTheProgramStillOpens_data()
{
    // The name alone; the test puts the home's data folder in front of it.
    QTest::addColumn<QString>("file");
    QTest::newRow("names") << "talvnames.dat";
    QTest::newRow("legend") << "sss.txt";
    QTest::newRow("student details") << "std.dat";
}

// Each row takes one of the files away. The start must report it once, with its full path, and
// still bring up a window that can be used.
void TestStartup::missingDataFilesAreNamedAndTheProgramStillOpens()
{
    QFETCH(QString, file);
    // Checking the removal also proves that the file was there, so a wrong name in a row cannot
    // pass unnoticed.
    QVERIFY(QFile::remove(home->dataFolder() + file));
    auto m = home->startProgram();
    QCOMPARE(home->messages.size(), 1);
    QVERIFY2(home->messages.first().contains(QDir::toNativeSeparators(home->dataFolder() + file)),
             qPrintable(home->messages.first()));
    QVERIFY(home->messages.first().contains(QStringLiteral("cannot be found")));
    m->form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(m->form1.get()));
    // Without the names file too, the list keeps its ten rows, since the numbers do not depend on
    // the names.
    QCOMPARE(m->form3->List1->count(), 10);
}

// Two lines of nine: the values that are there are used, and those missing count as empty text or
// 0.
void TestStartup::shortFilesAreNamed()
{
    writeBytes(home->settingsFile(), "Hilltop\r\nBrown\r\n");
    auto m = home->startProgram();
    // The data folder is among the missing settings, so the data files go missing too: all
    // of it is told in one message.
    QCOMPARE(home->messages.size(), 1);
    const QString message = home->messages.first();
    QVERIFY(message.startsWith(QStringLiteral("The settings file \"%1\" is incomplete: it holds "
                                              "2 of its 9 values.")
                                   .arg(QDir::toNativeSeparators(home->settingsFile()))));
    // With no data folder to put in front, the file is told by its bare name, unlike in the test
    // of missing files, where the whole path is given.
    QVERIFY(message.contains(QStringLiteral("The names file \"talvnames.dat\" cannot be found.")));
    QCOMPARE(m->SchoolName, QStringLiteral("Hilltop"));
    QCOMPARE(m->SentenceCount, 0.0);
    // A missing number is shown as 0, with the same leading blank as a number that was read.
    QCOMPARE(m->form2->Text1[3]->text(), QStringLiteral(" 0"));
}

// Takes the files after init() has put the supplied data in place, so the comparison covers the
// start alone.
void TestStartup::nothingIsWrittenDuringStartUp()
{
    const auto before = files();
    auto m = home->startProgram();
    QCOMPARE(files(), before);
}

void TestStartup::leftoversOfCutWritesAreRemovedAtStart_data()
{
    QTest::addColumn<bool>("holdsLock");
    QTest::newRow("the one TALV") << true;
    // Another TALV may be half-way through writing them.
    QTest::newRow("without the lock") << false;
}

// A cut write leaves a copy named after the real file with a dot and six letters added. A start
// that holds the lock removes such copies from the settings, data and references folders and from
// two subfolders of the data folder; a start without it leaves them all.
void TestStartup::leftoversOfCutWritesAreRemovedAtStart()
{
    QFETCH(bool, holdsLock);
    const QString config = QFileInfo(home->settingsFile()).absolutePath() + u'/';
    const QString refs = home->path() + QStringLiteral("/refs/");
    const QStringList leftovers{config + QStringLiteral("talvinfo.dat.qWzKpa"),
                                home->dataFolder() + QStringLiteral("rfsen.dat.AxOzTs"),
                                home->dataFolder() + QStringLiteral("talvdraft.csv.zKlfaQ"),
                                home->dataFolder() + QStringLiteral("sharedbank/rfsen.dat.PoIuyT"),
                                home->dataFolder() +
                                    QStringLiteral("references/20270105-093012-ann.csv.MnBvCx"),
                                refs + QStringLiteral("rfsmijo.doc.LkJhGf")};
    // Each of these resembles a leftover in part and must stay: "backup" has six letters too,
    // "bak" follows the name of a reference but is short, and notes.txt has a suffix of the right
    // form on a name the program does not write.
    const QStringList teachers{home->dataFolder() + QStringLiteral("rfsen.dat.backup"),
                               refs + QStringLiteral("rfsmijo.doc.bak"),
                               refs + QStringLiteral("notes.txt.qWzKpa")};
    // mkpath also succeeds when the folder is there already.
    QVERIFY(QDir().mkpath(home->dataFolder() + QStringLiteral("references")));
    for (const QString& path : leftovers + teachers)
        writeBytes(path, "a copy");

    auto m = home->startProgram(holdsLock);
    for (const QString& path : leftovers)
        QVERIFY2(QFileInfo::exists(path) != holdsLock, qPrintable(path));
    for (const QString& path : teachers)
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    // The cleaning is not reported, nor is there a message when the lock is missing.
    QCOMPARE(home->messages, QStringList());
}

void TestStartup::firstStartInstallsTheSuppliedDataSet_data()
{
    QTest::addColumn<QString>("homeFolder"); // empty: the temporary folder itself
    // A null name leaves the home at the temporary folder.
    QTest::newRow("home of plain letters") << QString();
    // Letters Windows-1252 lacks: the settings file is written in UTF-8.
    QTest::newRow("home named with Polish letters") << QStringLiteral("łukasz");
    // Greek letters are outside Windows-1250 as well, which does have the Polish ones, so no
    // single Western or Central European code page would carry both rows.
    QTest::newRow("home named with Greek letters") << QStringLiteral("Αλέξης");
}

// Starts from a home without settings or data and checks the installation in two steps: first the
// files as they lie on disk, then a normal start from them that has nothing to report.
void TestStartup::firstStartInstallsTheSuppliedDataSet()
{
    QFETCH(QString, homeFolder);
    // Stands beside the home made by init(). The platform paths asked for below are expected to
    // lie in this one.
    TestHome fresh(homeFolder);
    QStringList warnings;
    QVERIFY(firststart::installIfNeeded(QStringLiteral(TALV_SUPPLIED_DATA "/"),
                                        [&](const QString& w) { warnings.append(w); }));
    QCOMPARE(warnings, QStringList());
    // Read back through the program's own reader, so the folder with its Polish or Greek letters
    // has to survive both writing and reading.
    const talvfiles::SettingsRead read = talvfiles::readSettings(platform::settingsFilePath());
    QVERIFY(read.outcome.ok());
    QCOMPARE(read.settings.DataPath, fresh.path() + QStringLiteral("/.local/share/talv/"));
    QCOMPARE(read.settings.SavePath, fresh.path() + QStringLiteral("/Documents/references/"));
    QVERIFY(QFileInfo(read.settings.SavePath).isDir());
    for (const char16_t* name :
         {talvfiles::NamesFile, talvfiles::LegendFile, talvfiles::StudentFile,
          talvfiles::SentenceBankFile, talvfiles::HelpTopicsFile, talvfiles::HelpTextsFile}) {
        const QString file = QString::fromUtf16(name);
        QCOMPARE(fileBytes(read.settings.DataPath + file),
                 fileBytes(QStringLiteral(TALV_SUPPLIED_DATA "/") + file));
        // The right bytes are not enough: a copy that took over the permissions of a read-only
        // source could not be saved to later.
        QVERIFY(QFileInfo(read.settings.DataPath + file).isWritable());
    }
    auto m = fresh.startProgram();
    QCOMPARE(fresh.messages, QStringList());
    QVERIFY(!m->TypeNames[1].isEmpty());
    // The school's name is taken from the supplied settings, so the test does not depend on what
    // that file says.
    const talvfiles::Settings supplied =
        talvfiles::readSettings(QStringLiteral(TALV_SUPPLIED_DATA "/talvinfo.dat")).settings;
    QCOMPARE(m->form1->windowTitle(),
             QStringLiteral("writing references at ") + supplied.SchoolName);
    QCOMPARE(m->form2->Text1[6]->text(), QDir::toNativeSeparators(read.settings.DataPath));
}

void TestStartup::firstStartTakesTheSchoolsDefaults_data()
{
    // HOME stands for the home folder of the test, whose etc/talv/defaults.ini is read.
    QTest::addColumn<QByteArray>("defaults");
    QTest::addColumn<QString>("school");     // empty: the one supplied
    // With its closing slash, which the settings carry even where the defaults leave it out:
    // SaveFolder=HOME/refs becomes HOME/refs/.
    QTest::addColumn<QString>("references"); // the references folder the settings name
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("warned");
    // Ends each of the "told" texts. The + binds tighter than <<, so the joined text is one
    // column.
    const QString from = QStringLiteral(". These come from HOME/etc/talv/defaults.ini.");
    QTest::newRow("the school and a shared bank")
        << QByteArray("SchoolName=Moorside Academy\nBankFolder=/srv/talv/english\n")
        << "Moorside Academy"
        << "HOME/Documents/references/"
        << "Your school has set up TALV: the school is Moorside Academy and the sentence bank is "
           "shared in \"/srv/talv/english\"" +
               from
        << "";
    QTest::newRow("the school, a shared bank and the references folder")
        << QByteArray("SchoolName=Moorside Academy\nBankFolder=/srv/bank\nSaveFolder=HOME/refs\n")
        << "Moorside Academy"
        << "HOME/refs/"
        << "Your school has set up TALV: the school is Moorside Academy, the sentence bank is "
           "shared in \"/srv/bank\" and references are saved in \"HOME/refs/\"" +
               from
        << "";
    // defaults.ini is a file, so no folder can be made beneath it. The usual references folder is
    // used instead; the news names that one, and the warning names both.
    QTest::newRow("a references folder that cannot be made")
        << QByteArray("SaveFolder=HOME/etc/talv/defaults.ini/refs\n") << ""
        << "HOME/Documents/references/"
        << "Your school has set up TALV: references are saved in "
           "\"HOME/Documents/references/\"" +
               from
        << "The references folder \"HOME/etc/talv/defaults.ini/refs/\" that your school set "
           "could not be made, so your references are saved in \"HOME/Documents/references/\".";
}

// The defaults the school's IT staff set fill the first start in place of the supplied ones.
void TestStartup::firstStartTakesTheSchoolsDefaults()
{
    QFETCH(QByteArray, defaults);
    QFETCH(QString, school);
    QFETCH(QString, references);
    QFETCH(QString, told);
    QFETCH(QString, warned);
    TestHome fresh;
    // Puts the real home in place of HOME. Texts shown to the user have the separators of the
    // platform; paths in the defaults and the settings keep the forward slash.
    const auto inHome = [&fresh](QString text, bool shown) {
        text.replace(QStringLiteral("HOME"), fresh.path());
        return shown ? QDir::toNativeSeparators(text) : text;
    };
    // Has to be there before installIfNeeded(), which reads it while it fills the settings.
    writeBytes(fresh.path() + QStringLiteral("/etc/talv/defaults.ini"),
               inHome(QString::fromUtf8(defaults), false).toUtf8());
    QStringList warnings;
    QStringList news;
    QVERIFY(firststart::installIfNeeded(
        QStringLiteral(TALV_SUPPLIED_DATA "/"), [&](const QString& w) { warnings.append(w); },
        [&](const QString& n) { news.append(n); }));
    // One piece of news for all the defaults together, and no warning unless the row has one.
    QCOMPARE(news, QStringList{inHome(told, true)});
    QCOMPARE(warnings, warned.isEmpty() ? QStringList() : QStringList{inHome(warned, true)});

    const talvfiles::Settings supplied =
        talvfiles::readSettings(QStringLiteral(TALV_SUPPLIED_DATA "/talvinfo.dat")).settings;
    // Starts from the supplied settings and changes only what the row and the new home call for.
    // The data folder stays the user's own even in the rows with a shared bank, so the bank must
    // not turn up in the settings as the data folder.
    talvfiles::Settings expected = supplied;
    if (!school.isEmpty())
        expected.SchoolName = school;
    expected.DataPath = fresh.path() + QStringLiteral("/.local/share/talv/");
    expected.SavePath = inHome(references, false);
    // Written by the same writer and compared byte by byte, which covers all the settings,
    // including those the test does not mention. The file lies at the top of the home, apart from
    // the installed ones.
    const QString written = fresh.path() + QStringLiteral("/written.dat");
    QVERIFY(talvfiles::writeSettings(written, expected).ok());
    QCOMPARE(fileBytes(platform::settingsFilePath()), fileBytes(written));
    QVERIFY(QFileInfo(expected.SavePath).isDir());
    auto m = fresh.startProgram();
    QCOMPARE(m->form1->windowTitle(), QStringLiteral("writing references at ") +
                                          (school.isEmpty() ? supplied.SchoolName : school));
}

// Two cases in turn. A names file that is there before the first installation keeps its text while
// the settings are still made; then a settings file that is there, however little it holds, is
// left as it is by a second call.
void TestStartup::firstStartNeverOverwrites()
{
    TestHome fresh;
    const QString names = platform::userDataFolder() + QStringLiteral("talvnames.dat");
    writeBytes(names, "the teacher's own names\r\n");
    QVERIFY(
        firststart::installIfNeeded(QStringLiteral(TALV_SUPPLIED_DATA "/"), [](const QString&) {}));
    QCOMPARE(fileBytes(names), QByteArray("the teacher's own names\r\n"));

    // Read before the file is changed, to prove at the end that the first call did write settings
    // and was not stopped by the names file.
    const QByteArray settings = fileBytes(platform::settingsFilePath());
    writeBytes(platform::settingsFilePath(), "changed\r\n");
    QVERIFY(
        firststart::installIfNeeded(QStringLiteral(TALV_SUPPLIED_DATA "/"), [](const QString&) {}));
    QCOMPARE(fileBytes(platform::settingsFilePath()), QByteArray("changed\r\n"));
    QVERIFY(!settings.isEmpty());
}

void TestStartup::firstStartKeepsWhatItMakesPrivate_data()
{
    QTest::addColumn<QStringList>("existing"); // folders of the home there before, mode 0755
    QTest::newRow("new user") << QStringList();
    // Parents come before their subfolders, because mkdir makes one level at a time.
    QTest::newRow("folders there before")
        << QStringList{".config", ".local", ".local/share", ".local/share/talv", "Documents"};
}

// What the installation makes is for the owner alone, 0700 for folders and 0600 for files, while
// folders that were there before keep their mode. So in the second row .local/share/talv stays at
// 0755, but the files put in it are still 0600.
void TestStartup::firstStartKeepsWhatItMakesPrivate()
{
#ifdef Q_OS_WIN
    QSKIP("Windows folders have no owner, group and others modes");
#endif
    QFETCH(QStringList, existing);
    TestHome fresh;
    // The nine permission bits of 0755: all three for the owner, reading and entering for group
    // and others.
    constexpr auto everyoneReads = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                   QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                   QFile::ExeOther;
    for (const QString& folder : existing) {
        QVERIFY(QDir(fresh.path()).mkdir(folder));
        // Set outright, because the mode mkdir gives depends on the umask of whoever runs the
        // tests.
        QVERIFY(QFile::setPermissions(fresh.path() + u'/' + folder, everyoneReads));
    }
    QVERIFY(
        firststart::installIfNeeded(QStringLiteral(TALV_SUPPLIED_DATA "/"), [](const QString&) {}));

    // .config/talv and Documents/references are in neither row's list, so they must be 0700 even
    // under a parent of 0755.
    for (const QString& folder :
         QStringList{".config", ".config/talv", ".local", ".local/share", ".local/share/talv",
                     "Documents", "Documents/references"}) {
        // Name and mode are compared as a pair, so that a failure inside the loop tells which
        // folder it was.
        QCOMPARE(std::make_pair(folder, fileMode(fresh.path() + u'/' + folder)),
                 std::make_pair(folder,
                                QString::fromLatin1(existing.contains(folder) ? "0755" : "0700")));
    }
    QStringList files{fresh.settingsFile()};
    for (const char16_t* name :
         {talvfiles::NamesFile, talvfiles::LegendFile, talvfiles::StudentFile,
          talvfiles::SentenceBankFile, talvfiles::HelpTopicsFile, talvfiles::HelpTextsFile})
        files.append(platform::userDataFolder() + QString::fromUtf16(name));
    for (const QString& file : files)
        QCOMPARE(std::make_pair(file, fileMode(file)),
                 std::make_pair(file, QStringLiteral("0600")));
}

// Goes through the splash window's life: its look before it is shown, the state right after
// Form_Load(), the hand-over to the main window, and the colours its title took on the way.
void TestStartup::splashFlashesThenShowsTheMainWindow()
{
    frmsplash::pauseMs = 0;
    RFMODULE m;
    m.warn = [](const QString& message) { QFAIL(qPrintable(message)); };
    // Made with new because the window is deleted by the program during the test. The QPointer
    // beside it turns null at that moment; the plain pointer must not be used after that.
    auto* splash = new frmsplash(m);
    QPointer<frmsplash> guard(splash);
    QCOMPARE(splash->windowTitle(), QStringLiteral("talv is loading files - please wait"));
    QCOMPARE(splash->Label2->text(), QStringLiteral("A Kestrane Program  "));
    QCOMPARE(splash->Label3->text(), QStringLiteral(" Making a teacher's life easier "));
    QVERIFY(!(splash->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!splash->Text1->hasFrame());
    // In place before Form_Load(), so that the first change of colour is caught as well.
    PaletteLog title(splash->Label1);
    splash->Form_Load();
    QVERIFY(splash->isVisible());
    QVERIFY(splash->isMaximized());
    for (QWidget* shown :
         {static_cast<QWidget*>(splash->Label1), static_cast<QWidget*>(splash->Label2),
          static_cast<QWidget*>(splash->Label3), static_cast<QWidget*>(splash->Text1)})
        QVERIFY(shown->isVisible());
    // Lets the event loop run the rounds of the splash, which end with the main window on the
    // screen.
    QTRY_VERIFY(m.form1 && m.form1->isVisible());
    QTRY_VERIFY(guard.isNull()); // the splash window is discarded
    // Rounds 1 and 3 show the flash colour, rounds 2 and 4 the window's own.
    const QColor flash(255, 192, 128), own(255, 224, 192);
    // Compares the full list, so an extra or missing round fails as much as a wrong colour. The
    // log outlives the label it watched.
    QCOMPARE(title.backgrounds, (QList<QColor>{flash, own, flash, own}));
    QCOMPARE(m.form1->windowTitle(), QStringLiteral("writing references at ") + m.SchoolName);
    QCOMPARE(text1(*m.form1)->isVisible(), false);
}

// One row for each window and control. An empty, null or invalid value in a column makes layout()
// leave out that check.
void TestStartup::layout_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control"); // empty: the window itself
    QTest::addColumn<QString>("caption"); // null: not fixed
    QTest::addColumn<QRect>("place");     // in twips
    QTest::addColumn<QString>("family");  // empty: no font of its own
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QColor>("background"); // invalid: not fixed
    QTest::addColumn<QColor>("text");

    const QColor none;
    const QColor grey(224, 224, 224), navy(0, 0, 128);
    const QString arial = QStringLiteral("Arial"), sans = QStringLiteral("MS Sans Serif");
    // Adds a Form1 row. A null caption becomes a null QString, which layout() tells apart from an
    // empty one, and italic is false for all of them.
    const auto form1 = [&](const char* control, const char* caption, QRect place,
                           const QString& family, double points, bool bold, QColor background,
                           QColor text) {
        QTest::addRow("Form1 %s", *control ? control : "window")
            << "Form1" << control << (caption ? QString::fromLatin1(caption) : QString()) << place
            << family << points << bold << false << background << text;
    };
    // The caption is one blank, because the title with the school's name is set only once the
    // settings are loaded.
    form1("", " ", {90, 1230, 11385, 6810}, arial, 11.25, true, grey, navy);
    form1("Text1", nullptr, {150, 120, 11000, 5700}, arial, 8.25, false, Qt::white, none);
    // Command6 and Command7 share their strip with Command1 to Command4: Command6 covers 120 to
    // 5535 twips across and Command1 240 to 2085, so they overlap when shown together.
    form1("Command6", "next sentence", {120, 5760, 5415, 510}, arial, 11.25, true, none, none);
    form1("Command7", "undo last sentence", {5520, 5760, 5655, 510}, arial, 11.25, true, none,
          none);
    form1("Command1", "ok", {240, 5880, 1845, 375}, sans, 8.25, true, none, none);
    form1("Command2", "repeat -  same student", {2160, 5880, 2325, 375}, sans, 8.25, true, none,
          none);
    form1("Command4", "print this reference", {4560, 5880, 2565, 375}, sans, 8.25, true, none,
          none);
    form1("Command3", "load reference with MSWORD", {7200, 5880, 2775, 375}, sans, 8.25, true, none,
          none);
    // The text colour follows the application's palette for selected text, so it is asked for here
    // and not written as numbers.
    form1("Text2", nullptr, {240, 6360, 9615, 405}, QStringLiteral("Times New Roman"), 11.25, true,
          QColor(255, 0, 0), QApplication::palette().color(QPalette::HighlightedText));
    form1("OLE1", nullptr, {9720, 6960, 1455, 495}, QString(), 0, false, none, none);

    const QColor peach(255, 224, 192), red(255, 0, 0);
    // The point size also decides the font checks: above 0 the row expects the family, bold and
    // italic, and at 0 no font is checked. Background and text colour are the same for all rows.
    const auto splash = [&](const char* control, const char* caption, QRect place, double points) {
        QTest::addRow("frmsplash %s", *control ? control : "window")
            << "frmsplash" << control << (caption ? QString::fromLatin1(caption) : QString())
            << place << (points > 0 ? QStringLiteral("Precidio") : QString()) << points
            << (points > 0) << (points > 0) << peach << red;
    };
    splash("", "talv is loading files - please wait", {60, 345, 9180, 4410}, 0);
    splash("Label1", "Reference", {2040, 960, 7215, 1815}, 72);
    splash("Label2", "A Kestrane Program  ", {840, 2760, 9975, 615}, 21.75);
    // The top of 5880 lies below the window's own height of 4410. The splash is shown maximized,
    // which gives this label its room.
    splash("Label3", " Making a teacher's life easier ", {1200, 5880, 8775, 615}, 20.25);
    splash("Text1", nullptr, {5040, 3600, 2175, 285}, 0);
}

void TestStartup::layout()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QColor, background);
    QFETCH(QColor, text);

    // The windows as they are created, before anything is loaded or shown.
    RFMODULE m;
    // Makes the forms without loading any file, so the captions and places are those of the bare
    // windows.
    m.createForms();
    frmsplash splash(m);
    QWidget* top = window == u"Form1" ? static_cast<QWidget*>(m.form1.get()) : &splash;
    // Finds the control by its object name, the same text as in the table.
    QWidget* w = control.isEmpty() ? top : top->findChild<QWidget*>(control);
    QVERIFY(w);

    // The QRect of the table only carries four numbers in twips; they become pixels here.
    const QRect expected = twipsRect(place.left(), place.top(), place.width(), place.height());
    // For a window, pos() counts the frame and geometry() does not, so its place is taken from
    // pos() and its size without the frame. A control is placed within its parent.
    QCOMPARE(control.isEmpty() ? QRect(w->pos(), w->size()) : w->geometry(), expected);

    if (!caption.isNull()) {
        // The window title serves for the rows of the windows; labels and buttons put their own
        // text in its place.
        QString shown = w->windowTitle();
        if (auto* label = qobject_cast<QLabel*>(w))
            shown = label->text();
        else if (auto* button = qobject_cast<QPushButton*>(w))
            shown = button->text();
        QCOMPARE(shown, caption);
    }
    if (auto* label = qobject_cast<QLabel*>(w))
        QVERIFY(label->alignment() & Qt::AlignHCenter);

    if (!family.isEmpty()) {
        const QFont font = w->font();
        // Compared with the family toolkit::font() gives for that name, not with the name itself,
        // so a replacement made there is accepted.
        QCOMPARE(font.family(), toolkit::font(family, points).family());
        QCOMPARE(font.pointSizeF(), points);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.italic(), italic);
    }

    // A window's colours are those of its surface; a box's those of its text area.
    QWidget* surface = w == m.form1.get() ? m.form1->centralWidget() : w;
    // Text boxes paint with Base and Text, windows and labels with Window and WindowText, so the
    // role has to be chosen by the kind of control.
    const bool box = qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
    const QPalette palette = surface->palette();
    if (background.isValid())
        QCOMPARE(palette.color(box ? QPalette::Base : QPalette::Window), background);
    if (text.isValid())
        QCOMPARE(palette.color(box ? QPalette::Text : QPalette::WindowText), text);
}

// Fixes the menus by object name and caption, in order, and then ends the program in two ways. The
// blanks after the captions of the menu bar are part of them.
void TestStartup::menuCaptions()
{
    auto m = home->startProgram();
    const Form1& f = *m->form1;
    const QList<QAction*> bar = f.menuBar()->actions();
    QCOMPARE(bar.size(), 3);
    QCOMPARE(bar.at(0)->text(), QStringLiteral("file  "));
    QCOMPARE(bar.at(1)->text(), QStringLiteral("edit   "));
    QCOMPARE(bar.at(2)->text(), QStringLiteral("help  "));
    // Gives "name=caption" for each entry, so one comparison covers the object names, the captions
    // and the order.
    const auto captions = [](const QMenu* menu) {
        QStringList texts;
        for (const QAction* a : menu->actions())
            texts.append(a->objectName() + u'=' + a->text());
        return texts;
    };
    // "class list", "open a reference...", "earlier versions...", "save reference as PDF" and
    // "school statement for UCAS" are additions, standing before "exit".
    QCOMPARE(captions(f.fll),
             (QStringList{"lastref=review last reference", "newref=write new reference",
                          "classlist=class list", "openref=open a reference...",
                          "versions=earlier versions...", "savepdf=save reference as PDF",
                          "ucasstatement=school statement for UCAS", "exiter=exit"}));
    // "text size" is an addition, after the menu's own items.
    QCOMPARE(captions(f.setup),
             (QStringList{"binf=basic information file", "senten=sentence writing and editing",
                          "textsize=text size"}));
    QCOMPARE(captions(f.senten), (QStringList{"altsen=altering sentence type and names",
                                              "chrefsen=changing reference sentences"}));
    // "guide to TALV" is an addition, after the menu's own items.
    QCOMPARE(captions(f.help), (QStringList{"htt=kestrane talv help topics", "abouttalv=about TALV",
                                            "guide=guide to TALV"}));
    for (const QMenu* menu : {f.fll, f.setup, f.senten, f.help}) {
        for (const QAction* a : menu->actions())
            QVERIFY(a->shortcut().isEmpty());
    }

    // "exit" and the title-bar close end the program at once.
    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    // The zero timer fires once exec() is running, since a request to quit before that would be
    // lost. If the action did not end the loop, exec() would not return.
    QTimer::singleShot(0, m->form1->exiter, &QAction::trigger);
    QCOMPARE(QApplication::exec(), 0);
    QTimer::singleShot(0, m->form1.get(), &QWidget::close);
    QCOMPARE(QApplication::exec(), 0);
    // One aboutToQuit for each of the two runs.
    QCOMPARE(quitting.count(), 2);
}

// Composes as a teacher would, through the menu, the preparation form and the list of sentences,
// and leaves with the reference unsaved.
void TestStartup::exitWhileComposingWritesNothing()
{
    auto m = home->startProgram();
    Form1& f = *m->form1;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.lastref->trigger();
    QVERIFY(m->form4->isVisible());
    QTest::mouseClick(m->form4->Command1, Qt::LeftButton); // "ok - proceed with reference"
    click(m->form5->Text1[0]);
    QCOMPARE(m->CurrentSentence, 1);
    QVERIFY(!text1(f)->toPlainText().isEmpty());
    QVERIFY(!m->ReferenceFileName.isEmpty());

    // The reference is not saved, so "exit" asks first; discarded, it is written nowhere.
    const auto before = files();
    QTimer::singleShot(0, f.exiter, &QAction::trigger);
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(home->questions, QStringList{"The reference for Oliver Hughes is not saved."});
    QCOMPARE(files(), before);
    // Checked by its own path as well, because files() knows only its three folders.
    QVERIFY(!QFileInfo::exists(m->ReferenceFileName));
}

void TestStartup::everyControlHiddenAtFirst()
{
    auto m = home->startProgram();
    m->form1->show();
    // A child counts as not visible whenever its window is hidden, so the checks below mean
    // something only with the window on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(m->form1.get()));
    for (const char* name : {"Text1", "Text2", "Command1", "Command2", "Command3", "Command4",
                             "Command6", "Command7", "OLE1"}) {
        const auto* control = m->form1->findChild<QWidget*>(QString::fromLatin1(name));
        // A name that is not found would give a null pointer, so this comes before the control is
        // used.
        QVERIFY2(control, name);
        QVERIFY2(!control->isVisible(), name);
    }
    QCOMPARE(command2(*m->form1)->text(), QStringLiteral("repeat -  same student"));
    QCOMPARE(command3(*m->form1)->text(), QStringLiteral("load reference with MSWORD"));
    QCOMPARE(command4(*m->form1)->text(), QStringLiteral("print this reference"));
    QCOMPARE(command6(*m->form1)->text(), QStringLiteral("next sentence"));
    QCOMPARE(command7(*m->form1)->text(), QStringLiteral("undo last sentence"));
}

// The message line Text2 ends at 6360 + 405 = 6765 twips, just inside the designed height of 6810.
// The status bar must therefore add its height below the central widget and not take it from
// there.
void TestStartup::mainWindowOpensTallEnoughForItsMessageLine()
{
    auto m = home->startProgram();
    Form1& f = *m->form1;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.width(), toolkit::twips(11385));
    QCOMPARE(text2(f)->geometry(), twipsRect(240, 6360, 9615, 405));
    // The line's geometry counts from the corner of the central widget, so it is held against
    // rect() and not geometry().
    QVERIFY(f.centralWidget()->rect().contains(text2(f)->geometry()));
    // Below it the status bar, empty until there is something to say.
    QVERIFY(f.statusBar()->isVisible());
    QVERIFY(f.statusBar()->geometry().top() >= f.centralWidget()->geometry().bottom());
    QCOMPARE(f.statusBar()->currentMessage(), QString());
}

// Calls the reset twice: with all nine controls hidden, where it must change nothing, and with all
// of them shown, where it hides seven and leaves Command6 and Command7.
void TestStartup::resetMainWindowHidesItsSevenControls()
{
    auto m = home->startProgram();
    Form1& f = *m->form1;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QList<QWidget*> all{text1(f),    text2(f),    command1(f), command2(f), command3(f),
                              command4(f), command6(f), command7(f), ole1(f)};
    // On the resting window nothing changes.
    const QRect resting = f.geometry();
    m->ResetMainWindow();
    for (QWidget* w : all)
        QVERIFY(!w->isVisible());
    QCOMPARE(f.geometry(), resting);
    QCOMPARE(f.windowTitle(), QStringLiteral("writing references at ") + m->SchoolName);

    // Brings up all nine, a state in which each control the reset skips can be seen.
    for (QWidget* w : all)
        w->show();
    text1(f)->setPlainText(QStringLiteral("kept"));
    m->ResetMainWindow();
    for (QWidget* w : all) {
        const bool stays = w == command6(f) || w == command7(f);
        QCOMPARE(w->isVisible(), stays);
    }
    // The reset hides the text box but does not empty it.
    QCOMPARE(text1(f)->toPlainText(), QStringLiteral("kept"));
}

void TestStartup::theGuideOpensFromTheHelpMenu()
{
    auto m = home->startProgram();
    m->form1->show();
    m->form1->guide->trigger();
    // The menu entry has the object name "guide" too; asking for a GuideWindow finds the window
    // and not the action.
    auto* guide = m->form1->findChild<GuideWindow*>(QStringLiteral("guide"));
    QVERIFY(guide && guide->isVisible());
    QCOMPARE(guide->windowTitle(), QStringLiteral("guide to TALV"));
    const QString text = guide->text->toPlainText();
    for (const char* said : {"Nothing lost", "Save, Discard or Cancel", "text size", "|25 to |30"})
        QVERIFY2(text.contains(QString::fromUtf8(said)), said);
}

// Supplies main() with the application object that the widgets need before any of them is made.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
