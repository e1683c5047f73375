#include "check/checkpanel.h"
#include "check/findingswindow.h"
#include "composefixture.h"
#include "editors/rf3.h"
#include "installedtool.h"
#include "spelling/speller.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTextBlock>

// Spelling as the teacher meets it: in the main window's reference text and in the sentence
// text editor's wording box, with the box's context menu.
class TestSpellCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void misspeltWordsAreUnderlinedAndNothingElseChanges_data();
    void misspeltWordsAreUnderlinedAndNothingElseChanges();
    void mendedFromTheContextMenu_data();
    void mendedFromTheContextMenu();
    void withoutADictionarySpellingIsOff();
    void everyEditShowsWhatAFullCheckShows_data();
    void everyEditShowsWhatAFullCheckShows();

private:
    ComposeFixture f;
    // A reference of one sentence for Thandiwe Okonkwo, completed, the cursor at its end.
    void completeReference();
    // The wording of type 1, variant 1 opened in the sentence text editor.
    void openWording();
    QString savedAs() const { return f.savePath() + QStringLiteral("rfokwe.doc"); }
    QString listFile() const { return f.home->dataFolder() + QStringLiteral("talvwords.txt"); }
};

namespace {

// The words of the box that are underlined as misspelt.
QStringList underlined(const QPlainTextEdit* box)
{
    QStringList words;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
        for (const QTextLayout::FormatRange& range : b.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words.append(b.text().mid(range.start, range.length));
        }
    }
    return words;
}

// The words of the box that a check of each paragraph afresh finds misspelt.
QStringList misspeltAfresh(const QPlainTextEdit* box, Speller& speller)
{
    QStringList words;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
        for (const spelling::Word& w : speller.misspellings(b.text()))
            words.append(b.text().mid(w.start, w.length));
    }
    return words;
}

// What the status bar tells of the reference: its length, the count of things to check and
// the list of them.
QStringList toldOf(const CheckPanel& panel)
{
    return QStringList{panel.length->text(), panel.findings->text()} +
           itemTexts(panel.window->list);
}

// One step of an edit, as the teacher makes it: "@before|after" puts the cursor between the
// two where the text first holds them, and "@a|b|c" selects b; "<Backspace>", "<Delete>",
// "<Return>", "<Undo>" and "<Redo>" are those keys; "<Paste>" pastes the text after it; any
// other step is typed.
void edit(QPlainTextEdit* box, const QString& step)
{
    if (step.startsWith(u'@')) {
        const QStringList parts = step.mid(1).split(u'|');
        const qsizetype at = box->toPlainText().indexOf(parts.join(QString()));
        QVERIFY2(at >= 0, qPrintable(step));
        QTextCursor cursor(box->document());
        cursor.setPosition(int(at + parts[0].size()));
        if (parts.size() == 3)
            cursor.setPosition(int(at + parts[0].size() + parts[1].size()),
                               QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    } else if (step.startsWith(QStringLiteral("<Paste>"))) {
        QApplication::clipboard()->setText(step.mid(7));
        QTest::keySequence(box, QKeySequence::Paste);
    } else if (step == u"<Undo>" || step == u"<Redo>") {
        QTest::keySequence(box, step == u"<Undo>" ? QKeySequence::Undo : QKeySequence::Redo);
    } else if (step == u"<Backspace>" || step == u"<Delete>" || step == u"<Return>") {
        QTest::keyClick(box, step == u"<Backspace>" ? Qt::Key_Backspace
                             : step == u"<Delete>"  ? Qt::Key_Delete
                                                    : Qt::Key_Return);
    } else {
        type(box, step);
    }
}

QStringList captions(const QList<QAction*>& actions)
{
    QStringList texts;
    for (const QAction* a : actions)
        texts.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

} // namespace

void TestSpellCheck::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    REQUIRE_INSTALLED(Speller::dictionary().endsWith(u"/en_GB"),
                      "The British English dictionary (Debian package hunspell-en-gb)");
}

void TestSpellCheck::init()
{
    f.start(1, {{QStringLiteral("|15 |16 was a student at |01. ~")}});
}

void TestSpellCheck::cleanup()
{
    f.m.reset();
    f.home.reset();
}

