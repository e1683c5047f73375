// The windows at every text size: where each control stands, how the choice form keeps the
// size the teacher gave it and shows its buttons, the windows that open maximised, the status
// bar's long messages and the list of things to check beside the text.
#include "app/form1.h"
#include "app/frmsplash.h"
#include "app/rfmodule.h"
#include "app/textsize.h"
#include "check/checkpanel.h"
#include "check/findingswindow.h"
#include "compose/rf4.h"
#include "compose/rf5.h"
#include "compose/rowmarks.h"
#include "core/expansion.h"
#include "driving.h"
#include "editors/rf3.h"
#include "editors/rf6.h"
#include "mainwindow.h"
#include "settings/rf2.h"
#include "testhome.h"
#include "toolkit/statusbar.h"
#include "toolkit/toolkit.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

namespace {

// Where the toolkit puts a control placed at `twips` at text size `by`.
QRect at(const QRect& twips, double by)
{
    // Rounds twice, because places are whole pixels (15 twips each) before they are scaled. The
    // far edges are scaled and the near ones taken off, so that controls which touch at 100 %
    // still touch. A control 5 pixels in and 5 wide at 1.5 has its left at 8 (7.5 rounded) and its
    // right at 15, so it is 7 wide; scaling the width by itself would give 8 and overlap a
    // neighbour that starts at 15.
    const auto px = [](int t) { return qRound(t / 15.0); };
    const int left = qRound(px(twips.left()) * by), top = qRound(px(twips.top()) * by);
    return QRect(left, top, qRound((px(twips.left()) + px(twips.width())) * by) - left,
                 qRound((px(twips.top()) + px(twips.height())) * by) - top);
}

} // namespace

// QtTest runs init() and cleanup() around each test, and around each row of a test with a _data()
// partner, so no test inherits the files or the text size of the one before.
class TestTextSize : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void everyWindowAtItsTextSize_data();
    void everyWindowAtItsTextSize();
    void theChoiceFormKeepsTheSizeTheTeacherGaveIt();
    void moreHeightShowsCancelAndEscapeCancels();
    void theMarksStayInsideTheChoiceForm();
    void anEditorRestoredFromMaximisedIsUsable();
    void aLongStatusMessageLosesTheMiddleOfItsPath();
    void theListOfThingsToCheckStandsBesideTheText();
    void theTextSizeIsKept();
    void aLargerSizeIsOfferedOnALargeScreen_data();
    void aLargerSizeIsOfferedOnALargeScreen();

private:
    // Declared before m, so that if the object goes without cleanup() the program is still
    // destroyed first and its home after it.
    std::unique_ptr<TestHome> home;
    std::unique_ptr<RFMODULE> m;
    // "review last reference", then "ok - proceed with reference".
    void beginReference();
};

void TestTextSize::initTestCase()
{
    // A skip in initTestCase() passes over all the tests of the class, not just one.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    if (screen.width() < 1920)
        QSKIP("the tests want a screen of 1920 by 1080 pixels (tests/app/largescreen.json)");
}

void TestTextSize::init()
{
    home = std::make_unique<TestHome>();
    home->installSuppliedData();
}

void TestTextSize::cleanup()
{
    // The program goes before the home it was started from. The text size is held outside both and
    // outlives them, so it is put back by hand; otherwise a test at 200 % would hand that size to
    // the next.
    m.reset();
    home.reset();
    toolkit::setTextSize(1.0);
}

void TestTextSize::beginReference()
{
    activate(m->form1.get());
    m->form1->lastref->trigger();
    click(m->form4->Command1);
    // A QVERIFY that fails returns from this helper, not from the test that called it, which runs
    // on.
    QVERIFY(m->form5->isVisible());
}

