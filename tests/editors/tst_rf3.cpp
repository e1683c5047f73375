// The sentence text editor: what the teacher sees and what lands in the sentence bank.
#include "editorfixture.h"

#include "app/form1.h"
#include "compose/rf5.h"
#include "core/cp1252.h"
#include "core/textrules.h"
#include "editors/rf3.h"
#include "editors/rf6.h"
#include "faildevice.h"
#include "mainwindow.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStatusBar>
#include <QToolTip>

// Each test body builds its own EditorFixture, so nothing carries over from one test or row to the
// next. A slot ending in _data fills the table for the slot of the same name, which then runs once
// per row. Stores are checked by comparing the whole bank file with an image built by withField,
// so a byte changed outside the edited field fails the test too.
class TestRf3 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensAsLaidOut();
    void opensTheChosenVariant();
    void clippedItemsShowWhole();
    void okStoresOneFieldOfTheRecord();
    void wordingIsCutToItsField_data();
    void wordingIsCutToItsField();
    void wordAddedToAStoredWording();
    void wordTypedAtTheEndReachesTheChoiceForm_data();
    void wordTypedAtTheEndReachesTheChoiceForm();
    void wordingKeepsItsCharacters_data();
    void wordingKeepsItsCharacters();
    void leavingKeepsTheEdit_data();
    void leavingKeepsTheEdit();
    void okWithoutAnOpenedVariantStoresNoWording_data();
    void okWithoutAnOpenedVariantStoresNoWording();
    void missingOrShortBank_data();
    void missingOrShortBank();
    void failedStoreKeepsEverything_data();
    void failedStoreKeepsEverything();
    void changesSurviveARestart();
    void aLegendLineOfTenMegabytesIsNeverShown();
};

namespace {

// A record holds one sentence type as eleven fields of 500 bytes. Variants 1 to 10 use fields 1 to
// 10, so their numbers serve as field numbers unchanged, and field 0 lies in front of them.
constexpr int RecordLength = 5500;
constexpr int FieldLength = 500;

// A style that activates list items on a single click, as some desktops set.
class SingleClickStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Only this hint is overridden; the others go on to the base style, so the lists otherwise
        // behave as usual.
        if (hint == SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The click shows the program's one form3, not a new window. A reference taken earlier therefore
// still names the same editor after a second call, for as long as `m` lives.
rf3& openTextEditor(RFMODULE& m)
{
    m.form1->chrefsen_Click();
    return *m.form3;
}

// Records count from 1 and fields from 0. Record 2, field 4 starts at 1 * 5500 + 4 * 500 = byte
// 7500. With field 0 of the following record it gives the end of a record.
qsizetype fieldStart(int record, int field)
{
    return qsizetype(record - 1) * RecordLength + qsizetype(field) * FieldLength;
}

// Gives fewer than 500 bytes, or none, when the bank ends before the field does; a caller that
// needs a full field has to check the size.
QByteArray field(const QByteArray& bank, int record, int field)
{
    return bank.mid(fieldStart(record, field), FieldLength);
}

// `bank` with one field replaced by `text` padded with blanks.
QByteArray withField(QByteArray bank, int record, int number, const QByteArray& text)
{
    // A bank that ends before this record is filled up with blanks to the record's end, never just
    // to the field's. For record 3 and an empty bank that makes 3 * 5500 = 16500 bytes, with
    // records 1 and 2 blank.
    if (bank.size() < fieldStart(record + 1, 0))
        bank = bank.leftJustified(fieldStart(record + 1, 0), ' ');
    // leftJustified pads but does not cut here: a text over 500 bytes would make the bank longer
    // and shift what follows, so callers pass at most one field.
    bank.replace(fieldStart(record, number), FieldLength, text.leftJustified(FieldLength, ' '));
    return bank;
}

// Opens variant `variant` of type `type` by clicking, as the teacher does.
void openVariant(rf3& w, int type, int variant)
{
    // Rows count from 0, types and variants from 1. The type has to be clicked first, because that
    // click fills List2 with the variants of that type.
    clickRow(w.List1, type - 1);
    clickRow(w.List2, variant - 1);
}

// The choice form offering sentence 4 shows the names and the wording stored for variant 9.
void expectChoices(RFMODULE& m)
{
    // Expects variant 4.9 to have been renamed and reworded as in changesSurviveARestart. The
    // choice form counts from 0, so index 8 is variant 9. The wording is compared by its start
    // only, which leaves room for the blanks that pad the field.
    m.CurrentSentence = 4;
    m.ShowSentenceChoices();
    QVERIFY2(m.form5->Text3->text().endsWith(QStringLiteral("  Type renamed")),
             qPrintable(m.form5->Text3->text()));
    QCOMPARE(m.form5->variantName(8), QStringLiteral("Variant renamed"));
    QVERIFY2(m.form5->Text1[8]->toPlainText().startsWith(QStringLiteral("Rewritten wording ~")),
             qPrintable(m.form5->Text1[8]->toPlainText()));
}

// A first use of "ok", after which it stays on the screen.
void storeOnce(rf3& w)
{
    // The button is hidden until a variant has been opened, so a test that presses it without one
    // needs this first. It stores variant 1.1 in the bank; a test must read the bank for its
    // comparison after this call.
    openVariant(w, 1, 1);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
}

} // namespace

void TestRf3::opensAsLaidOut()
{
    EditorFixture f;
    rf3& w = openTextEditor(*f.m);
    // A child widget counts as visible only when its window is, so the checks on single widgets
    // below mean something only once this holds.
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("alteration of sentence types and sentences"));
    QVERIFY(w.windowState() & Qt::WindowMaximized);
    // numbered() adds one blank of its own to the 4 asked for, so the first row reads "type 1",
    // five blanks, "1".
    QCOMPARE(itemTexts(w.List1),
             numbered([](int t) { return QStringLiteral("type %1").arg(t); }, 4));
    QCOMPARE(w.List3->count(), 25);
    QCOMPARE(w.Command1->text(), QStringLiteral("ok"));
    QCOMPARE(w.Command2->text(), QStringLiteral("cancel"));
    QCOMPARE(w.rmm->text(), QStringLiteral("return to main menu"));
    // Until a variant is opened the hidden wording box holds this literal text, not an empty one.
    QCOMPARE(w.Text4->toPlainText(), QStringLiteral("Text4"));
    QVERIFY(w.List1->isVisible());
    QVERIFY(w.Command2->isVisible());
    QVERIFY(w.Text1->isVisible());
    // These appear only after a type or a variant is chosen. The object name in the failure
    // message tells which one of the loop was on the screen too early.
    for (QWidget* hidden : {static_cast<QWidget*>(w.List2), static_cast<QWidget*>(w.List3),
                            static_cast<QWidget*>(w.Text2), static_cast<QWidget*>(w.Text3),
                            static_cast<QWidget*>(w.Text4), static_cast<QWidget*>(w.Text5),
                            static_cast<QWidget*>(w.Command1)})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
}