void TestSpellCheck::completeReference()
{
    activate(&f.main());
    f.main().newref->trigger();
    activate(&f.prep());
    click(f.prep().Text1[5]);
    type(f.prep().Text1[5], QStringLiteral("thandiwe"));
    QTest::keyClick(f.prep().Text1[5], Qt::Key_Tab);
    type(f.prep().Text1[6], QStringLiteral("okonkwo"));
    QTest::keyClick(f.prep().Text1[6], Qt::Key_Tab);
    click(f.prep().Command1);
    click(f.choice().Text1[0]);
    click(command6(f.main()));
    QCOMPARE(f.m->ReferenceFileName, savedAs());
    QCOMPARE(text1(f.main())->toPlainText(),
             QStringLiteral("Thandiwe Okonkwo was a student at St Mary's College. "));
    activate(&f.main());
    click(text1(f.main()));
    QTest::keyClick(text1(f.main()), Qt::Key_End, Qt::ControlModifier);
}

void TestSpellCheck::openWording()
{
    f.main().chrefsen->trigger();
    activate(f.m->form3.get());
    clickRow(f.m->form3->List1, 0);
    clickRow(f.m->form3->List2, 0);
    QPlainTextEdit* box = f.m->form3->Text4;
    QVERIFY(box->isVisible());
    click(box);
    retype(box, QString());
}

void TestSpellCheck::misspeltWordsAreUnderlinedAndNothingElseChanges_data()
{
    QTest::addColumn<bool>("wording"); // else the reference text
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("misspelt");
    QTest::newRow("reference text")
        << false << "She recieved the prize for acheivement.\nOkonkwo's work is admirable."
        << QStringList{"recieved", "acheivement"};
    QTest::newRow("wording") << true << "|15 recieved |20's prize.\n|07 teh best ~"
                             << QStringList{"recieved", "teh"};
}

void TestSpellCheck::misspeltWordsAreUnderlinedAndNothingElseChanges()
{
    QFETCH(bool, wording);
    QFETCH(QString, typed);
    QFETCH(QStringList, misspelt);
    if (wording)
        openWording();
    else
        completeReference();
    QPlainTextEdit* box = wording ? f.m->form3->Text4 : text1(f.main());
    const QString before = box->toPlainText();
    for (const QChar c : typed) {
        if (c == u'\n')
            QTest::keyClick(box, Qt::Key_Return);
        else
            type(box, QString(c));
    }
    QCOMPARE(underlined(box), misspelt);
    const QString text = box->toPlainText();
    QCOMPARE(text, before + typed);

    // Marking again, as a word accepted elsewhere makes it, touches neither the text nor the
    // teacher's undo.
    QSignalSpy changed(box, &QPlainTextEdit::textChanged);
    const int undoSteps = box->document()->availableUndoSteps();
    f.m->speller->ignore(QStringLiteral("unrelated"));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(box->document()->availableUndoSteps(), undoSteps);
    QCOMPARE(box->toPlainText(), text);
    QCOMPARE(underlined(box), misspelt);

    // What is stored is what was typed.
    const QString stored = QString(text).replace(u'\n', QStringLiteral("\r\n"));
    if (wording) {
        click(f.m->form3->Command1);
        QCOMPARE(fileBytes(f.bankFile()).mid(0, 5500).mid(500, 500),
                 padded(stored, stored).toLatin1());
    } else {
        click(command1(f.main()));
        QCOMPARE(fileBytes(savedAs()), stored.toUtf8() + "\r\n");
    }
}

void TestSpellCheck::mendedFromTheContextMenu_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("mended");
    QTest::addColumn<QByteArray>("personalWords");
    QTest::newRow("a suggestion, by the mouse") << "She recieved" << false << "received"
                                                << "She received" << QByteArray();
    QTest::newRow("a suggestion, by the keyboard") << "She recieved" << true << "received"
                                                   << "She received" << QByteArray();
    QTest::newRow("ignore") << "She recieved" << false << "ignore"
                            << "She recieved" << QByteArray();
    QTest::newRow("add to dictionary") << "Mrs Ndlovu" << true << "add to dictionary"
                                       << "Mrs Ndlovu" << QByteArray("Ndlovu\n");
}

