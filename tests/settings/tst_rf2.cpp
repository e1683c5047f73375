// The basic information form: what "ok" stores and writes, what "cancel" keeps.
#include "datafile.h"
#include "datafiles.h"
#include "form1.h"
#include "rf2.h"
#include "rfmodule.h"
#include "testhome.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QByteArray fileOf(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

void retype(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

} // namespace

class TestRf2 : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    std::unique_ptr<RFMODULE> m;
    QByteArray dataPath, savePath;

    // The settings file as the fixture writes it; values 3 and 6 are not 0, so that
    // writing them back unchanged is seen.
    QList<QByteArray> originalLines() const
    {
        return {"Hillview College", "Brown",  " 2.5 ",      " 10 ", " 10 ", "-3 ",
                dataPath,           savePath, "J. M. Brown"};
    }

    QByteArray settingsBytes() const { return fileBytes(home->settingsFile()); }
    rf2& form() const { return *m->form2; }

    void openForm()
    {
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
        writeBytes(home->settingsFile(), fileOf(originalLines()));
        m = home->startProgram();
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
        QCOMPARE(form().Text1[7]->text(), QString::fromLocal8Bit(savePath));
        QCOMPARE(form().Text1[7]->cursorPosition(), 0);
        QCOMPARE(form().Command1->text(), QStringLiteral("ok"));
        QCOMPARE(form().Command2->text(), QStringLiteral("cancel"));
        QVERIFY(!(form().windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(form().windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void tabOrder()
    {
        openForm();
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));
        form().Text1[0]->setFocus();
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited,
                 QStringList({"Text1(0)", "Text1(1)", "Text1(5)", "Text1(3)", "Text1(4)",
                              "Text1(6)", "Command1", "Command2", "Text1(7)", "Text1(0)"}));
    }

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
        retype(form().Text1[3], typed);
        retype(form().Text1[4], typed);
        QTest::mouseClick(form().Command1, Qt::LeftButton);

        QCOMPARE(m->SentenceCount, value);
        QCOMPARE(m->VariantCount, value);
        QList<QByteArray> expected = originalLines();
        expected[3] = line;
        expected[4] = line;
        QCOMPARE(settingsBytes(), fileOf(expected));
        QVERIFY(!form().isVisible());
        QVERIFY(home->messages.isEmpty());
    }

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
        QCOMPARE(settingsBytes(),
                 fileOf({"\"  St Mary's, Upton  \"", "\" Smith \"", " 2.5 ", " 10 ", " 10 ", "-3 ",
                         dataPath, "/srv/refs/", "J. Smith"}));
        // and the next start reads back what was typed
        const datafiles::Settings read = datafiles::readSettings(home->settingsFile()).settings;
        QCOMPARE(read.SchoolName, m->SchoolName);
        QCOMPARE(read.WriterName, m->WriterName);
        QCOMPARE(read.SignatureName, m->SignatureName);
    }

    void okWithNothingChangedWritesTheSameFile()
    {
        const QByteArray before = settingsBytes();
        openForm();
        QTest::mouseClick(form().Command1, Qt::LeftButton);
        QCOMPARE(settingsBytes(), before);
        QCOMPARE(m->SettingsValue3, 2.5);
        QCOMPARE(m->SettingsValue6, -3.0);
    }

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

        QCOMPARE(m->SentenceCount, 3.0);
        QCOMPARE(m->dataFile(datafiles::NamesFile), QStringLiteral("/srv/talv/talvnames.dat"));
        // The running program's title keeps the school it started with.
        QCOMPARE(m->form1->windowTitle(), QStringLiteral("writing references at Hillview College"));

        const auto restarted = home->startProgram();
        QCOMPARE(restarted->form1->windowTitle(),
                 QStringLiteral("writing references at Riverside School"));
        QCOMPARE(restarted->form2->Text1[0]->text(), QStringLiteral("Riverside School"));
        QCOMPARE(restarted->form2->Text1[3]->text(), QStringLiteral(" 3"));
        QCOMPARE(restarted->SentenceCount, 3.0);
    }

    void unwritableFileIsToldAndKeptWhileTheStateChanges()
    {
        const QByteArray before = settingsBytes();
        datafile::failNextWriteForTests(home->settingsFile());
        openForm();
        retype(form().Text1[0], QStringLiteral("Riverside School"));
        QTest::mouseClick(form().Command1, Qt::LeftButton);

        QCOMPARE(home->messages.size(), 1);
        QVERIFY2(home->messages[0].contains(home->settingsFile()), qPrintable(home->messages[0]));
        QVERIFY(home->messages[0].contains(QStringLiteral("could not be saved")));
        QVERIFY2(home->messages[0].endsWith(
                     QStringLiteral(" The new settings are used until the program ends; the "
                                    "file keeps the old ones.")),
                 qPrintable(home->messages[0]));
        QCOMPARE(settingsBytes(), before);
        QCOMPARE(m->SchoolName, QStringLiteral("Riverside School"));
        QVERIFY(form().isVisible());
    }
};

QTEST_MAIN(TestRf2)
#include "tst_rf2.moc"