void TestRf3::opensTheChosenVariant()
{
    EditorFixture f;
    rf3& w = openTextEditor(*f.m);
    // Row 1 is type 2. The type's name box and the list of its variants appear together, before
    // any variant is open.
    clickRow(w.List1, 1);
    QVERIFY(w.List2->isVisible());
    QVERIFY(w.Text3->isVisible());
    QCOMPARE(w.Text3->text(), QStringLiteral("type 2"));
    QCOMPARE(itemTexts(w.List2),
             numbered([](int v) { return QStringLiteral("variant 2.%1").arg(v); }, 4));

    // Row 3 is variant 4, thus field 4 of record 2 in the bank.
    clickRow(w.List2, 3);
    QCOMPARE(w.Text2->text(), QStringLiteral("variant 2.4"));
    const QString stored = cp1252::decode(field(f.bankBefore, 2, 4));
    // Makes sure that the supplied bank really holds this record. With a short bank the expected
    // text would be empty, and the comparison below could pass on a blank box.
    QCOMPARE(stored.size(), FieldLength);
    QCOMPARE(w.Text4->toPlainText(), textrules::toBoxText(textrules::trimRight(stored)));
    // Both lists make way for the boxes while a variant is open, so another type cannot be clicked
    // until the editor is shown again or "ok" brings List1 back.
    QVERIFY(!w.List1->isVisible());
    QVERIFY(!w.List2->isVisible());
    for (QWidget* shown : {static_cast<QWidget*>(w.Text2), static_cast<QWidget*>(w.Text3),
                           static_cast<QWidget*>(w.Text4), static_cast<QWidget*>(w.Text5),
                           static_cast<QWidget*>(w.List3), static_cast<QWidget*>(w.Command1)})
        QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
    QCOMPARE(w.Text5->toPlainText(), QString()); // nothing stored yet in this run
    QCOMPARE(f.home.messages, QStringList());
}

