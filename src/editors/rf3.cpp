/*
 * A window for renaming sentence types and variants and rewriting their wordings. Choosing a type
 * in List1 fills List2, choosing a variant there loads its wording into Text4, and Command1 stores
 * the wording, takes over the names and goes back to List1. openedType and openedVariant carry the
 * choice between these steps, 0 meaning nothing opened, and openedWording keeps the loaded text
 * for storeWording to compare with. The names go into the shared state `m`, the wording into the
 * bank file too. Cancelling or closing only hides the window, so an unfinished edit stays in its
 * boxes.
 */
#include "editors/rf3.h"

#include "core/studentfacts.h"
#include "core/textrules.h"
#include "editors/editorkit.h"
#include "spelling/spellcheck.h"
#include "state/sharedstate.h"
#include "toolkit/toolkit.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

using toolkit::make;

namespace {

// chosenNumber reads the last four characters of an item, so the blanks keep a digit in a name
// away from the number: "Year 7" with one blank and " 9" would end in "7  9" and read as 79.
constexpr int ListedTypeBlanks = 6;
constexpr int VariantBlanks = 4;
const QColor Teal(0, 128, 128);

} // namespace

rf3::rf3(SharedState& module, Speller& speller) : m(module)
{
    setWindowState(Qt::WindowMaximized);
    QWidget* surface = toolkit::setUpWindow(
        this, QStringLiteral("rf3"), QStringLiteral("alteration of sentence types and sentences"),
        {QColor(192, 255, 255), toolkit::font(QStringLiteral("MS Sans Serif"), 8.25)});

    Text1 = make<QPlainTextEdit>(
        surface, QStringLiteral("Text1"), QStringLiteral("notes"), {0, 0, 9615, 315},
        {Teal, Qt::white, toolkit::font(QStringLiteral("MS Sans Serif"), 8.25, false, true)});
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setTabChangesFocus(true);

    Text3 = make<QLineEdit>(surface, QStringLiteral("Text3"), QStringLiteral("type name"),
                            {360, 360, 3975, 375});
    Text2 = make<QLineEdit>(surface, QStringLiteral("Text2"), QStringLiteral("variant name"),
                            {4680, 360, 4815, 375});
    List1 = make<QListWidget>(surface, QStringLiteral("List1"), QStringLiteral("sentence types"),
                              {360, 720, 2175, 2130});
    List2 = make<QListWidget>(surface, QStringLiteral("List2"), QStringLiteral("variants"),
                              {2880, 720, 2895, 2130});
    List3 =
        make<QListWidget>(surface, QStringLiteral("List3"), QStringLiteral("placeholder legend"),
                          {7200, 840, 2295, 5100}, {Teal, Qt::white});
    // Beside the legend file's placeholders, those of the student's facts.
    factsLegend = make<QListWidget>(surface, QStringLiteral("FactsLegend"),
                                    QStringLiteral("placeholders of the facts"),
                                    {9600, 840, 2895, 1740}, {Teal, Qt::white});
    for (int i = 0; i < studentfacts::Count; ++i) {
        factsLegend->addItem(QStringLiteral("|%1 %2 (may be empty)")
                                 .arg(studentfacts::FirstSlot + i)
                                 .arg(studentfacts::factName(i)));
    }

    Text4 = make<QPlainTextEdit>(surface, QStringLiteral("Text4"), QStringLiteral("variant text"),
                                 {0, 3000, 6975, 2295});
    Text4->setPlainText(QStringLiteral("Text4"));
    Text4->setTabChangesFocus(true);
    spelling::checkAsTyped(Text4, speller);

    Text5 = make<QPlainTextEdit>(surface, QStringLiteral("Text5"),
                                 QStringLiteral("text last stored"), {0, 5280, 6975, 855},
                                 toolkit::font(QStringLiteral("MS Sans Serif"), 6));
    Text5->setTabChangesFocus(true);

    Command1 = make<QPushButton>(surface, QStringLiteral("Command1"), QStringLiteral("ok"),
                                 {480, 6240, 1935, 375});
    Command2 = make<QPushButton>(surface, QStringLiteral("Command2"), QStringLiteral("cancel"),
                                 {3120, 6240, 2415, 375});
    // The window starts with only "cancel" and the menu. chrefsen_Click shows List1, and the rest
    // appears as a type and then a variant are chosen.
    for (QWidget* hidden : std::initializer_list<QWidget*>{Text3, Text2, List1, List2, List3,
                                                           factsLegend, Text4, Text5, Command1})
        hidden->hide();

    rmm = menuBar()->addAction(QStringLiteral("return to main menu"));
    rmm->setObjectName(QStringLiteral("rmm"));
    restorebank = menuBar()->addAction(QStringLiteral("restore an earlier bank"));
    restorebank->setObjectName(QStringLiteral("restorebank"));
    restorebank->setVisible(false);
    // Made now rather than at its first notice, so the surface never changes size under the
    // teacher.
    statusBar();

    editorkit::onChoose(List1, [this] { List1_Click(); });
    editorkit::onChoose(List2, [this] { List2_Click(); });
    connect(Text2, &QLineEdit::textChanged, this, &rf3::Text2_Change);
    connect(Text4, &QPlainTextEdit::textChanged, this, &rf3::noteWordsAfterTheEndMark);
    connect(Command1, &QPushButton::clicked, this, &rf3::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &rf3::Command2_Click);
    connect(rmm, &QAction::triggered, this, &rf3::rmm_Click);
}