void TestTextSize::everyWindowAtItsTextSize_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place"); // in twips, as the form gives it
    QTest::addColumn<double>("points");
    // Places and point sizes are those at 100 %, so one list serves every size; the test scales
    // them itself.
    const struct {
        const char* window;
        const char* control;
        QRect place;
        double points;
    } controls[] = {
        {"Form1", "Text1", {150, 120, 11000, 5700}, 8.25},
        {"Form1", "Command6", {120, 5760, 5415, 510}, 11.25},
        {"rf2", "Command1", {840, 3720, 1455, 375}, 8.25},
        {"rf4", "Text1(5)", {2040, 3480, 2295, 360}, 9.75},
        {"rf5", "Text1(3)", {3840, 3240, 6735, 615}, 6.75},
        {"rf5", "Command2", {7560, 7680, 1335, 375}, 8.25},
        // The editors and the splash window open maximised, and grow no further.
        {"rf3", "Command1", {480, 6240, 1935, 375}, 8.25},
        {"rf6", "Command1", {1200, 5640, 4575, 495}, 8.25},
        {"frmsplash", "Label1", {2040, 960, 7215, 1815}, 72},
    };
    // Nine controls at two sizes make 18 rows, with names such as "Form1 Text1 at 150".
    for (const double size : {1.0, 1.5}) {
        for (const auto& c : controls) {
            QTest::addRow("%s %s at %g", c.window, c.control, size * 100)
                << size << QString::fromLatin1(c.window) << QString::fromLatin1(c.control)
                << c.place << c.points;
        }
    }
}

void TestTextSize::everyWindowAtItsTextSize()
{
    QFETCH(double, size);
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, place);
    QFETCH(double, points);
    toolkit::setTextSize(size);
    m = home->startProgram();
    // Made by the test from *m, unlike the other windows. Being local, it is gone before cleanup()
    // resets m, even when a check below returns early.
    std::unique_ptr<frmsplash> splash;
    QWidget* top = nullptr;
    if (window == u"frmsplash") {
        splash = std::make_unique<frmsplash>(*m);
        splash->showMaximized();
        top = splash.get();
    } else {
        // Finds the form by its object name. A name in the data that matches no form leaves top
        // null, and the QVERIFY after the loop stops the test before it is used.
        for (QWidget* w :
             std::initializer_list<QWidget*>{m->form1.get(), m->form2.get(), m->form3.get(),
                                             m->form4.get(), m->form5.get(), m->form6.get()})
            if (w->objectName() == window)
                top = w;
        QVERIFY(top);
        if (window == u"rf3" || window == u"rf6")
            top->showMaximized();
        else
            top->show();
    }
    QVERIFY(QTest::qWaitForWindowExposed(top));
    auto* w = top->findChild<QWidget*>(control);
    QVERIFY(w);
    // For rf4's Text1(5) at 1.5: 2040, 3480 twips is 136, 232 pixels, so the box must stand at
    // 204, 348 and measure 230 by 36, in type of 14.625 points.
    QCOMPARE(w->geometry(), at(place, size));
    QCOMPARE(w->font().pointSizeF(), points * size);
}

void TestTextSize::theChoiceFormKeepsTheSizeTheTeacherGaveIt()
{
    m = home->startProgram();
    // With two sentences the form comes back once, for "next sentence", and is put away after the
    // second.
    m->SentenceCount = 2;
    beginReference();
    rf5& choice = *m->form5;
    choice.showMaximized();
    QTRY_VERIFY(choice.isMaximized());
    // Read while the form is maximised, so the comparison after "next sentence" tells whether the
    // text comes back at the size it had grown to.
    const QFont grown = choice.Text1[0]->font();
    click(choice.Text1[0]);
    QVERIFY(choice.isMinimized());
    click(command6(*m->form1)); // "next sentence"
    QVERIFY(!choice.isMinimized());
    QVERIFY(choice.isMaximized());
    QCOMPARE(choice.Text1[0]->font(), grown);

    // And for the next reference.
    click(choice.Text1[0]);
    click(command6(*m->form1)); // "completed and OK"
    QVERIFY(choice.isHidden());
    click(command1(*m->form1)); // "ok"
    beginReference();
    QVERIFY(choice.isMaximized());
}

void TestTextSize::moreHeightShowsCancelAndEscapeCancels()
{
    m = home->startProgram();
    beginReference();
    rf5& choice = *m->form5;
    activate(&choice);
    // That is 504, 512 and 89 by 25 pixels. The form as it opens does not hold all of it, which
    // the check on its rectangle makes sure of before the resize.
    const QRect cancel = at({7560, 7680, 1335, 375}, 1);
    QCOMPARE(choice.Command2->geometry(), cancel);
    QVERIFY(!choice.rect().contains(cancel));
    // Wide enough for "print screen", which stands beyond its own width, and half as tall again.
    choice.resize(at({0, 0, 11175, 0}, 1).width(), choice.height() * 3 / 2);
    // Tried repeatedly, as the window system may carry out a resize some time after resize()
    // returns.
    QTRY_VERIFY(choice.rect().contains(choice.Command2->geometry()));
    QCOMPARE(choice.Command2->geometry(), cancel); // nothing grows: only the height is more
    QVERIFY(choice.rect().contains(choice.Command1->geometry()));

    QTest::keyClick(&choice, Qt::Key_Escape);
    QVERIFY(choice.isHidden());
    QVERIFY(m->form4->isVisible());
}