void TestRf3::clippedItemsShowWhole()
{
    EditorFixture f;
    rf3& w = openTextEditor(*f.m);
    // Item rectangles and global positions are dependable only after the window has been laid out
    // and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Sends the viewport the event that a resting mouse would cause. sendEvent returns after the
    // event is handled, so the tip can be read at once; an empty result means that no tip is up.
    auto tipOver = [](QListWidget* list, int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QHelpEvent hover(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &hover);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };

    const QString longName = QStringLiteral("A sentence type with a name too long for its list");
    // Has to be set before the type is clicked, since that click copies the names into List2.
    f.m->VariantNames[3][2] = longName;
    clickRow(w.List1, 2);
    // The item that fits is asked first, while no tip is up that could linger from another item
    // and be taken for its own.
    QCOMPARE(tipOver(w.List2, 0), QString()); // "variant 3.1" fits
    QCOMPARE(tipOver(w.List2, 1), longName + QStringLiteral("     2"));
    clickRow(w.List2, 0);
    // The legend's entries are longer than its fixed width.
    const QString entry = w.List3->item(4)->text();
    // Without an entry wider than the list the check below would not show that clipping brings up
    // the tip.
    QVERIFY(w.List3->fontMetrics().horizontalAdvance(entry) > w.List3->viewport()->width());
    QCOMPARE(tipOver(w.List3, 4), entry);
}

void TestRf3::okStoresOneFieldOfTheRecord()
{
    EditorFixture f;
    rf3& w = openTextEditor(*f.m);
    openVariant(w, 2, 4);
    // The trailing blanks are there on purpose: the type name loses them when stored, while the
    // variant name keeps its two.
    retype(w.Text3, QStringLiteral("Renamed type   "));
    retype(w.Text2, QStringLiteral("Named  "));
    const QString wording = QStringLiteral("|15 settled well. ~\nA second line");
    retype(w.Text4, wording);
    QTest::mouseClick(w.Command1, Qt::LeftButton);

    // The box gives a line break as one character, the bank holds it as CR LF. Only bytes 7500 to
    // 7999 may differ from the bank as it was.
    QCOMPARE(fileBytes(f.bankFile()),
             withField(f.bankBefore, 2, 4, "|15 settled well. ~\r\nA second line"));
    QCOMPARE(f.m->TypeNames[2], QStringLiteral("Renamed type"));
    QCOMPARE(f.m->VariantNames[2][4], QStringLiteral("Named  "));
    QCOMPARE(fileBytes(f.namesFile()), f.namesBefore); // names reach it from the names editor
    // After "ok" the list is filled again with six blanks between name and number, plus the one
    // numbered() adds, where the first opening used four.
    QCOMPARE(itemTexts(w.List1), numbered([&](int t) { return f.m->TypeNames[t]; }, 6));
    QVERIFY(w.List1->isVisible());
    QVERIFY(w.List3->isVisible());
    QVERIFY(w.Command1->isVisible());
    // With List2 empty, a type has to be clicked again before another variant can be opened.
    QCOMPARE(w.List2->count(), 0);
    for (QWidget* box : {static_cast<QWidget*>(w.Text2), static_cast<QWidget*>(w.Text3),
                         static_cast<QWidget*>(w.Text4), static_cast<QWidget*>(w.Text5)})
        QVERIFY2(!box->isVisible(), qPrintable(box->objectName()));
    QCOMPARE(w.Text2->text(), QString());
    QCOMPARE(w.Text3->text(), QString());
    QCOMPARE(w.Text4->toPlainText(), QString());

    // Six blanks in List1 still give every number; the next variant shows the text stored.
    openVariant(w, 10, 1);
    QCOMPARE(w.Text2->text(), QStringLiteral("variant 10.1"));
    QVERIFY(w.Text5->isVisible());
    // Text5 shows the wording stored last, here that of variant 2.4, while Text4 already holds the
    // one of variant 10.1.
    QCOMPARE(w.Text5->toPlainText(), wording);
    QCOMPARE(w.Text4->toPlainText(), textrules::toBoxText(textrules::trimRight(
                                         cp1252::decode(field(f.bankBefore, 10, 1)))));
    QCOMPARE(f.home.messages, QStringList());
}