void rf3::List1_Click()
{
    const int type = editorkit::chosenNumber(List1);
    List2->clear();
    openedType = type;
    openedVariant = 0; // a variant opened before belongs to the type chosen before
    m.SelectedType = type;
    Text3->setText(m.TypeNames[type]);
    List2->show();
    Text3->show();
    // The names are looked up through openedType, which therefore has to be set before the list is
    // filled.
    editorkit::fillNumbered(
        List2, [this](int v) { return m.VariantNames[openedType][v]; }, VariantBlanks);
}

void rf3::List2_Click()
{
    const int variant = editorkit::chosenNumber(List2);
    openedVariant = variant;
    m.SelectedVariant = variant;
    Text2->setText(m.VariantNames[openedType][variant]);
    // Opening a variant always offers "ok", even when its name equals the box's last text.
    Command1->show();
    // List1 can come back before "ok", since chrefsen_Click shows it at each opening; choosing a
    // type then makes List1_Click drop the opened variant.
    List1->hide();
    List2->hide();
    Text2->show();

    const QString path = m.bankFile(talvfiles::SentenceBankFile);
    fileio::Outcome read;
    // The record is used whatever the outcome; the outcome only decides what the teacher is told
    // about the blanks.
    m.SentenceRecord = talvfiles::readSentenceRecord(path, openedType, &read);
    QString consequence = QStringLiteral("The wording is shown blank.");
    // A missing file in an existing folder can be created by "ok", but a missing folder cannot, so
    // the two cases get different words.
    if (read.problem == fileio::Problem::Missing && QFileInfo(path).dir().exists())
        consequence = QStringLiteral("The wording is shown blank; \"ok\" creates the file.");
    else if (read.problem == fileio::Problem::Missing)
        consequence = QStringLiteral("The wording is shown blank; its folder is missing too, so "
                                     "\"ok\" cannot store it.");
    else if (read.problem == fileio::Problem::Short)
        consequence = QStringLiteral("What is missing is shown blank.");
    m.warnAbout(talvfiles::SentenceBankWhat, path, read, consequence);
    Text4->show();
    // Without its padding, so that words typed at its visible end stay inside the field; the
    // padding is put back when it is stored.
    openedWording = textrules::trimRight(m.SentenceRecord[variant]);
    // openedWording keeps the file's line breaks while the box gets "\n" for each. Setting the
    // text also runs noteWordsAfterTheEndMark, so a stored wording with words after its "~" is
    // reported as soon as it opens.
    Text4->setPlainText(textrules::toBoxText(openedWording));
    List3->show();
    factsLegend->show();
    Text5->show();
    // The list that had the keyboard is hidden: the wording takes it, ready to be rewritten.
    Text4->setFocus();
}

// Runs when code sets or clears the box as well as on typing. "ok" therefore stays visible after
// Command1_Click has emptied the boxes, which is why that method first checks openedType.
void rf3::Text2_Change()
{
    Command1->show();
}

void rf3::noteWordsAfterTheEndMark()
{
    const QString text = toolkit::boxText(Text4);
    const qsizetype endMark = text.indexOf(u'~');
    // "Well done~  " gives no notice, as only blanks follow the mark; "Well done~ again" does.
    if (endMark >= 0 && !text.mid(endMark + 1).trimmed().isEmpty())
        statusBar()->showMessage(QStringLiteral(
            "The words after \"~\" never reach a reference: a wording ends at its first \"~\"."));
    else
        statusBar()->clearMessage();
}