void TestSpellCheck::mendedFromTheContextMenu()
{
    QFETCH(QString, typed);
    QFETCH(bool, byKeyboard);
    QFETCH(QString, chosen);
    QFETCH(QString, mended);
    QFETCH(QByteArray, personalWords);
    completeReference();
    QPlainTextEdit* box = text1(f.main());
    const QString start = box->toPlainText();
    type(box, typed);
    const QString word = underlined(box).value(0);
    QVERIFY(!word.isEmpty());

    // The menu is opened on the misspelt word: by the mouse on it, or by the keyboard with
    // the cursor inside it (as the menu key does).
    QTextCursor inWord(box->document());
    inWord.setPosition(start.size() + typed.indexOf(word) + 2);
    if (byKeyboard) {
        box->setTextCursor(inWord);
        // The keyboard's menu goes to the widget with the focus.
        QCOMPARE(QApplication::focusWidget(), box);
        QContextMenuEvent request(QContextMenuEvent::Keyboard, box->cursorRect().center(),
                                  box->mapToGlobal(box->cursorRect().center()));
        QApplication::sendEvent(box, &request);
    } else {
        const QPoint at = box->cursorRect(inWord).center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
        QApplication::sendEvent(box->viewport(), &request);
    }
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    const QStringList items = captions(menu->actions());
    const qsizetype ignoreAt = items.indexOf(u"ignore");
    QVERIFY2(ignoreAt > 0, qPrintable(items.join(u'|')));
    QVERIFY2(items.mid(ignoreAt, 3) == (QStringList{"ignore", "add to dictionary", "-"}),
             qPrintable(items.join(u'|')));
    // The box's own items follow.
    QVERIFY(items.size() > ignoreAt + 3);
    QVERIFY2(items.contains(chosen), qPrintable(items.join(u'|')));
    QAction* action = menu->actions().at(items.indexOf(chosen));
    menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());

    QCOMPARE(box->toPlainText(), start + mended);
    QCOMPARE(underlined(box), QStringList());
    QCOMPARE(fileBytes(listFile()), personalWords);
    click(command1(f.main()));
    QCOMPARE(fileBytes(savedAs()), (start + mended).toUtf8() + "\r\n");
}

void TestSpellCheck::withoutADictionarySpellingIsOff()
{
#ifdef Q_OS_WIN
    QSKIP("Windows takes dictionaries from the program's folder, not from XDG_DATA_DIRS");
#endif
    // Only a folder without dictionaries is searched, with the tests' own home.
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(f.home->path()));
    const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_DIRS", dataDirs); });
    f.m = f.home->startProgram();
    QStatusBar* bar = f.main().statusBar();
    QCOMPARE(bar->currentMessage(),
             QStringLiteral("Spelling is off: no Hunspell dictionary is installed (the package "
                            "hunspell-en-gb holds the British English one)."));
    QSignalSpy said(bar, &QStatusBar::messageChanged);
    completeReference();
    type(text1(f.main()), QStringLiteral("She recieved"));
    QCOMPARE(underlined(text1(f.main())), QStringList());
    QCOMPARE(said.size(), 0);
    QVERIFY(f.home->messages.isEmpty());
}

void TestSpellCheck::everyEditShowsWhatAFullCheckShows_data()
{
    QTest::addColumn<QStringList>("steps"); // after the sentences below are pasted
    QTest::newRow("a misspelt word split and joined again")
        << QStringList{"@rec|ieved", " ", "<Backspace>"};
    QTest::newRow("two sentences joined, and split again")
        << QStringList{"@prize. |Teh", "<Backspace>", "<Backspace>", ". "};
    QTest::newRow("sentences pasted into the middle")
        << QStringList{"@his songs.| She", "<Paste> Acheive more. She recieved the prize."};
    QTest::newRow("a selection across sentences deleted, undone and redone")
        << QStringList{"@She rec|ieved the prize. Teh choir sa|ng", "<Delete>", "<Undo>", "<Redo>"};
    QTest::newRow("a paragraph split and joined again")
        << QStringList{"@choir| sang", "<Return>", "<Backspace>"};
    QTest::newRow("typed over a selection") << QStringList{"@|The the| end", "A fine"};
}

// Each key checks again only the sentences it touched; what the teacher sees is what a check
// of the whole text gives.
void TestSpellCheck::everyEditShowsWhatAFullCheckShows()
{
    QFETCH(QStringList, steps);
    completeReference();
    QPlainTextEdit* box = text1(f.main());
    CheckPanel& panel = *f.main().checkPanel;
    click(panel.findings);
    QTRY_VERIFY(panel.window && panel.window->isVisible());
    edit(box, QStringLiteral("<Paste>She recieved the prize. Teh choir sang his songs. She "
                             "recieved the prize. The the end ~"));
    for (const QString& step : QStringList{QString()} + steps) {
        if (!step.isEmpty())
            edit(box, step);
        QCOMPARE(underlined(box), misspeltAfresh(box, *f.m->speller));

        // The same text, checked in a box of its own from nothing.
        QPlainTextEdit fresh;
        QStatusBar bar;
        auto* afresh = new CheckPanel(*f.m, fresh, bar);
        afresh->lengthProblem = panel.lengthProblem;
        fresh.setPlainText(box->toPlainText());
        afresh->check();
        afresh->findings->click();
        QCOMPARE(toldOf(panel), toldOf(*afresh));
        activate(&f.main());
    }
}

QTEST_MAIN(TestSpellCheck)
#include "tst_spellcheck.moc"