void TestRf3::wordingIsCutToItsField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("cut");
    // The largest wording that fits; one more character, as in the next row, is cut and reported.
    QTest::newRow("500 characters") << QString(500, u'a') << QByteArray(500, 'a') << false;
    QTest::newRow("501 characters") << QString(500, u'a') + u'b' << QByteArray(500, 'a') << true;
    // As stored, this is 499 letters, CR, LF and "b", 502 bytes. The limit falls between CR and
    // LF; half a line break may not stay behind, so byte 500 becomes a blank.
    QTest::newRow("line break across the end")
        << QString(499, u'a') + QStringLiteral("\nb") << QByteArray(499, 'a') + ' ' << true;
    // 503 characters, but those past the limit are blanks, the same as padding. Nothing of the
    // wording is lost, so no message is due.
    QTest::newRow("only blanks past the end")
        << QString(500, u'a') + QStringLiteral("   ") << QByteArray(500, 'a') << false;
    QTest::newRow("line break within")
        << QStringLiteral("one\ntwo\n") << QByteArray("one\r\ntwo\r\n") << false;
}

void TestRf3::wordingIsCutToItsField()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    QFETCH(bool, cut);
    EditorFixture f;
    rf3& w = openTextEditor(*f.m);
    openVariant(w, 3, 7);
    w.Text4->setPlainText(typed);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(fileBytes(f.bankFile()), withField(f.bankBefore, 3, 7, stored));
    QCOMPARE(f.home.messages.size(), cut ? 1 : 0);
    if (cut)
        QCOMPARE(f.home.messages[0],
                 QStringLiteral("The sentence bank \"%1\" holds 500 characters for each wording (a "
                                "line break counts as two), so the end of this one was not stored. "
                                "The whole text is shown below the next variant you open.")
                     .arg(QDir::toNativeSeparators(f.bankFile())));
    // Reading the stored field back must not bring a carriage return into the box, neither from
    // whole line breaks nor from one cut in two.
    openVariant(w, 3, 7);
    QVERIFY(!w.Text4->toPlainText().contains(u'\r'));
}

void TestRf3::wordAddedToAStoredWording()
{
    EditorFixture f;
    rf3& w = openTextEditor(*f.m);
    openVariant(w, 2, 4);
    // The padding is put back when the wording is stored: the added word takes blanks from it.
    QTest::keyClick(w.Text4, Qt::Key_Home, Qt::ControlModifier);
    type(w.Text4, QStringLiteral("Indeed, "));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // The expected field is the 8 characters of "Indeed, " followed by the first 492 bytes of the
    // old one. No message may come, since what falls off the end is only padding.
    QCOMPARE(
        fileBytes(f.bankFile()),
        withField(f.bankBefore, 2, 4, ("Indeed, " + field(f.bankBefore, 2, 4)).left(FieldLength)));
    QCOMPARE(f.home.messages, QStringList());
}

void TestRf3::wordTypedAtTheEndReachesTheChoiceForm_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("chosen"); // what a click on it adds to the reference
    QTest::addColumn<bool>("told");      // the status bar says the words are lost
    // Without a "~" the choice form takes the whole field, so the chosen text is 500 characters
    // long, padding included.
    QTest::newRow("wording without an end mark")
        << QByteArray("A steady worker.")
        << QStringLiteral("A steady worker. Well done.").leftJustified(FieldLength) << false;
    // The typed words are stored in the bank all the same, but the chosen text stops in front of
    // the "~" and keeps the blank before it.
    QTest::newRow("words after the end mark")
        << QByteArray("A steady worker. ~") << QStringLiteral("A steady worker. ") << true;
}

