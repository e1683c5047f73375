// The names editor: what the teacher sees and what lands in the names file.
#include "editorfixture.h"

#include "app/form1.h"
#include "core/cp1252.h"
#include "editors/rf3.h"
#include "editors/rf6.h"
#include "faildevice.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Drives the names editor through its widgets and compares the names file, byte for byte, and the
// names held in memory with what the steps should have changed. A typical test builds an
// EditorFixture, which holds the running program and the file's bytes from before the test, opens
// the window from the main form, picks a type in List1 and perhaps a variant in List2, edits the
// box that appears and saves. The last click decides which box shows and which line the next save
// rewrites, so the order of clicks matters. List rows count from 0, types and variants from 1.
class TestRf6 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensAsLaidOut();
    void typeNameSaveRewritesItsLine();
    void variantNameSaveRewritesItsLine();
    void numbersReadBack_data();
    void numbersReadBack();
    void saveWithoutChoiceChangesNoName_data();
    void saveWithoutChoiceChangesNoName();
    void typeClickDropsTheEarlierVariant();
    void failedSaveKeepsEverything_data();
    void failedSaveKeepsEverything();
    void savesTheSentenceEditorsNames();
    void namesFileKeepsItsEncoding_data();
    void namesFileKeepsItsEncoding();
    void leavingKeepsTheLists_data();
    void leavingKeepsTheLists();
    void keyboardChoosesAndSaves();
};

namespace {

// Goes through the main form's own handler, as a teacher would. The window belongs to the program
// and is not made anew per call, so a second call shows the same one with its state. After a
// restart of the program the reference must be fetched again.
rf6& openNamesEditor(RFMODULE& m)
{
    m.form1->altsen_Click();
    return *m.form6;
}

} // namespace

// Looks at the window before any click: List2 is empty because variants are listed for a chosen
// type, and both name boxes are hidden until there is a name to put in them.
void TestRf6::opensAsLaidOut()
{
    EditorFixture f;
    rf6& w = openNamesEditor(*f.m);
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("altering  sentence types"));
    QVERIFY(w.windowState() & Qt::WindowMaximized);
    QCOMPARE(w.Command1->text(), QStringLiteral("save alterations  and stay on this screen"));
    QCOMPARE(w.Command2->text(), QStringLiteral(" return to main screen - save alterations first"));
    QCOMPARE(w.Label1->text(),
             QStringLiteral("type alterations in the box below and save after each change"));
    // The last argument follows the width of the gap between name and number: 4 for a freshly
    // filled list, 6 for List2 after a variant name has been saved.
    QCOMPARE(itemTexts(w.List1),
             numbered([](int t) { return QStringLiteral("type %1").arg(t); }, 4));
    QCOMPARE(w.List2->count(), 0);
    QVERIFY(w.List2->isVisible());
    QVERIFY(w.Command1->isVisible());
    QVERIFY(w.Command2->isVisible());
    QVERIFY(!w.Text1->isVisible());
    QVERIFY(!w.Text2->isVisible());
    QCOMPARE(w.Text1->text(), QStringLiteral("Text1"));
    QCOMPARE(w.Text2->text(), QStringLiteral("Text2"));
    // findChild goes by object name, so this fails if the box loses its name even when the member
    // still points to it.
    QCOMPARE(w.findChild<QWidget*>(QStringLiteral("Text2")), w.Text2);
    QCOMPARE(w.Text2->accessibleName(), QStringLiteral("variant name"));
}

