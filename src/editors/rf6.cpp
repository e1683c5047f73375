/*
 * Lets a sentence type or one of its variants be picked, renamed and written to the names file. A
 * click in List1 opens a type and fills List2 with its variants; a click in List2 opens a variant.
 * save() takes the name from the box of whatever is open, puts it into the shared state's arrays
 * and writes the names out, putting the old name back if that fails. Both buttons go through
 * save(), so one name is stored at a time.
 */
#include "editors/rf6.h"

#include "editors/editorkit.h"
#include "state/sharedstate.h"
#include "toolkit/toolkit.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using toolkit::make;

namespace {

constexpr int TypeBlanks = 4;
constexpr int SavedVariantBlanks = 6;

} // namespace

rf6::rf6(SharedState& module) : m(module)
{
    setWindowState(Qt::WindowMaximized);
    toolkit::setUpWindow(
        this, QStringLiteral("rf6"), QStringLiteral("altering  sentence types"),
        {QColor(255, 192, 128), toolkit::font(QStringLiteral("MS Sans Serif"), 8.25)});

    List1 = make<QListWidget>(this, QStringLiteral("List1"), QStringLiteral("sentence types"),
                              {480, 360, 5415, 3765});
    List2 = make<QListWidget>(this, QStringLiteral("List2"), QStringLiteral("variants"),
                              {6120, 360, 5415, 3765});

    Label1 = make<QLabel>(
        this, QStringLiteral("Label1"),
        QStringLiteral("type alterations in the box below and save after each change"),
        {480, 4200, 11055, 375},
        {QColor(128, 0, 0), Qt::white, toolkit::font(QStringLiteral("MS Sans Serif"), 12)});
    Label1->setAlignment(Qt::AlignCenter);

    Text1 = make<QLineEdit>(this, QStringLiteral("Text1"), QStringLiteral("type name"),
                            {480, 4680, 5415, 375});
    Text2 = make<QLineEdit>(this, QStringLiteral("Text2"), QStringLiteral("variant name"),
                            {6120, 4680, 5415, 375});
    // Filled before textChanged is connected below, so these texts do not run the Change slots.
    for (QLineEdit* box : {Text1, Text2}) {
        box->setText(box->objectName());
        box->hide();
    }

    Command1 = make<QPushButton>(this, QStringLiteral("Command1"),
                                 QStringLiteral("save alterations  and stay on this screen"),
                                 {1200, 5640, 4575, 495});
    Command2 = make<QPushButton>(this, QStringLiteral("Command2"),
                                 QStringLiteral(" return to main screen - save alterations first"),
                                 {6120, 5640, 5055, 495});

    editorkit::onChoose(List1, [this] { List1_Click(); });
    editorkit::onChoose(List2, [this] { List2_Click(); });
    connect(Text1, &QLineEdit::textChanged, this, &rf6::Text1_Change);
    connect(Text2, &QLineEdit::textChanged, this, &rf6::Text2_Change);
    connect(Command1, &QPushButton::clicked, this, &rf6::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &rf6::Command2_Click);
}

void rf6::List1_Click()
{
    const int type = editorkit::chosenNumber(List1);
    List2->clear();
    // Must be set before fillNumbered is called, because its lambda reads chosenType to find the
    // variants.
    chosenType = type;
    chosenVariant = 0; // a variant opened before belongs to the type chosen before
    m.SelectedType = type;
    // Emits textChanged if the text differs, so Text1_Change can run on a click as well as on
    // typing.
    Text1->setText(m.TypeNames[type]);
    List2->show();
    Text1->show();
    editorkit::fillNumbered(
        List2, [this](int v) { return m.VariantNames[chosenType][v]; }, TypeBlanks);
}

void rf6::List2_Click()
{
    const int variant = editorkit::chosenNumber(List2);
    chosenVariant = variant;
    m.SelectedVariant = variant;
    Text2->show();
    // While a variant is open save() reads Text2 alone, so the type's box is taken away.
    Text1->hide();
    Text2->setText(m.VariantNames[chosenType][variant]);
}

void rf6::Text1_Change()
{
    Command1->show();
}

void rf6::Text2_Change()
{
    Command1->show();
}

void rf6::Command1_Click()
{
    save();
}

void rf6::Command2_Click()
{
    // A refused or failed save keeps the window open with the typed name still in its box.
    if (save())
        hide();
}

void rf6::setReadOnly(bool readOnly)
{
    this->readOnly = readOnly;
    Text1->setReadOnly(readOnly);
    Text2->setReadOnly(readOnly);
}

bool rf6::save()
{
    if (readOnly)
        return true; // nothing was changed
    // Asked before any name changes, so a refusal leaves nothing to undo.
    if (!m.bank.mayChange())
        return false;
    QString* name = nullptr;
    QString typed;
    // The variant is tested first because chosenType is above 0 then too. With type 3 and variant
    // 2 open, Text2 goes into VariantNames[3][2]; with type 3 alone, Text1 goes into TypeNames[3].
    // With neither open, name stays null and the file is written with the names unchanged.
    if (chosenVariant > 0) {
        name = &m.VariantNames[chosenType][chosenVariant];
        typed = Text2->text();
    } else if (chosenType > 0) {
        name = &m.TypeNames[chosenType];
        typed = Text1->text();
    }
    QString before;
    // The names to write are taken from m, so the new one must be in place first.
    if (name) {
        before = *name;
        *name = typed;
    }

    const QString path = m.bankFile(talvfiles::NamesFile);
    const fileio::Outcome written = talvfiles::writeNames(path, m.names());
    if (!written.ok()) {
        if (name)
            *name = before;
        m.warnAbout(talvfiles::NamesWhat, path, written,
                    QStringLiteral("The names are as they were; your change is still in its box."));
        return false;
    }

    m.bank.saved(talvfiles::NamesFile);
    if (chosenVariant > 0) {
        chosenVariant = 0;
        m.SelectedVariant = 0;
        editorkit::fillNumbered(
            List2, [this](int v) { return m.VariantNames[chosenType][v]; }, SavedVariantBlanks);
    } else if (chosenType > 0) {
        editorkit::fillNumbered(
            List1, [this](int t) { return m.TypeNames[t]; }, TypeBlanks);
    }
    return true;
}

void rf6::closeEvent(QCloseEvent* event)
{
    // Unlike Command2 this saves nothing; a name typed but not saved stays in its box.
    event->ignore();
    hide();
}