// The wording box shows the wording without its padding: what is typed at its visible end
// stays inside the field and goes where the teacher sees it go.
void TestRf3::wordTypedAtTheEndReachesTheChoiceForm()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, chosen);
    QFETCH(bool, told);
    EditorFixture f;
    // The program is already running here. The new field still counts because the variant is
    // opened only afterwards.
    writeBytes(f.bankFile(), withField(f.bankBefore, 1, 3, stored));
    rf3& w = openTextEditor(*f.m);
    openVariant(w, 1, 3);
    QCOMPARE(w.Text4->toPlainText(), QString::fromLatin1(stored));
    const QString lost = QStringLiteral(
        "The words after \"~\" never reach a reference: a wording ends at its first \"~\".");
    // Opening alone gives no warning, not even for the row with an end mark, since nothing follows
    // its "~" yet.
    QCOMPARE(w.statusBar()->currentMessage(), QString());
    QTest::keyClick(w.Text4, Qt::Key_End, Qt::ControlModifier);
    type(w.Text4, QStringLiteral(" Well done."));
    QCOMPARE(w.statusBar()->currentMessage(), told ? lost : QString());
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(fileBytes(f.bankFile()), withField(f.bankBefore, 1, 3, stored + " Well done."));
    // "ok" clears the warning along with the boxes; it belongs to the wording on the screen, not
    // to the one just stored.
    QCOMPARE(w.statusBar()->currentMessage(), QString());
    openVariant(w, 1, 3); // and when it is opened again
    QCOMPARE(w.statusBar()->currentMessage(), told ? lost : QString());

    f.m->CurrentSentence = 1;
    // Sentence 1 with index 2 is variant 1.3. A click on its box adds the wording to the
    // reference, which is empty until then, so the whole text can be compared.
    f.m->ShowSentenceChoices();
    QVERIFY(f.m->form5->Text1[2]->toPlainText().startsWith(QString::fromLatin1(stored) +
                                                           QStringLiteral(" Well done.")));
    click(f.m->form5->Text1[2]);
    QCOMPARE(text1(*f.m->form1)->toPlainText(), chosen);
    QCOMPARE(f.home.messages, QStringList());
}

void TestRf3::wordingKeepsItsCharacters_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("typed"); // added at the end; empty: the wording is not touched
    QTest::addColumn<QByteArray>("result");
    // A plain text box gives a no-break space back as an ordinary blank, and a lone CR or LF as a
    // common line break. Storing simply what the box returns would change these bytes although
    // nobody edited them.
    QTest::newRow("no-break space, untouched")
        << QByteArray("one\xa0two ~") << QString() << QByteArray("one\xa0two ~");
    QTest::newRow("lone CR, untouched")
        << QByteArray("one\rtwo ~") << QString() << QByteArray("one\rtwo ~");
    QTest::newRow("lone LF, untouched")
        << QByteArray("one\ntwo ~") << QString() << QByteArray("one\ntwo ~");
    QTest::newRow("no-break space, edited")
        << QByteArray("one\xa0two") << QStringLiteral("!") << QByteArray("one\xa0two!");
    // Once the wording is edited, a line break is written in the bank's own form, so the lone LF
    // becomes CR LF. In the untouched row above it stays as it was.
    QTest::newRow("lone LF, edited")
        << QByteArray("one\ntwo") << QStringLiteral("!") << QByteArray("one\r\ntwo!");
}

// "ok" with the wording as it was opened stores it byte for byte; an edit keeps every
// character the teacher did not change.
void TestRf3::wordingKeepsItsCharacters()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, typed);
    QFETCH(QByteArray, result);
    EditorFixture f;
    const QByteArray before = withField(f.bankBefore, 6, 2, stored);
    writeBytes(f.bankFile(), before);
    rf3& w = openTextEditor(*f.m);
    openVariant(w, 6, 2);
    QTest::keyClick(w.Text4, Qt::Key_End, Qt::ControlModifier);
    // In the untouched rows the text is empty: the cursor moves to the end but no character is
    // typed, and this must not count as an edit.
    type(w.Text4, typed);
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(fileBytes(f.bankFile()), withField(before, 6, 2, result));
    QCOMPARE(f.home.messages, QStringList());
}

void TestRf3::leavingKeepsTheEdit_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("cancel") << QStringLiteral("cancel");
    QTest::newRow("return to main menu") << QStringLiteral("menu");
    QTest::newRow("title bar") << QStringLiteral("close");
    QTest::newRow("minimised") << QStringLiteral("minimise");
}