// Follows one type name through a save: the file, the array in memory and the row in List1 must
// all take the new name, while the window stays open on the same box.
void TestRf6::typeNameSaveRewritesItsLine()
{
    EditorFixture f;
    rf6& w = openNamesEditor(*f.m);
    clickRow(w.List1, 1);
    QVERIFY(w.Text1->isVisible());
    QCOMPARE(w.Text1->text(), QStringLiteral("type 2"));
    QCOMPARE(itemTexts(w.List2),
             numbered([](int v) { return QStringLiteral("variant 2.%1").arg(v); }, 4));

    // The comma makes the file's line need quotes. Written bare, the name would read as two
    // fields, "Senior" and " years".
    retype(w.Text1, QStringLiteral("Senior, years"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);

    const QByteArray written = fileBytes(f.namesFile());
    QCOMPARE(written, withLine(f.namesBefore, namesLine(2), "\"Senior, years\""));
    QCOMPARE(fileLines(written).size(), 125);
    QCOMPARE(f.m->TypeNames[2], QStringLiteral("Senior, years"));
    QCOMPARE(w.List1->item(1)->text(), QStringLiteral("Senior, years     2"));
    QVERIFY(w.isVisible());
    QVERIFY(w.Text1->isVisible());
    QCOMPARE(f.home.messages, QStringList());
}

// A click in List2 swaps the type box for the variant box and aims the next save at that variant.
// That aim lasts for one successful save, which the second half of the test shows.
void TestRf6::variantNameSaveRewritesItsLine()
{
    EditorFixture f;
    rf6& w = openNamesEditor(*f.m);
    clickRow(w.List1, 1);
    clickRow(w.List2, 2);
    QVERIFY(w.Text2->isVisible());
    QVERIFY(!w.Text1->isVisible());
    QCOMPARE(w.Text2->text(), QStringLiteral("variant 2.3"));

    // The two blanks at the end are part of the name. The file keeps them by quoting the line, and
    // memory must hold them too.
    retype(w.Text2, QStringLiteral("Warm  "));
    QTest::mouseClick(w.Command1, Qt::LeftButton);

    const QByteArray afterVariant = withLine(f.namesBefore, namesLine(2, 3), "\"Warm  \"");
    QCOMPARE(fileBytes(f.namesFile()), afterVariant);
    QCOMPARE(f.m->VariantNames[2][3], QStringLiteral("Warm  "));
    QCOMPARE(f.m->TypeNames[2], QStringLiteral("type 2"));
    // The rows are compared with the array itself, so the refilled list and memory must agree on
    // all ten variants; List1 is not refilled with the wider gap.
    QCOMPARE(itemTexts(w.List2), numbered([&](int v) { return f.m->VariantNames[2][v]; }, 6));
    QCOMPARE(itemTexts(w.List1),
             numbered([](int t) { return QStringLiteral("type %1").arg(t); }, 4));
    QVERIFY(w.Text2->isVisible());
    QVERIFY(!w.Text1->isVisible());

    // Without a new click in List2 the next save is a type-name save of the hidden box.
    retype(w.Text2, QStringLiteral("typed after the save"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // Text1 still holds "type 2", so this save writes the same name back and the file does not
    // change, whatever Text2 holds.
    QCOMPARE(fileBytes(f.namesFile()), afterVariant);
    // The box is hidden and cannot be typed into, so its text is set directly. Its arrival in the
    // file proves that the save took Text1 and not the visible box.
    w.Text1->setText(QStringLiteral("hidden type box"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(fileBytes(f.namesFile()), withLine(afterVariant, namesLine(2), "hidden type box"));
    QCOMPARE(f.m->VariantNames[2][3], QStringLiteral("Warm  "));
}

// Names that could spoil reading a number from the end of a row. With "Year 12" the row of type 3
// ends in both 12 and 3, and only the 3 is the type; an empty name leaves nothing but the number.
void TestRf6::numbersReadBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("ends in digits") << QStringLiteral("Year 12");
    QTest::newRow("digits only") << QStringLiteral("2024");
    QTest::newRow("trailing blanks") << QStringLiteral("x   ");
}

void TestRf6::numbersReadBack()
{
    QFETCH(QString, name);
    EditorFixture f;
    // Every type and every variant of type 1 has the same name; only the numbers differ.
    talvfiles::Names names;
    for (int t = 1; t <= 10; ++t) {
        names.TypeNames[t] = name;
        for (int v = 1; v <= 10; ++v)
            names.VariantNames[t][v] =
                t == 1 ? name : QStringLiteral("variant %1.%2").arg(t).arg(v);
    }
    // The names must be in the file before the program starts, because the lists are filled from
    // what it loads then.
    f.writeNames(names);
    f.m = f.home.startProgram();
    rf6& w = openNamesEditor(*f.m);

    // Variants of types 2 to 10 carry their type in their name, so List2 tells which number was
    // read: row 9 must give type 10, not 1 or 0. Type 1 is left for the second loop, as its
    // variants all look alike.
    for (int t = 10; t >= 2; --t) {
        clickRow(w.List1, t - 1);
        QCOMPARE(w.List2->item(0)->text(), QStringLiteral("variant %1.1     1").arg(t));
    }
    clickRow(w.List1, 0);
    for (int v = 1; v <= 10; ++v) {
        // Saved variant names leave six blanks in List2; the number still reads back.
        clickRow(w.List2, v - 1);
        retype(w.Text2, QStringLiteral("renamed %1").arg(v));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
    }
    // Had a number been misread, one variant's new name would have overwritten another's line.
    // namesLine counts from 1 and the list from 0, hence the - 1.
    const QByteArrayList lines = fileLines(fileBytes(f.namesFile()));
    for (int v = 1; v <= 10; ++v)
        QCOMPARE(lines[namesLine(1, v) - 1], QStringLiteral("renamed %1").arg(v).toLatin1());
    QCOMPARE(f.home.messages, QStringList());
}

void TestRf6::saveWithoutChoiceChangesNoName_data()
{
    QTest::addColumn<bool>("sentenceEditorFirst");
    QTest::newRow("nothing clicked anywhere") << false;
    QTest::newRow("numbers left by the sentence text editor") << true;
}

// Saving is allowed before anything is chosen, but the text in the two boxes must then go nowhere.
void TestRf6::saveWithoutChoiceChangesNoName()
{
    QFETCH(bool, sentenceEditorFirst);
    EditorFixture f;
    if (sentenceEditorFirst) {
        f.m->form1->chrefsen_Click();
        // Leaves type 3 and variant 2 chosen in the other editor. If the two windows shared those
        // numbers, the save below would rename type 3 or variant 3.2.
        clickRow(f.m->form3->List1, 2);
        clickRow(f.m->form3->List2, 1);
        f.m->form3->Command2->click();
    }
    rf6& w = openNamesEditor(*f.m);
    w.Text1->setText(QStringLiteral("must not be stored"));
    w.Text2->setText(QStringLiteral("must not be stored"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(fileBytes(f.namesFile()), f.namesBefore);
    QCOMPARE(f.m->TypeNames[3], QStringLiteral("type 3"));
    QCOMPARE(f.m->VariantNames[3][2], QStringLiteral("variant 3.2"));
    // Types start at 1, so a save that took "nothing chosen" as type 0 would put the text in this
    // slot, where the file comparison might not show it.
    QCOMPARE(f.m->TypeNames[0], QString());
}

// After variant 2.5, a click on type 4 must clear the variant number. If it lingered, the save
// would go to 4.5 or 2.5 instead of the type's line, so both are checked.
void TestRf6::typeClickDropsTheEarlierVariant()
{
    EditorFixture f;
    rf6& w = openNamesEditor(*f.m);
    clickRow(w.List1, 1);
    clickRow(w.List2, 4);
    clickRow(w.List1, 3);
    retype(w.Text1, QStringLiteral("fourth"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(fileBytes(f.namesFile()), withLine(f.namesBefore, namesLine(4), "fourth"));
    QCOMPARE(f.m->VariantNames[4][5], QStringLiteral("variant 4.5"));
    QCOMPARE(f.m->VariantNames[2][5], QStringLiteral("variant 2.5"));
}

void TestRf6::failedSaveKeepsEverything_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("typed");
    QTest::newRow("write stops part way")
        << QStringLiteral("failing write") << QStringLiteral("Kind");
    QTest::newRow("data folder gone") << QStringLiteral("no folder") << QStringLiteral("Kind");
}

// A save is all or nothing: when the file cannot be written, the old bytes, the old name in memory
// and the old rows stay, and only the box keeps what was typed.
void TestRf6::failedSaveKeepsEverything()
{
    QFETCH(QString, fault);
    QFETCH(QString, typed);
    EditorFixture f;
    rf6& w = openNamesEditor(*f.m);
    clickRow(w.List1, 1);
    clickRow(w.List2, 2);
    retype(w.Text2, typed);
    // Where the untouched file is to be found afterwards. In the "no folder" case it has moved
    // with its folder, while the message must still name the usual path.
    QString oldFile = f.namesFile();
    if (fault == QStringLiteral("failing write"))
        failNextWrite(f.namesFile());
    else if (fault == QStringLiteral("no folder"))
        oldFile = removeDataFolder(f.home) + QStringLiteral("talvnames.dat");

    // Command2 saves and then returns to the main screen, so a failed save must also stop the
    // window from closing.
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(f.home.messages.size(), 1);
    QVERIFY2(f.home.messages[0].contains(QDir::toNativeSeparators(f.namesFile())),
             qPrintable(f.home.messages[0]));
    QVERIFY2(f.home.messages[0].endsWith(
                 QStringLiteral(". The names are as they were; your change is still in its box.")),
             qPrintable(f.home.messages[0]));
    QCOMPARE(fileBytes(oldFile), f.namesBefore);
    QCOMPARE(f.m->VariantNames[2][3], QStringLiteral("variant 2.3"));
    QVERIFY(w.isVisible());
    QCOMPARE(w.Text2->text(), typed);
    QCOMPARE(itemTexts(w.List2),
             numbered([](int v) { return QStringLiteral("variant 2.%1").arg(v); }, 4));

    // Once the fault is gone, the same variant is saved without a new click.
    if (fault == QStringLiteral("failing write")) {
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        // The injected fault covers a single write, so this second try succeeds. It reaches
        // variant 2.3 because a failed save, unlike a successful one, keeps the chosen variant.
        QCOMPARE(fileBytes(f.namesFile()), withLine(f.namesBefore, namesLine(2, 3), "Kind"));
        QVERIFY(!w.isVisible());
    }
}

void TestRf6::namesFileKeepsItsEncoding_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("utf8"); // the whole file is rewritten in UTF-8
    QTest::newRow("name unchanged")
        << QStringLiteral("variant 2.3") << QByteArray("variant 2.3") << false;
    // The literal is split because a hex escape takes every hex digit that follows: in one piece,
    // the "e" after \xe9 would become part of the escape.
    QTest::newRow("é in Windows-1252") << QStringLiteral("Renée")
                                       << QByteArray("Ren\xe9"
                                                     "e")
                                       << false;
    QTest::newRow("Ł in UTF-8") << QStringLiteral("Łukasz") << QByteArray("Łukasz") << true;
    QTest::newRow("arrow in UTF-8")
        << QStringLiteral("Kind → warm") << QByteArray("Kind → warm") << true;
}

// A names file in Windows-1252 holding é stays byte for byte as it was unless a name needs
// more; then it is UTF-8 throughout, and both read back after a restart.
void TestRf6::namesFileKeepsItsEncoding()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, line);
    QFETCH(bool, utf8);
    EditorFixture f;
    // Puts a byte above ASCII on a line the test never edits, so that a change of encoding shows
    // there as well.
    const QByteArray before = withLine(f.namesBefore, namesLine(5, 5), "Chlo\xe9");
    writeBytes(f.namesFile(), before);
    f.m.reset();
    f.m = f.home.startProgram();
    rf6& w = openNamesEditor(*f.m);
    clickRow(w.List1, 1);
    clickRow(w.List2, 2);
    retype(w.Text2, typed);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // When UTF-8 is needed, the other lines change too: the é of variant 5.5 goes from the one
    // byte E9 to the two bytes C3 A9. Otherwise only the edited line may differ.
    const QByteArray rewritten = utf8 ? cp1252::decode(before).toUtf8() : before;
    QCOMPARE(fileBytes(f.namesFile()), withLine(rewritten, namesLine(2, 3), line));
    f.m.reset();
    f.m = f.home.startProgram();
    QCOMPARE(f.m->VariantNames[2][3], typed);
    QCOMPARE(f.m->VariantNames[5][5], QStringLiteral("Chloé"));
    QCOMPARE(f.home.messages, QStringList());
}

// Both editors work on the same names in memory. The sentence editor changes them there, and the
// next save in this window writes all names, its own and the other editor's.
void TestRf6::savesTheSentenceEditorsNames()
{
    EditorFixture f;
    rf3& editor = *f.m->form3;
    f.m->form1->chrefsen_Click();
    clickRow(editor.List1, 4);
    clickRow(editor.List2, 1);
    retype(editor.Text3, QStringLiteral("Fifth"));
    retype(editor.Text2, QStringLiteral("Second"));
    QTest::mouseClick(editor.Command1, Qt::LeftButton);
    QCOMPARE(fileBytes(f.namesFile()), f.namesBefore); // the sentence editor never writes it

    rf6& w = openNamesEditor(*f.m);
    // Nothing is chosen here, so neither box is stored, yet the file is still written from memory.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(fileBytes(f.namesFile()),
             withLine(withLine(f.namesBefore, namesLine(5), "Fifth"), namesLine(5, 2), "Second"));
    // This window's type list keeps the old name until one of its own type-name saves.
    QCOMPARE(w.List1->item(4)->text(), QStringLiteral("type 5     5"));
    // The row still shows the old name, but the click takes only the number from it and fetches
    // the name from memory.
    clickRow(w.List1, 4);
    QCOMPARE(w.Text1->text(), QStringLiteral("Fifth"));
    QCOMPARE(w.List2->item(1)->text(), QStringLiteral("Second     2"));
}

void TestRf6::leavingKeepsTheLists_data()
{
    QTest::addColumn<bool>("minimise");
    QTest::newRow("title bar") << false;
    QTest::newRow("minimised") << true;
}

// Neither closing nor minimising saves or discards anything: the typed text, the variant list and
// the chosen type are still there when the window is opened again.
void TestRf6::leavingKeepsTheLists()
{
    QFETCH(bool, minimise);
    EditorFixture f;
    rf6& w = openNamesEditor(*f.m);
    clickRow(w.List1, 6);
    retype(w.Text1, QStringLiteral("unsaved"));
    if (minimise) {
        w.showMinimized();
        QVERIFY(w.windowState() & Qt::WindowMinimized); // offscreen it stays visible
    } else {
        w.close();
        QVERIFY(!w.isVisible());
    }
    QCOMPARE(fileBytes(f.namesFile()), f.namesBefore);
    openNamesEditor(*f.m);
    QVERIFY(w.isVisible());
    // Masking out the other state bits checks two things at once: the window is maximised again
    // and no longer minimised.
    QCOMPARE(w.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowMaximized);
    QCOMPARE(w.Text1->text(), QStringLiteral("unsaved"));
    QCOMPARE(itemTexts(w.List2),
             numbered([](int v) { return QStringLiteral("variant 7.%1").arg(v); }, 4));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(fileBytes(f.namesFile()), withLine(f.namesBefore, namesLine(7), "unsaved"));
}

// Does the whole job without the mouse. The window has to be active first, or the focus set on its
// widgets would not take effect.
void TestRf6::keyboardChoosesAndSaves()
{
    EditorFixture f;
    rf6& w = openNamesEditor(*f.m);
    activate(&w);
    w.List1->setFocus();
    QTest::keyClick(w.List1, Qt::Key_Home);
    QTest::keyClick(w.List1, Qt::Key_Down);
    QTest::keyClick(w.List1, Qt::Key_Return);
    QCOMPARE(w.Text1->text(), QStringLiteral("type 2"));
    w.List2->setFocus();
    QTest::keyClick(w.List2, Qt::Key_End);
    // Return was used for the type list; here it is the keypad's Enter, a different key code in
    // Qt, and both must choose the current row. End lands on the last row, variant 10.
    QTest::keyClick(w.List2, Qt::Key_Enter);
    QCOMPARE(w.Text2->text(), QStringLiteral("variant 2.10"));
    retype(w.Text2, QStringLiteral("last"));
    w.Command1->setFocus();
    QTest::keyClick(w.Command1, Qt::Key_Space);
    QCOMPARE(fileBytes(f.namesFile()), withLine(f.namesBefore, namesLine(2, 10), "last"));
}

QTEST_MAIN(TestRf6)
#include "tst_rf6.moc"