void TestTextSize::theMarksStayInsideTheChoiceForm()
{
    toolkit::setTextSize(2.0);
    m = home->startProgram();
    beginReference();
    rf5& choice = *m->form5;
    // The first round takes the form as it opened, the second maximises it; the marks must fit in
    // both.
    for (const bool maximised : {false, true}) {
        if (maximised)
            choice.showMaximized();
        QTRY_COMPARE(choice.isMaximized(), maximised);
        // geometry() counts from the parent's corner, so comparing it with the form's rect() is
        // right for direct children of the form.
        for (QWidget* marks : choice.rowMarks)
            QVERIFY2(choice.rect().contains(marks->geometry()), qPrintable(marks->objectName()));
    }
}

void TestTextSize::anEditorRestoredFromMaximisedIsUsable()
{
    toolkit::setTextSize(1.5);
    m = home->startProgram();
    for (QWidget* editor : std::initializer_list<QWidget*>{m->form3.get(), m->form6.get()}) {
        editor->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        editor->showNormal();
        QTRY_VERIFY(!editor->isMaximized());
        for (auto* button : editor->findChildren<QPushButton*>()) {
            // Buttons the editor itself keeps hidden are passed over. isVisibleTo() asks about the
            // button's own state within the editor, whether or not the editor is on the screen.
            if (button->isVisibleTo(editor))
                QVERIFY2(editor->rect().contains(button->geometry()),
                         qPrintable(editor->objectName() + u' ' + button->objectName()));
        }
    }
}

void TestTextSize::aLongStatusMessageLosesTheMiddleOfItsPath()
{
    m = home->startProgram();
    Form1& main = *m->form1;
    activate(&main);
    auto* bar = qobject_cast<toolkit::StatusBar*>(main.statusBar());
    QVERIFY(bar);
    // The path has 141 characters (35, then 8 times 12, then 10) and the whole message 186, too
    // many for the bar to show.
    const QString file = QStringLiteral("/home/teacher/Documents/references/") +
                         QStringLiteral("year eleven/").repeated(8) + QStringLiteral("rfcoan.doc");
    const QString message = QStringLiteral("The reference for Ann Cole has been saved to ") + file;
    bar->showMessage(message);
    // What is drawn and what is kept differ: the shortened text has to fit the bar, while
    // currentMessage(), the tooltip and the accessible name go on giving the whole message.
    const QString shown = bar->shownMessage();
    QVERIFY(shown.startsWith(QStringLiteral("The reference for Ann Cole has been saved to /")));
    QVERIFY(shown.endsWith(QStringLiteral("rfcoan.doc")));
    QVERIFY(shown.contains(u'…'));
    QVERIFY(QFontMetrics(bar->font()).horizontalAdvance(shown) < bar->width());
    QCOMPARE(bar->currentMessage(), message);
    QCOMPARE(bar->toolTip(), message);
    QCOMPARE(bar->accessibleName(), message);

    // A message that fits is shown as it is, with nothing left over from the shortened one.
    bar->showMessage(QStringLiteral("Saved."));
    QCOMPARE(bar->shownMessage(), QStringLiteral("Saved."));
}

void TestTextSize::theListOfThingsToCheckStandsBesideTheText()
{
    m = home->startProgram();
    Form1& main = *m->form1;
    activate(&main);
    // The girl's words go in from index 1 on, leaving index 0 alone. They let "his" count as a
    // finding although no reference has been begun.
    const auto& girl = expansion::genderWords(expansion::Gender::Female);
    std::copy(girl.begin(), girl.end(), m->GenderWords.begin() + 1);
    text1(main)->show();
    text1(main)->setPlainText(QStringLiteral("Ann did his best."));
    main.checkPanel->check();
    click(main.checkPanel->findings);
    FindingsWindow* list = main.checkPanel->window;
    QVERIFY(list && list->isVisible());
    // Both rectangles are in screen coordinates. frameGeometry() takes in the title bar and
    // borders, so these too must keep off the text and stay on the screen.
    const QRect text(text1(main)->mapToGlobal(QPoint(0, 0)), text1(main)->size());
    QVERIFY(!list->frameGeometry().intersects(text));
    QVERIFY(main.screen()->availableGeometry().contains(list->frameGeometry()));
}

