#include "help/helper.h"

#include "core/fileio.h"
#include "core/talvfiles.h"
#include "core/textrules.h"
#include "state/sharedstate.h"
#include "toolkit/toolkit.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QShortcut>

using toolkit::make;

namespace {

const QColor Blue(0, 0, 255);

// The press on the list's arrow that takes the focus from the text hides the window before
// the list opens; a list of a hidden window must not open on its own.
class TopicList : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override
    {
        if (isVisible())
            QComboBox::showPopup();
    }
};

} // namespace

helper::helper(SharedState& module, QWidget* owner) : QWidget(owner, Qt::Window), m(module)
{
    setAttribute(Qt::WA_DeleteOnClose);
    toolkit::setUpWindow(
        this, QStringLiteral("helper"), QStringLiteral("reference help"),
        {QColor(0, 128, 128), Qt::black, toolkit::font(QStringLiteral("MS Sans Serif"), 8.25)},
        {5070, 1455, 6120, 6720});

    Label1 =
        make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("TYPE FIRST LETTERS OF ITEM"),
                     {120, 120, 4815, 255}, {Qt::white, Blue});
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);

    Combo1 = new TopicList(this);
    Combo1->setEditable(true);
    // The edit field finds a topic by its first letters; what is typed never becomes a topic.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    toolkit::setUp(Combo1, QStringLiteral("Combo1"), QString(), {120, 480, 5775, 315},
                   {Qt::white, Blue});
    Label1->setBuddy(Combo1); // a screen reader names the list by its label
    connect(Combo1, &QComboBox::activated, this, &helper::Combo1_Click);

    Text1 = make<QPlainTextEdit>(this, QStringLiteral("Text1"), QStringLiteral("help text"),
                                 {120, 960, 5775, 6135},
                                 {Qt::white, QColor(0, 192, 192),
                                  toolkit::font(QStringLiteral("MS Sans Serif"), 12, false, true)});
    Text1->hide();
    toolkit::onDoubleClick(Text1, [this] { Text1_DblClick(); });
    // The keyboard's double click: a teacher who works without the mouse saves the same way.
    auto* save = new QShortcut(QKeySequence::Save, Text1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(save, &QShortcut::activated, this, &helper::Text1_DblClick);
    Text1->setToolTip(QStringLiteral("Double click, or press %1, to save this help text")
                          .arg(save->key().toString(QKeySequence::NativeText)));
    toolkit::onLostFocus(Text1, [this] { Text1_LostFocus(); });
}

void helper::addTopic(const QString& entry)
{
    int at = 0;
    while (at < Combo1->count() &&
           QString::compare(Combo1->itemText(at), entry, Qt::CaseInsensitive) <= 0)
        ++at;
    Combo1->insertItem(at, entry);
    Combo1->setCurrentIndex(-1); // the edit field stays empty until a topic is chosen
}

QString helper::helpTextsFile() const
{
    return m.bankFile(talvfiles::HelpTextsFile);
}

void helper::Combo1_Click()
{
    m.HelpRecordNumber = textrules::trailingNumber(Combo1->currentText(), 3);
    if (m.HelpRecordNumber >= 1) {
        fileio::Outcome outcome;
        m.HelpRecord = talvfiles::readHelpRecord(helpTextsFile(), m.HelpRecordNumber, &outcome);
        m.warnAboutOnce(textsTold, talvfiles::HelpTextsWhat, helpTextsFile(), outcome,
                        outcome.problem == fileio::Problem::Short
                            ? QStringLiteral("What is missing of the topic's text is left blank.")
                            : QStringLiteral("The topic's text is left empty."));
    } else {
        // The topic names no record: there is nothing to read.
        m.HelpRecord = textrules::fixedText(QString(), talvfiles::HelpRecordLength);
    }
    // Without its padding, so that words typed at its visible end stay inside the record; the
    // padding is put back when it is saved.
    Text1->setPlainText(textrules::toBoxText(textrules::trimRight(m.HelpRecord)));
    Text1->show();
}

void helper::Text1_DblClick()
{
    // The message box takes the focus from the text, yet the text must stay to be saved again.
    const QScopedValueRollback<bool> telling(tellingTheTeacher, true);
    if (!m.bank.mayChange())
        return;
    const QString text =
        textrules::toFileText(toolkit::boxText(Text1), textrules::trimRight(m.HelpRecord));
    m.HelpRecord = talvfiles::fieldText(text, talvfiles::HelpRecordLength);
    const fileio::Outcome saved =
        talvfiles::writeHelpRecord(helpTextsFile(), m.HelpRecordNumber, m.HelpRecord);
    m.warnAbout(talvfiles::HelpTextsWhat, helpTextsFile(), saved,
                QStringLiteral("Nothing was saved; the text stays on the screen."));
    if (saved.ok())
        m.bank.saved(talvfiles::HelpTextsFile);
    if (saved.ok() && textrules::trimRight(text).size() > talvfiles::HelpRecordLength) {
        // Blanks typed at the end are padding all the same; only a cut of words is worth telling.
        m.warn(QStringLiteral("The help texts \"%1\" hold 1200 characters for each topic (a line "
                              "break counts as two), so the end of this one was not saved. The "
                              "whole text stays on the screen.")
                   .arg(QDir::toNativeSeparators(helpTextsFile())));
    }
}

void helper::Text1_LostFocus()
{
    if (tellingTheTeacher)
        return;
    hide();
    Text1->hide();
}
