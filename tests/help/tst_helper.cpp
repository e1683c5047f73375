// The help topics window: the sorted topics, the record each one shows, saving an edited
// text with a double click, and the window going away when the text loses the focus.
#include "app/form1.h"
#include "app/rfmodule.h"
#include "core/fileio.h"
#include "core/talvfiles.h"
#include "core/textrules.h"
#include "driving.h"
#include "help/helper.h"
#include "settings/rf2.h"
#include "testhome.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Record n starts at byte (n - 1) * Length, so the tests below look for record 7 at 6 * Length and
// record 12 at 11 * Length.
constexpr int Length = talvfiles::HelpRecordLength;
constexpr int Records = 12;

// Thirty topics in no order; their numbers are written in each of the ways the list uses.
const QStringList Topics = [] {
    // The first six entries are the ones the tests choose by name. "No number here" ends without a
    // number, and 99 lies past the twelve records of the texts file.
    QStringList topics{QStringLiteral("Saving a help text 12"), QStringLiteral("Printing  7"),
                       QStringLiteral("Quick start007"),        QStringLiteral("apple pie 01"),
                       QStringLiteral("No number here"),        QStringLiteral("Far beyond 99")};
    // The number is padded with blanks to three places. It repeats after ten steps, so 2 and 12
    // both give "Other topic   2" and the list holds equal entries.
    for (int i = 2; topics.size() < 30; ++i)
        topics.append(QStringLiteral("Other topic %1").arg(i % 10, 3, 10, QLatin1Char(' ')));
    // The last filler, "Other topic   5", comes first and "Saving a help text 12" last, so the
    // list cut to five topics further down begins with a filler and lacks the Saving topic.
    std::swap(topics[0], topics[29]);
    return topics;
}();

QByteArray recordText(int record)
{
    // arg() replaces both places of %1. The line break is CR LF, as in the file, while the text
    // box shows a plain LF.
    return QStringLiteral("Help text %1\r\nSecond line of %1").arg(record).toLatin1();
}

// Each text is padded with blanks to a full record, which makes the file exactly Records * Length
// bytes. Tests take this as the untouched content and replace one record in it to get what they
// expect after a save.
QByteArray helpTexts()
{
    QByteArray bytes;
    for (int record = 1; record <= Records; ++record)
        bytes += recordText(record).leftJustified(Length, ' ');
    return bytes;
}

} // namespace