// With only a type opened, this renames the type and touches no wording. In a read-only window the
// wording is not stored, but the boxes are still cleared and the type list comes back.
void rf3::Command1_Click()
{
    if (openedType == 0)
        return; // nothing was opened here since the last "ok"

    // The wording goes to disk first: when it cannot, nothing changes and the edit stays.
    if (openedVariant > 0 && !readOnly && !storeWording())
        return;

    List1->clear();
    List2->clear();
    // The new name must be in place before List1 is filled again, or the list would show the old
    // one.
    m.TypeNames[openedType] = textrules::trimRight(Text3->text());
    editorkit::fillNumbered(
        List1, [this](int t) { return m.TypeNames[t]; }, ListedTypeBlanks);
    if (openedVariant > 0)
        m.VariantNames[openedType][openedVariant] = Text2->text();
    List1->show();
    // Copied before Text4 is cleared, and in full, even when storeWording had to cut the end.
    // Text5 is hidden below and shows the copy when List2_Click next brings it up.
    if (openedVariant > 0)
        Text5->setPlainText(toolkit::boxText(Text4));
    Text5->hide();
    Text4->clear();
    Text4->hide();
    Text2->clear();
    Text2->hide();
    Text3->clear();
    Text3->hide();
    // Reset last, because the steps above still need both numbers.
    openedType = 0;
    openedVariant = 0;
}

// Returns false when nothing was stored, and Command1_Click then leaves the edit open. A wording
// cut to the field length still counts as stored.
bool rf3::storeWording()
{
    if (!m.bank.mayChange())
        return false;
    const QString path = m.bankFile(talvfiles::SentenceBankFile);
    const QString keeps = QStringLiteral("Nothing was stored; your text is still on the screen.");
    fileio::Outcome outcome;
    // Read again rather than taken from m.SentenceRecord: the whole record is written back, so the
    // other variants must be as the file has them now.
    talvfiles::SentenceFieldsArray record =
        talvfiles::readSentenceRecord(path, openedType, &outcome);
    // An unreadable file stops here, since writing the record back could replace the other
    // variants with blanks. A missing or short file goes on, which is how "ok" can create the
    // file.
    if (outcome.problem == fileio::Problem::Unreadable) {
        m.warnAbout(talvfiles::SentenceBankWhat, path, outcome, keeps);
        return false;
    }
    // Passing openedWording lets an unedited text keep its own line breaks; an edited one gets CR
    // LF throughout.
    const QString text = textrules::toFileText(toolkit::boxText(Text4), openedWording);
    record[openedVariant] = talvfiles::fieldText(text, talvfiles::SentenceFieldLength);
    outcome = talvfiles::writeSentenceRecord(path, openedType, record);
    if (!outcome.ok()) {
        m.warnAbout(talvfiles::SentenceBankWhat, path, outcome, keeps);
        return false;
    }
    // The shared copy changes only after the write has succeeded, so a failed write leaves it as
    // it was.
    m.SentenceRecord = record;
    m.bank.saved(talvfiles::SentenceBankFile);
    // Blanks typed at the end are padding all the same; only a cut of words is worth telling.
    if (textrules::trimRight(text).size() > talvfiles::SentenceFieldLength) {
        // With 500 characters to a field, 499 letters with one line break among them measure 501
        // and bring this warning; 490 letters followed by 20 blanks do not.
        m.warn(QStringLiteral("The sentence bank \"%1\" holds 500 characters for each wording (a "
                              "line break counts as two), so the end of this one was not stored. "
                              "The whole text is shown below the next variant you open.")
                   .arg(QDir::toNativeSeparators(path)));
    }
    return true;
}

// The flag is kept as well as passed to the boxes, because Command1_Click reads it to skip
// storing. The parameter hides the member of the same name, hence `this->`.
void rf3::setReadOnly(bool readOnly)
{
    this->readOnly = readOnly;
    Text3->setReadOnly(readOnly);
    Text2->setReadOnly(readOnly);
    Text4->setReadOnly(readOnly);
}

// Nothing is cleared or undone: the boxes and the opened type and variant stay as they are.
void rf3::Command2_Click()
{
    hide();
}

void rf3::rmm_Click()
{
    hide();
}

void rf3::closeEvent(QCloseEvent* event)
{
    // The close is refused and the window hidden instead, so closing does the same as "cancel" and
    // chrefsen_Click can show the same window again.
    event->ignore();
    hide();
}