// Each way out leaves bank and names as they were, yet the boxes keep their text. The editor also
// remembers which variant it belongs to, so "ok" after coming back stores it there.
void TestRf3::leavingKeepsTheEdit()
{
    QFETCH(QString, way);
    EditorFixture f;
    rf3& w = openTextEditor(*f.m);
    openVariant(w, 2, 4);
    retype(w.Text3, QStringLiteral("unfinished type"));
    retype(w.Text2, QStringLiteral("unfinished variant"));
    retype(w.Text4, QStringLiteral("unfinished wording"));
    if (way == QStringLiteral("cancel"))
        QTest::mouseClick(w.Command2, Qt::LeftButton);
    else if (way == QStringLiteral("menu"))
        w.rmm->trigger();
    else if (way == QStringLiteral("close"))
        w.close();
    else
        w.showMinimized();
    // Offscreen, a minimised window stays visible; its state tells.
    QVERIFY(!w.isVisible() || (w.windowState() & Qt::WindowMinimized));
    // Neither the file nor the names in memory may take anything from the boxes before "ok" is
    // pressed.
    QCOMPARE(fileBytes(f.bankFile()), f.bankBefore);
    QCOMPARE(f.m->TypeNames[2], QStringLiteral("type 2"));
    QCOMPARE(f.m->VariantNames[2][4], QStringLiteral("variant 2.4"));

    openTextEditor(*f.m);
    QVERIFY(w.isVisible());
    // The mask leaves out other state bits. A window left minimised must come back maximised, not
    // merely be restored.
    QCOMPARE(w.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowMaximized);
    QVERIFY(w.List1->isVisible());
    QCOMPARE(w.Text4->toPlainText(), QStringLiteral("unfinished wording"));
    QCOMPARE(w.Text2->text(), QStringLiteral("unfinished variant"));
    // No list was clicked since the return; the edit still goes to variant 2.4.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(fileBytes(f.bankFile()), withField(f.bankBefore, 2, 4, "unfinished wording"));
    QCOMPARE(f.m->VariantNames[2][4], QStringLiteral("unfinished variant"));
}

void TestRf3::okWithoutAnOpenedVariantStoresNoWording_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("type clicked, no variant") << QStringLiteral("type");
    QTest::newRow("variant opened for another type") << QStringLiteral("other type");
    QTest::newRow("numbers left by the names editor") << QStringLiteral("names editor");
    QTest::newRow("ok pressed twice") << QStringLiteral("twice");
}

// "ok" may store a wording only for a variant opened since the last store and under the type now
// chosen. Each row leads to the button by another path on which old numbers or old text are still
// about.
void TestRf3::okWithoutAnOpenedVariantStoresNoWording()
{
    QFETCH(QString, before);
    EditorFixture f;
    rf3& w = openTextEditor(*f.m);
    storeOnce(w);
    // Read after storeOnce, so that its own store does not count as a change.
    const QByteArray bank = fileBytes(f.bankFile());

    if (before == QStringLiteral("names editor")) {
        // Picks type 2 and variant 7 in the names editor. The text editor must not take these
        // numbers for a variant of its own.
        f.m->form1->altsen_Click();
        clickRow(f.m->form6->List1, 1);
        clickRow(f.m->form6->List2, 6);
        openTextEditor(*f.m);
    }
    if (before == QStringLiteral("other type")) {
        // Opens variant 5.7 and shows the editor again, which brings List1 back while the wording
        // of 5.7 is still in its box. The click on type 2 below then makes type and wording
        // disagree.
        openVariant(w, 5, 7);
        f.m->form1->chrefsen_Click();
        retype(w.Text4, QStringLiteral("for variant 5.7 only"));
    }
    if (before != QStringLiteral("twice")) {
        clickRow(w.List1, 1);
        retype(w.Text3, QStringLiteral("second type"));
    }
    QTest::mouseClick(w.Command1, Qt::LeftButton);

    QCOMPARE(fileBytes(f.bankFile()), bank);
    // Types 2 and 5 are the ones chosen on the various paths, so a variant name stored by mistake
    // would show up here.
    for (int v = 1; v <= 10; ++v) {
        QCOMPARE(f.m->VariantNames[2][v], QStringLiteral("variant 2.%1").arg(v));
        QCOMPARE(f.m->VariantNames[5][v], QStringLiteral("variant 5.%1").arg(v));
    }
    // The type name shown in its box since the type was clicked is stored alone.
    QCOMPARE(f.m->TypeNames[2], before == QStringLiteral("twice") ? QStringLiteral("type 2")
                                                                  : QStringLiteral("second type"));
    // Type 1 was the last one stored by storeOnce; the new type name must not land there.
    QCOMPARE(f.m->TypeNames[1], QStringLiteral("type 1"));
    QVERIFY(w.List1->isVisible());
}

void TestRf3::missingOrShortBank_data()
{
    QTest::addColumn<bool>("missing");
    QTest::addColumn<bool>("activateOnSingleClick");
    QTest::newRow("no sentence bank yet") << true << false;
    // A bank that ends early is no error: the wording opens blank and no message comes, unlike
    // with a missing file.
    QTest::newRow("record beyond the end") << false << false;
    // Such a style sends a click and an activation for one click: still one message.
    QTest::newRow("no sentence bank yet, single-click style") << true << true;
}