void TestTextSize::theTextSizeIsKept()
{
    m = home->startProgram();
    const QString kept = home->path() + QStringLiteral("/.config/talv/talvview.csv");
    QAction* size = m->form1->findChild<QAction*>(QStringLiteral("textsize150"));
    QVERIFY(size);
    size->trigger();
    QCOMPARE(toolkit::textSize(), 1.5);
    QVERIFY(size->isChecked());
    // The choice is on disk as soon as the menu item is triggered, as a percentage, in a file its
    // owner alone can read and write.
    QCOMPARE(fileBytes(kept), QByteArray("setting,value\r\ntext size,150\r\n"));
    QCOMPARE(fileMode(kept), QStringLiteral("0600"));
    // The form at its own size takes its own size at 150 %.
    QCOMPARE(m->form4->size(), QSize(qRound(632 * 1.5), qRound(453 * 1.5)));

    // Acts as a new start: with the size in memory back at 100 %, the 1.5 expected next has to
    // come from the kept file.
    toolkit::setTextSize(1.0);
    TextSize::takeKept();
    QCOMPARE(toolkit::textSize(), 1.5);

    // Kept, it is not offered again.
    QStringList asked;
    m->choose = [&asked](const QString& question, const QStringList&, int) {
        asked.append(question);
        return 0;
    };
    // A screen of this size is offered 200 % in the table below, so it is the kept size that holds
    // the question back.
    m->form1->textSize->offer(QSize(2560, 1400), QSize(745, 545));
    QCOMPARE(asked, QStringList());
}

void TestTextSize::aLargerSizeIsOfferedOnALargeScreen_data()
{
    QTest::addColumn<QSize>("screen"); // its available area
    QTest::addColumn<int>("offered");
    // One pixel short of the width in the 1600 rows, with height to spare: the width by itself
    // rules the offer out.
    QTest::newRow("narrower than 1600") << QSize(1599, 1200) << 0;
    // At 200 % the choice form would be 1490 by 1090 pixels, higher than the 1040 there are; at
    // 150 % it needs about 1118 by 818.
    QTest::newRow("1920 by 1080: 200 % would not fit") << QSize(1920, 1040) << 150;
    QTest::newRow("2560 by 1440") << QSize(2560, 1400) << 200;
    QTest::newRow("1600 by 900") << QSize(1600, 860) << 125;
    // At 125 % the choice form is about 681 pixels high, less than 700, and still nothing is
    // offered: the screen must have room for more than the bare form.
    QTest::newRow("wide but low") << QSize(1600, 700) << 0;
}

void TestTextSize::aLargerSizeIsOfferedOnALargeScreen()
{
    QFETCH(QSize, screen);
    QFETCH(int, offered);
    const QSize choiceForm(745, 545); // 11175 by 8175 twips
    QCOMPARE(TextSize::offeredFor(screen, choiceForm), offered);

    m = home->startProgram();
    QStringList asked;
    // Stands in for the question box. It notes the question with its answers and returns 0, the
    // first answer, which is "Use ... %".
    m->choose = [&asked](const QString& question, const QStringList& answers, int) {
        asked.append(question + u' ' + answers.join(u'|'));
        return 0;
    };
    m->form1->textSize->offer(screen, choiceForm);
    if (offered == 0) {
        QCOMPARE(asked, QStringList());
        return;
    }
    // A list of one entry also shows that the question is put once. arg() fills both places marked
    // %1 with the same number and leaves the lone percent signs alone.
    QCOMPARE(asked, QStringList{
                        QStringLiteral(
                            "This screen has room for larger text. Show TALV's windows at %1 %? "
                            "\"edit\" -> \"text size\" changes it at any time. Use %1 %|Keep 100 %")
                            .arg(offered)});
    // Accepting the offer takes effect at once. The factor is compared as a whole percentage, 1.25
    // as 125.
    QCOMPARE(qRound(toolkit::textSize() * 100), offered);
}

// The class is declared in a .cpp file, so the code moc makes for Q_OBJECT has to be included
// here; without it the program does not link.
QTEST_MAIN(TestTextSize)
#include "tst_textsize.moc"