// QTest runs each private slot as a test, once for each row of the slot with the same name and
// "_data". init() and cleanup() run around every such row, so each one starts with fresh files and
// a fresh program.
class TestHelper : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHome> home;
    // Made by home, so it is declared after it and goes first when the members are destroyed.
    std::unique_ptr<RFMODULE> m;

    QString topicsFile() const { return m->dataFile(talvfiles::HelpTopicsFile); }
    QString textsFile() const { return m->dataFile(talvfiles::HelpTextsFile); }

    // Triggers the menu action instead of building the window directly. A second call replaces the
    // window, so a pointer from an earlier call may dangle afterwards; use the returned one.
    helper* openHelp()
    {
        m->form1->htt->trigger();
        return m->helpWindow;
    }

    // Chooses a topic as a teacher does with the keyboard: its first letters, then Enter.
    // The edit field completes them only while it has the focus.
    void choose(helper* w, const QString& entry)
    {
        activate(w);
        QLineEdit* edit = w->Combo1->lineEdit();
        edit->setFocus();
        // Without this the keys would be added to the topic chosen before, as when a test chooses
        // twice in one window.
        edit->clear();
        // The last two characters are left out, so the field has to complete them: for "Printing
        // 7" the keys are "Printing " with one blank. What remains must still fit a single topic.
        QTest::keyClicks(edit, entry.left(entry.size() - 2));
        QTest::keyClick(edit, Qt::Key_Return);
        // A failed comparison here leaves this function but not the test that called it. The test
        // is marked as failed and goes on.
        QCOMPARE(w->Combo1->currentText(), entry);
    }

    // A scroll area gets its mouse events through its viewport, so the point is given in the
    // viewport's coordinates and must be used with the viewport as the target.
    QPoint inside(QPlainTextEdit* box) const { return box->viewport()->rect().center(); }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<TestHome>();
        home->installSuppliedData();
        // The test's own files replace the supplied ones before the program starts. Their paths
        // are built from the data folder because topicsFile() and textsFile() need m, which is not
        // set yet.
        writeBytes(home->dataFolder() + QStringLiteral("talvhelp.dat"), linesOf(Topics));
        writeBytes(home->dataFolder() + QStringLiteral("talvhhh.hlp"), helpTexts());
        m = home->startProgram();
        // Starting without messages is what lets the tests below expect exactly one message, or
        // none, from their own steps.
        QVERIFY(home->messages.isEmpty());
    }

    void cleanup()
    {
        // The reverse of init(): the program ends while the home it was started from still exists.
        m.reset();
        home.reset();
    }

    void opensWithTheSortedTopicsOnlyOnce()
    {
        helper* first = openHelp();
        QVERIFY(first && first->isVisible());
        QCOMPARE(first->windowTitle(), QStringLiteral("reference help"));
        QCOMPARE(first->Label1->text(), QStringLiteral("TYPE FIRST LETTERS OF ITEM"));
        QVERIFY(first->Text1->isHidden());
        QVERIFY(first->Combo1->currentText().isEmpty());

        // A QPointer becomes null when its object is destroyed, so the old window can be checked
        // without touching freed memory.
        const QPointer<helper> old = first;
        helper* second = openHelp();
        QVERIFY(!old); // the first window was destroyed, not reused
        // Thirty and not sixty: opening the window again does not add the topics a second time.
        QCOMPARE(second->Combo1->count(), 30);
        QStringList shown;
        for (int i = 0; i < second->Combo1->count(); ++i)
            shown.append(second->Combo1->itemText(i));
        QCOMPARE(shown.first(), QStringLiteral("apple pie 01"));
        QCOMPARE(shown.last(), QStringLiteral("Saving a help text 12"));
        QStringList sorted = Topics;
        // Case must be ignored, or "apple pie 01" would come last instead of first. Entries that
        // compare equal here are identical strings, so their order among themselves does not
        // matter.
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(shown, sorted);
        QCOMPARE(home->messages, QStringList());
    }

    void topicShowsItsWholeRecord_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("record");
        QTest::newRow("a blank and 12") << QStringLiteral("Saving a help text 12") << 12;
        QTest::newRow("two blanks and 7") << QStringLiteral("Printing  7") << 7;
        // Two topics share record 7, one with blanks before the number and one with zeros directly
        // after a letter.
        QTest::newRow("007") << QStringLiteral("Quick start007") << 7;
        QTest::newRow("01") << QStringLiteral("apple pie 01") << 1;
    }

    void topicShowsItsWholeRecord()
    {
        QFETCH(QString, entry);
        QFETCH(int, record);
        helper* w = openHelp();
        choose(w, entry);
        QCOMPARE(m->HelpRecordNumber, record);
        QVERIFY(w->Text1->isVisible());
        // The box shows the text without the blanks that pad its record.
        QCOMPARE(w->Text1->toPlainText(),
                 textrules::toBoxText(QString::fromLatin1(recordText(record))));
        // Unlike the box, HelpRecord keeps the padding and the CR LF. Latin-1 gives one character
        // for each byte, so it is as long as the record.
        QCOMPARE(m->HelpRecord, QString::fromLatin1(recordText(record).leftJustified(Length, ' ')));
    }

    void choosingFromTheOpenListShowsTheTopic()
    {
        helper* w = openHelp();
        activate(w);
        w->Combo1->showPopup();
        QAbstractItemView* list = w->Combo1->view();
        // Row 0 of the sorted list is "apple pie 01". Setting the index just marks the row; the
        // Enter key below chooses it.
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("apple pie 01"));
        QCOMPARE(m->HelpRecordNumber, 1);
        // The line break after the 1 matters: without it the texts of records 10, 11 and 12 would
        // pass too.
        QVERIFY(w->Text1->toPlainText().startsWith(QStringLiteral("Help text 1\n")));

        // the arrow keys move to the next topic in the closed list
        QTest::keyClick(w->Combo1->lineEdit(), Qt::Key_Down);
        QCOMPARE(w->Combo1->currentText(), QStringLiteral("Far beyond 99"));
        // The number is taken from the topic even though the file ends at record 12.
        QCOMPARE(m->HelpRecordNumber, 99);
    }

    void anotherTopicReplacesTheTextInTheSameWindow()
    {
        helper* w = openHelp();
        choose(w, QStringLiteral("Printing  7"));
        // The text box was not clicked in between, so typing in the topic field does not take the
        // focus away from it and the window stays open.
        choose(w, QStringLiteral("Saving a help text 12"));
        QCOMPARE(m->helpWindow.data(), w);
        QVERIFY(w->isVisible());
        QVERIFY(w->Text1->toPlainText().startsWith(QStringLiteral("Help text 12\n")));
    }

    void doubleClickSavesTheEditedTextToItsRecord()
    {
        helper* w = openHelp();
        activate(w);
        choose(w, QStringLiteral("Saving a help text 12"));
        QTest::mouseClick(w->Text1->viewport(), Qt::LeftButton, {}, inside(w->Text1));
        QVERIFY(w->Text1->hasFocus());
        // Selects the whole text, so the first key typed replaces it.
        QTest::keyClick(w->Text1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->Text1, QStringLiteral("Edited text"));
        QTest::keyClick(w->Text1, Qt::Key_Return);
        QTest::keyClicks(w->Text1, QStringLiteral("line two"));
        const QString typed = w->Text1->toPlainText();
        // A double click normally selects a word in the box. It must leave the text itself alone,
        // which the comparison with typed checks below.
        QTest::mouseDClick(w->Text1->viewport(), Qt::LeftButton, {}, inside(w->Text1));

        QByteArray expected = helpTexts();
        // Exactly one record is replaced by one of the same length, so the comparison of the whole
        // file also shows that the other eleven did not change or move. The Enter key has become
        // CR LF.
        expected.replace(11 * Length, Length,
                         QByteArray("Edited text\r\nline two").leftJustified(Length, ' '));
        QCOMPARE(fileBytes(textsFile()), expected);
        QCOMPARE(w->Text1->toPlainText(), typed);
        QVERIFY(w->isVisible());
        QCOMPARE(home->messages, QStringList());

        // This is a new window with a new text box, so the text cannot be left over from the edit
        // above.
        helper* again = openHelp();
        choose(again, QStringLiteral("Saving a help text 12"));
        QCOMPARE(again->Text1->toPlainText(), QStringLiteral("Edited text\nline two"));
    }

    void savedTextIsCutAt1200_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("told");
        // The letters run through the alphabet so that a cut in the wrong place shows: letter 1200
        // is "d" and letter 1201 is "e".
        const auto letters = [](int count) {
            QString text;
            for (int i = 0; i < count; ++i)
                text += QChar(u'a' + i % 26);
            return text;
        };
        const auto bytes = [](const QString& text) {
            return text.toLatin1().leftJustified(Length, ' ');
        };
        QTest::newRow("exactly 1200") << letters(1200) << bytes(letters(1200)) << false;
        QTest::newRow("one more") << letters(1201) << bytes(letters(1200)) << true;
        // These are 1202 characters, two too many, but what is cut off is blank. The record is the
        // same as for 1199 letters with padding, so there is nothing to tell.
        QTest::newRow("blanks beyond the end")
            << letters(1199) + QStringLiteral("   ") << bytes(letters(1199)) << false;
        QTest::newRow("shorter, padded") << letters(5) << bytes(letters(5)) << false;
        // 1198 letters and CR LF fill the 1200 bytes exactly; "xyz" is lost and told. With 1199
        // letters, as in the next row, the CR would fit but not the LF, so both are dropped and a
        // blank fills the last byte.
        QTest::newRow("a line break that fits")
            << letters(1198) + QStringLiteral("\nxyz")
            << bytes(letters(1198) + QStringLiteral("\r\n")) << true;
        // half a line break would read back as a stray CR
        QTest::newRow("a line break across the end")
            << letters(1199) + QStringLiteral("\nxyz") << bytes(letters(1199)) << true;
    }

    void savedTextIsCutAt1200()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, record);
        QFETCH(bool, told);
        helper* w = openHelp();
        choose(w, QStringLiteral("Printing  7"));
        w->Text1->setPlainText(typed);
        QTest::mouseDClick(w->Text1->viewport(), Qt::LeftButton, {}, inside(w->Text1));

        QCOMPARE(fileBytes(textsFile()).mid(6 * Length, Length), record);
        // A long text must not push the later records along or lengthen the file.
        QCOMPARE(fileBytes(textsFile()).size(), Records * Length);
        const QStringList cut{
            QStringLiteral(
                "The help texts \"%1\" hold 1200 characters for each topic (a line break "
                "counts as two), so the end of this one was not saved. The whole text "
                "stays on the screen.")
                .arg(QDir::toNativeSeparators(textsFile()))};
        QCOMPARE(home->messages, told ? cut : QStringList());
        QCOMPARE(w->Text1->toPlainText(), typed);
    }

    // The box holds no padding, so what is typed at the end of the text is saved with it.
    void wordsTypedAtTheEndAreSaved()
    {
        helper* w = openHelp();
        choose(w, QStringLiteral("Printing  7"));
        click(w->Text1);
        // Goes to the end of the text, right after "Second line of 7". If the padding were in the
        // box, the words would land behind the blanks and be cut off.
        QTest::keyClick(w->Text1, Qt::Key_End, Qt::ControlModifier);
        type(w->Text1, QStringLiteral(" More."));
        QTest::mouseDClick(w->Text1->viewport(), Qt::LeftButton, {}, inside(w->Text1));

        QCOMPARE(fileBytes(textsFile()).mid(6 * Length, Length),
                 (recordText(7) + " More.").leftJustified(Length, ' '));
        QCOMPARE(home->messages, QStringList());
    }

    void textKeepsItsCharacters_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("typed"); // typed at the start; empty: not touched
        QTest::addColumn<QByteArray>("result");
        // One text with a no-break space and all three kinds of line break: a lone CR, a lone LF
        // and CR LF.
        const QByteArray all("one\xa0two\rthree\nfour\r\nfive");
        // toPlainText() returns a no-break space as an ordinary blank, so a save that relied on it
        // alone would change this byte.
        QTest::newRow("no-break space, untouched")
            << QByteArray("one\xa0two") << QString() << QByteArray("one\xa0two");
        QTest::newRow("lone CR and LF, untouched") << all << QString() << all;
        // Once the text is edited, every line break is stored as CR LF, but the no-break space
        // stays.
        QTest::newRow("edited") << all << QStringLiteral("Note: ")
                                << QByteArray("Note: one\xa0two\r\nthree\r\nfour\r\nfive");
    }

    // A double click on a text as it was shown stores it byte for byte; an edit keeps every
    // character the teacher did not change.
    void textKeepsItsCharacters()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, typed);
        QFETCH(QByteArray, result);
        QByteArray before = helpTexts();
        before.replace(6 * Length, Length, stored.leftJustified(Length, ' '));
        // The file is changed before the topic is chosen, so the box shows this text and not the
        // one written by init().
        writeBytes(textsFile(), before);
        helper* w = openHelp();
        choose(w, QStringLiteral("Printing  7"));
        QTest::mouseClick(w->Text1->viewport(), Qt::LeftButton, {}, inside(w->Text1));
        QTest::keyClick(w->Text1, Qt::Key_Home, Qt::ControlModifier);
        // For the untouched rows this sends no keys. Clicking and moving the cursor do not count
        // as an edit.
        QTest::keyClicks(w->Text1, typed);
        QTest::mouseDClick(w->Text1->viewport(), Qt::LeftButton, {}, inside(w->Text1));
        QByteArray expected = before;
        expected.replace(6 * Length, Length, result.leftJustified(Length, ' '));
        QCOMPARE(fileBytes(textsFile()), expected);
        QCOMPARE(home->messages, QStringList());
    }

    void textTheFileCannotHoldIsToldAndKept()
    {
        const QByteArray before = fileBytes(textsFile());
        helper* w = openHelp();
        choose(w, QStringLiteral("Printing  7"));
        w->Text1->setPlainText(QStringLiteral("Za\u017C\u00F3\u0142\u0107"));
        QTest::mouseDClick(w->Text1->viewport(), Qt::LeftButton, {}, inside(w->Text1));
        QCOMPARE(fileBytes(textsFile()), before);
        QCOMPARE(home->messages.size(), 1);
        QVERIFY2(home->messages[0].contains(QDir::toNativeSeparators(textsFile())),
                 qPrintable(home->messages[0]));
        QCOMPARE(w->Text1->toPlainText(), QStringLiteral("Za\u017C\u00F3\u0142\u0107"));
    }

    void losingTheFocusToTheProgramHidesTheWindow_data()
    {
        QTest::addColumn<QString>("to");
        QTest::newRow("to the topic list's edit field") << QStringLiteral("edit field");
        QTest::newRow("to the topic list's arrow") << QStringLiteral("arrow");
        QTest::newRow("to another window") << QStringLiteral("another window");
    }

    void losingTheFocusToTheProgramHidesTheWindow()
    {
        QFETCH(QString, to);
        helper* w = openHelp();
        activate(w);
        choose(w, QStringLiteral("Printing  7"));
        QTest::mouseClick(w->Text1->viewport(), Qt::LeftButton, {}, inside(w->Text1));
        // The text must really have the focus first, or the steps below would take nothing away
        // from it.
        QVERIFY(w->Text1->hasFocus());

        if (to == u"edit field") {
            QTest::mouseClick(w->Combo1->lineEdit(), Qt::LeftButton);
        } else if (to == u"arrow") {
            // A point four pixels from the right edge, at half the height, falls on the arrow and
            // not on the edit field.
            const QPoint arrow(w->Combo1->width() - 4, w->Combo1->height() / 2);
            QTest::mouseClick(w->Combo1, Qt::LeftButton, {}, arrow);
        } else {
            activate(m->form2.get());
            QTest::mouseClick(m->form2->Text1[0], Qt::LeftButton);
        }
        QVERIFY(!w->isVisible());
        QVERIFY(w->Text1->isHidden());
        QVERIFY(!w->Combo1->view()->isVisible()); // no topic list left on the screen alone
        QCOMPARE(m->helpWindow.data(), w);        // hidden, not destroyed

        helper* again = openHelp();
        QVERIFY(again->isVisible());
        // Opening the window again starts without a text, as on the first opening, although one
        // was shown when it was hidden.
        QVERIFY(again->Text1->isHidden());
    }

    void focusGoingNowhereKeepsTheWindow()
    {
        helper* w = openHelp();
        activate(w);
        choose(w, QStringLiteral("Printing  7"));
        QTest::mouseClick(w->Text1->viewport(), Qt::LeftButton, {}, inside(w->Text1));
        // No other widget of the program receives the focus here, unlike in the test above, and
        // that is what keeps the window open.
        w->Text1->clearFocus();
        QVERIFY(w->isVisible());
        QVERIFY(w->Text1->isVisible());
    }

    void topicWithoutARecordShowsNothingAndSavesNothing()
    {
        const QByteArray before = fileBytes(textsFile());
        helper* w = openHelp();
        choose(w, QStringLiteral("No number here"));
        // A topic that does not end in a number gives 0, which stands for no record, since records
        // count from 1.
        QCOMPARE(m->HelpRecordNumber, 0);
        QVERIFY(w->Text1->isVisible());
        QCOMPARE(w->Text1->toPlainText(), QString());
        // Choosing such a topic is not an error by itself; the message comes with the attempt to
        // save.
        QCOMPARE(home->messages, QStringList());

        w->Text1->setPlainText(QStringLiteral("typed"));
        QTest::mouseDClick(w->Text1->viewport(), Qt::LeftButton, {}, inside(w->Text1));
        QCOMPARE(fileBytes(textsFile()), before);
        QCOMPARE(home->messages.size(), 1);
        QVERIFY2(home->messages[0].contains(QDir::toNativeSeparators(textsFile())),
                 qPrintable(home->messages[0]));
        QVERIFY2(home->messages[0].endsWith(
                     QStringLiteral(" Nothing was saved; the text stays on the screen.")),
                 qPrintable(home->messages[0]));
        QCOMPARE(w->Text1->toPlainText(), QStringLiteral("typed"));
    }

    void topicBeyondTheEndShowsBlanksAndSavesThere()
    {
        const QByteArray before = fileBytes(textsFile());
        helper* w = openHelp();
        choose(w, QStringLiteral("Far beyond 99"));
        // A record past the end reads as blank and, as the last check of this test shows, without
        // a message.
        QCOMPARE(w->Text1->toPlainText(), QString());
        w->Text1->setPlainText(QStringLiteral("new"));
        QTest::mouseDClick(w->Text1->viewport(), Qt::LeftButton, {}, inside(w->Text1));

        const QByteArray after = fileBytes(textsFile());
        // The file grows just far enough to hold record 99 as its last one.
        QCOMPARE(after.size(), 99 * Length);
        QCOMPARE(after.left(before.size()), before);
        // Records 13 to 98 lie between the old end and the new text: 98 - 12 = 86 records, filled
        // with blanks and not with zero bytes.
        QCOMPARE(after.mid(before.size(), 86 * Length), QByteArray(86 * Length, ' '));
        QCOMPARE(after.right(Length), QByteArray("new").leftJustified(Length, ' '));
        QCOMPARE(home->messages, QStringList());
    }

    void missingOrShortTopicListIsToldAndTheWindowOpens_data()
    {
        QTest::addColumn<int>("held"); // -1: no file
        QTest::addColumn<QString>("told");
        QTest::newRow("missing") << -1 << QStringLiteral("cannot be found");
        QTest::newRow("five topics") << 5 << QStringLiteral("is incomplete");
    }

    void missingOrShortTopicListIsToldAndTheWindowOpens()
    {
        QFETCH(int, held);
        QFETCH(QString, told);
        // The program is already running and init() saw no message, so the one expected below
        // comes from opening the window.
        if (held < 0)
            QVERIFY(QFile::remove(topicsFile()));
        else
            writeBytes(topicsFile(), linesOf(Topics.mid(0, held)));
        helper* w = openHelp();
        QVERIFY(w && w->isVisible());
        // For a missing file held is -1, and the list is expected to be empty.
        QCOMPARE(w->Combo1->count(), qMax(held, 0));
        QCOMPARE(home->messages.size(), 1);
        QVERIFY2(home->messages[0].contains(QDir::toNativeSeparators(topicsFile())),
                 qPrintable(home->messages[0]));
        QVERIFY(home->messages[0].contains(told));
        QVERIFY2(home->messages[0].endsWith(
                     QStringLiteral(" The help window lists the topics that could be read.")),
                 qPrintable(home->messages[0]));
    }

    void missingOrShortHelpTextsAreTold_data()
    {
        QTest::addColumn<int>("held"); // bytes of the file, -1: no file
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("told");
        QTest::newRow("missing") << -1 << QString()
                                 << QStringLiteral(
                                        "cannot be found. The topic's text is left empty.");
        const QString start = QStringLiteral("Help text 7");
        // The file holds records 1 to 6 and the 11 bytes of "Help text 7", so it ends before the
        // line break. The cast is needed because QTest accepts just the type the column was
        // declared with, here int.
        QTest::newRow("cut inside the record")
            << 6 * Length + int(start.size()) << start
            << QStringLiteral(". What is missing of the topic's text is left blank.");
    }

    void missingOrShortHelpTextsAreTold()
    {
        QFETCH(int, held);
        QFETCH(QString, shown);
        QFETCH(QString, told);
        if (held < 0)
            QVERIFY(QFile::remove(textsFile()));
        else
            writeBytes(textsFile(), helpTexts().left(held));
        helper* w = openHelp();
        choose(w, QStringLiteral("Printing  7"));
        QVERIFY(w->isVisible());
        // For the missing file shown is a null QString, which compares equal to the empty text of
        // the box.
        QCOMPARE(w->Text1->toPlainText(), shown);
        QCOMPARE(home->messages.size(), 1);
        QVERIFY2(home->messages[0].contains(QDir::toNativeSeparators(textsFile())),
                 qPrintable(home->messages[0]));
        QVERIFY2(home->messages[0].endsWith(told), qPrintable(home->messages[0]));
    }

    void closingTheWindowDestroysIt()
    {
        helper* w = openHelp();
        w->close();
        // The window is deleted through a posted event, and no event loop runs between these
        // lines, so the event is delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closing differs from losing the focus, where the pointer keeps the hidden window.
        QVERIFY(!m->helpWindow);
        QVERIFY(openHelp()->isVisible());
    }
};

// Supplies main() with the application object the widgets need. The moc file is included below
// because a class with Q_OBJECT defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TestHelper)
#include "tst_helper.moc"