void TestRf3::missingOrShortBank()
{
    QFETCH(bool, missing);
    QFETCH(bool, activateOnSingleClick);
    SingleClickStyle style; // outlives the lists that use it
    EditorFixture f;
    if (activateOnSingleClick) {
        f.m->form3->List1->setStyle(&style);
        f.m->form3->List2->setStyle(&style);
    }
    // One record is 5500 bytes, while variant 3.2 starts at 2 * 5500 + 2 * 500 = byte 12000, well
    // beyond the end.
    const QByteArray firstRecord = f.bankBefore.left(RecordLength);
    if (missing)
        QVERIFY(QFile::remove(f.bankFile()));
    else
        writeBytes(f.bankFile(), firstRecord);

    rf3& w = openTextEditor(*f.m);
    openVariant(w, 3, 2);
    QCOMPARE(w.Text4->toPlainText(), QString());
    if (missing) {
        QCOMPARE(f.home.messages.size(), 1);
        QVERIFY2(f.home.messages[0].contains(QDir::toNativeSeparators(f.bankFile())),
                 qPrintable(f.home.messages[0]));
        QVERIFY2(f.home.messages[0].endsWith(
                     QStringLiteral(". The wording is shown blank; \"ok\" creates the file.")),
                 qPrintable(f.home.messages[0]));
    } else {
        QCOMPARE(f.home.messages, QStringList());
    }
    retype(w.Text4, QStringLiteral("new wording ~"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // What the bank held before "ok". withField fills the gap up to the end of record 3 with
    // blanks, so in both cases the file must end up 16500 bytes long.
    const QByteArray start = missing ? QByteArray() : firstRecord;
    QCOMPARE(fileBytes(f.bankFile()), withField(start, 3, 2, "new wording ~"));
}

void TestRf3::failedStoreKeepsEverything_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("wording");
    // The fault strikes once, which lets this row press "ok" a second time at the end and see the
    // same edit stored.
    QTest::newRow("write stops part way")
        << QStringLiteral("failing write") << QStringLiteral("kept");
    QTest::newRow("data folder gone") << QStringLiteral("no folder") << QStringLiteral("kept");
    QTest::newRow("data folder gone before opening")
        << QStringLiteral("no folder at opening") << QStringLiteral("kept");
    // The arrow has no code in Windows-1252, so this row fails on the text itself and needs no
    // fault in the file.
    QTest::newRow("wording the bank cannot hold")
        << QString() << QStringLiteral("kept \u2192 here");
}

void TestRf3::failedStoreKeepsEverything()
{
    QFETCH(QString, fault);
    QFETCH(QString, wording);
    const QString variantName = QStringLiteral("kept");
    EditorFixture f;
    rf3& w = openTextEditor(*f.m);
    // Follows the bank when its folder is moved away, so that the old bytes can be compared
    // wherever they lie.
    QString oldBank = f.bankFile();
    const bool goneAtOpening = fault == QStringLiteral("no folder at opening");
    if (goneAtOpening)
        oldBank = removeDataFolder(f.home) + QStringLiteral("rfsen.dat");
    openVariant(w, 2, 4);
    if (goneAtOpening) {
        // "ok" cannot create the file in a folder that is not there: no promise that it will.
        QCOMPARE(f.home.messages.size(), 1);
        QVERIFY2(f.home.messages[0].endsWith(QStringLiteral(
                     " cannot be found. The wording is shown blank; its folder is missing too, "
                     "so \"ok\" cannot store it.")),
                 qPrintable(f.home.messages[0]));
        // Leaves only the message of "ok" to be counted below.
        f.home.messages.clear();
    }
    retype(w.Text3, QStringLiteral("kept type"));
    retype(w.Text2, variantName);
    retype(w.Text4, wording);
    if (fault == QStringLiteral("failing write"))
        failNextWrite(f.bankFile());
    else if (fault == QStringLiteral("no folder"))
        oldBank = removeDataFolder(f.home) + QStringLiteral("rfsen.dat");

    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(f.home.messages.size(), 1);
    const QString& message = f.home.messages[0];
    // The message names the place where the program looked for the bank, not the one it was moved
    // to.
    QVERIFY2(message.contains(
                 QDir::toNativeSeparators(f.home.dataFolder() + QStringLiteral("rfsen.dat"))),
             qPrintable(message));
    QVERIFY2(
        message.endsWith(QStringLiteral(". Nothing was stored; your text is still on the screen.")),
        qPrintable(message));
    QCOMPARE(fileBytes(oldBank), f.bankBefore);
    // The names must not change when the bank could not be written; otherwise names and wording
    // would no longer belong together.
    QCOMPARE(f.m->TypeNames[2], QStringLiteral("type 2"));
    QCOMPARE(f.m->VariantNames[2][4], QStringLiteral("variant 2.4"));
    QVERIFY(w.Text4->isVisible());
    QCOMPARE(w.Text4->toPlainText(), wording);
    QCOMPARE(w.Text3->text(), QStringLiteral("kept type"));
    QCOMPARE(w.Text2->text(), variantName);

    // Once the fault is gone, "ok" stores the same edit.
    if (fault == QStringLiteral("failing write")) {
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QCOMPARE(fileBytes(f.bankFile()), withField(f.bankBefore, 2, 4, "kept"));
        QCOMPARE(f.m->VariantNames[2][4], QStringLiteral("kept"));
    }
}

void TestRf3::changesSurviveARestart()
{
    EditorFixture f;
    rf3& w = openTextEditor(*f.m);
    openVariant(w, 4, 9);
    retype(w.Text3, QStringLiteral("Type renamed"));
    retype(w.Text2, QStringLiteral("Variant renamed"));
    retype(w.Text4, QStringLiteral("Rewritten wording ~"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    // The choice form shows the change at once, from the running program, before any names are
    // saved.
    expectChoices(*f.m);

    // Without a save in the names editor only the wording is on disk.
    std::unique_ptr<RFMODULE> second = f.home.startProgram();
    // A second program on the same data reads the names from disk, where the renamed type has not
    // arrived yet.
    QCOMPARE(second->TypeNames[4], QStringLiteral("type 4"));
    second.reset();

    f.m->form1->altsen_Click();
    // The save in the names editor writes out the names that the text editor has so far changed
    // only in memory.
    QTest::mouseClick(f.m->form6->Command2, Qt::LeftButton);
    // Ends the old program before the next one starts; the assignment alone would start the new
    // one while the old still runs. `w` refers to a window of the old program and may not be used
    // from here on, hence `again`.
    f.m.reset();
    f.m = f.home.startProgram();
    QCOMPARE(f.m->TypeNames[4], QStringLiteral("Type renamed"));
    QCOMPARE(f.m->VariantNames[4][9], QStringLiteral("Variant renamed"));
    rf3& again = openTextEditor(*f.m);
    // Five blanks, as at any first opening, not the seven that follow an "ok".
    QCOMPARE(again.List1->item(3)->text(), QStringLiteral("Type renamed     4"));
    openVariant(again, 4, 9);
    QCOMPARE(again.Text2->text(), QStringLiteral("Variant renamed"));
    QCOMPARE(again.Text4->toPlainText(), QStringLiteral("Rewritten wording ~"));
    expectChoices(*f.m);
    QCOMPARE(f.home.messages, QStringList());
}

// The legend is refused when read, told once with its file's name, and the editor opens at
// once with an empty legend.
void TestRf3::aLegendLineOfTenMegabytesIsNeverShown()
{
    EditorFixture f;
    const QString legend = f.home.dataFolder() + QString::fromUtf16(talvfiles::LegendFile);
    QByteArray bytes = fileBytes(legend);
    bytes.insert(bytes.indexOf('\n') + 1, QByteArray(10'000'000, 'x') + "\r\n");
    writeBytes(legend, bytes);
    // The fixture has already started a program with the good legend, so a new one is needed to
    // read the changed file.
    f.m.reset();
    f.m = f.home.startProgram();
    QCOMPARE(
        f.home.messages,
        QStringList{QStringLiteral("The placeholder legend \"%1\" cannot be read: line 2 holds "
                                   "a value of more than 500 characters. The sentence text "
                                   "editor shows no placeholder legend.")
                        .arg(QDir::toNativeSeparators(legend))});
    rf3& w = openTextEditor(*f.m);
    // The refused legend leaves the list with its usual number of rows, all of them empty.
    QCOMPARE(itemTexts(w.List3), QStringList(talvfiles::LegendValues, QString()));
}

// Supplies main() with the application object that widgets need. The include below it is required
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestRf3)
#include "tst_rf3.moc"
