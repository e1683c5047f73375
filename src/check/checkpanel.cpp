/*
 * Keeps the status bar's length label and findings button in step with the reference text. Every
 * text change recounts the length, but the text is checked again only while `following` is set.
 * check() sets it after handing the checker the current student, names and wordings;
 * referenceGone() ends it with the findings still on show, and clear() drops them. Each check runs
 * through find(), which stores the findings together with the text they were found in, and the
 * list is filled from those stored values only while it is visible or being opened.
 */
#include "check/checkpanel.h"

#include "check/findingswindow.h"
#include "core/expansion.h"
#include "state/sharedstate.h"
#include "toolkit/toolkit.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTextCursor>

#include <algorithm>
#include <array>

using referencecheck::Finding;
using referencecheck::Kind;

namespace {

// The English locale groups the thousands, so 1234 gives "1,234 characters". Only a count of 1
// takes `one`; 0 takes `many`.
QString counted(qsizetype count, const QString& one, const QString& many)
{
    return QLocale(QLocale::English).toString(qlonglong(count)) + u' ' + (count == 1 ? one : many);
}

// Compares whole words whatever their case. describe() takes a word that is not in the list for a
// girl's word.
bool isBoysWord(const QString& word)
{
    const auto& words = expansion::genderWords(expansion::Gender::Male);
    return std::any_of(words.begin(), words.end(),
                       [&](const QString& w) { return w.compare(word, Qt::CaseInsensitive) == 0; });
}

// What the finding is, in a few words: "\"his\" in a girl's reference".
QString describe(const Finding& finding, const QString& text, const StudentNames& others)
{
    // simplified() turns line breaks and runs of blanks into one blank, so that a finding that
    // spans lines still fits one row.
    const QString words = text.mid(finding.position, finding.length).simplified();
    switch (finding.kind) {
    case Kind::OtherGender:
        // The word is of the gender that the student is not, so a boy's word means a girl's
        // reference and the other way round.
        return QStringLiteral("\"%1\" in a %2 reference")
            .arg(words, isBoysWord(words) ? u"girl's" : u"boy's");
    case Kind::OtherStudent:
        // `finding.student` refers to the names given to the checker, so `others` must be the ones
        // of the same check.
        return QStringLiteral("\"%1\" names another student, %2")
            .arg(words, others.value(finding.student).full());
    case Kind::Placeholder:
        return QStringLiteral("\"%1\", a placeholder not filled in").arg(words);
    case Kind::EndMark:
        return QStringLiteral("\"%1\", an end mark left in the text").arg(words);
    case Kind::RepeatedWord:
        return QStringLiteral("\"%1\", a word written twice").arg(words);
    case Kind::RepeatedSentence:
        return QStringLiteral("a sentence written twice");
    case Kind::EmptyDetail:
        return QStringLiteral("a wording that uses details left empty (%1)")
            .arg(finding.emptyDetails.join(QStringLiteral(", ")));
    case Kind::LooseBlank:
        // Only the last character is quoted, which is the mark after the blank; back() needs at
        // least one character left by simplified().
        return QStringLiteral("a blank before \"%1\" where a detail is empty").arg(words.back());
    }
    return QString();
}

} // namespace

// The text edit is the panel's parent and deletes it, while the label and the button belong to the
// status bar.
CheckPanel::CheckPanel(SharedState& module, QPlainTextEdit& reference, QStatusBar& bar)
    : QObject(&reference), m(module), reference(reference)
{
    length = new QLabel(&bar);
    length->setObjectName(QStringLiteral("ReferenceLength"));
    length->hide();
    findings = new QPushButton(&bar);
    findings->setObjectName(QStringLiteral("CheckFindings"));
    findings->setAutoDefault(false);
    findings->hide();
    bar.addPermanentWidget(length);
    bar.addPermanentWidget(findings);

    // A key of the window's own, while the findings are on show.
    auto* key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_K), findings);
    // Qt does not fire a shortcut whose parent widget is hidden, so hiding the button also
    // switches the key off. The window context lets it work while the keyboard is in the text.
    key->setContext(Qt::WindowShortcut);
    findings->setToolTip(key->key().toString(QKeySequence::NativeText) +
                         QStringLiteral(" opens the list"));

    connect(key, &QShortcut::activated, this, &CheckPanel::openWindow);
    connect(&reference, &QPlainTextEdit::textChanged, this, &CheckPanel::textChanged);
    connect(findings, &QPushButton::clicked, this, &CheckPanel::openWindow);
}

void CheckPanel::check()
{
    std::array<QString, 10> genderWords;
    // The words in use start at element 1. The array takes ten, so `GenderWords` may hold eleven
    // elements at most.
    std::copy(m.GenderWords.begin() + 1, m.GenderWords.end(), genderWords.begin());
    student = {m.GivenName, m.FamilyName};
    others = m.otherStudents();
    const int last = int(m.lastSentence());
    // Wordings count from 1 too: with `last` 3, elements 1 to 3 are copied, and with 0 or less the
    // list is empty.
    const QList<referencecheck::ChosenWording> chosen(
        m.chosenWordings.begin() + 1, m.chosenWordings.begin() + 1 + std::max(0, last));
    checker.checkAgainst(genderWords, student, others, chosen);
    const QString text = reference.toPlainText();
    // Set before find(), because the list's heading depends on it.
    following = !text.isEmpty();
    if (!following)
        return;
    find(text);
    if (!found.isEmpty() || !tooLong.isEmpty())
        toolkit::announce(findings);
}

// After referenceGone() an empty text leaves the old findings on show, and the first text that
// comes in clears them as the start of the next reference.
void CheckPanel::textChanged()
{
    const QString text = reference.toPlainText();
    checker.setText(text);
    const referencecheck::Length counts = checker.length();
    length->setText(
        counted(counts.characters, QStringLiteral("character"), QStringLiteral("characters")) +
        QStringLiteral(", ") +
        counted(counts.words, QStringLiteral("word"), QStringLiteral("words")));
    length->setVisible(!text.isEmpty());

    // The teacher may empty the text on the way to a new one (select all, then type or paste):
    // the findings go on following it until a command empties it.
    if (following)
        find(text);
    else if (!text.isEmpty() && !findings->isHidden())
        clear();
}

void CheckPanel::refresh()
{
    if (following)
        find(reference.toPlainText());
}

// Must come before the command empties the text: while `following` is still set, textChanged()
// would replace the findings with those of an empty text. Showing them again changes the heading
// of an open list.
void CheckPanel::referenceGone()
{
    if (!following)
        return;
    following = false;
    showFindings();
}

void CheckPanel::clear()
{
    following = false;
    checkedText.clear();
    found.clear();
    tooLong.clear();
    findings->hide();
    if (window)
        window->hide();
}

void CheckPanel::find(const QString& text)
{
    checker.setText(text);
    checkedText = text;
    found = checker.findings();
    // Calling an unset std::function throws, hence the test.
    tooLong = lengthProblem ? lengthProblem() : QString();
    const qsizetype count = this->count();
    findings->setText(count == 0 ? QStringLiteral("nothing to check")
                                 : counted(count, QStringLiteral("thing to check"),
                                           QStringLiteral("things to check")));
    findings->show();
    showFindings();
}

// The rows of findings keep the order of `found`, so that select() can use a row's number as an
// index.
QStringList CheckPanel::rows() const
{
    QStringList rows;
    for (const Finding& finding : found)
        rows.append(describe(finding, checkedText, others) + QStringLiteral(": ") +
                    finding.context);
    // Of the whole reference, so it has no place in the text to select: it comes last.
    if (!tooLong.isEmpty())
        rows.append(tooLong);
    return rows;
}

void CheckPanel::showFindings()
{
    // Written out only for a list on show: the status bar needs no more than their count.
    if (window && window->isVisible())
        fillWindow();
}

void CheckPanel::fillWindow()
{
    const QStringList shown = rows();
    const QString whose = QStringLiteral("the reference for ") + student.full();
    window->showFindings(shown.isEmpty() ? QStringLiteral("Nothing to check in ") + whose + u'.'
                         : following     ? QStringLiteral("To check in ") + whose + u':'
                                         : QStringLiteral("To check in ") + whose +
                                           QStringLiteral(", which is no longer on the screen:"),
                         shown);
}

// The window is built and connected once, then only hidden and shown again.
void CheckPanel::openWindow()
{
    if (!window) {
        window = new FindingsWindow(reference.window());
        connect(window, &FindingsWindow::movedTo, this, [this](int row) { select(row, false); });
        connect(window, &FindingsWindow::chosen, this, [this](int row) { select(row, true); });
    }
    // Filled before it is placed, since placeBesideText() sizes the window to its contents. A
    // window already visible stays where the teacher put it.
    fillWindow();
    if (!window->isVisible())
        placeBesideText();
    window->show();
    window->raise();
    window->activateWindow();
    window->list->setFocus();
    if (window->list->currentRow() < 0 && window->list->count() > 0)
        window->list->setCurrentRow(0);
}

void CheckPanel::placeBesideText()
{
    // Beside the main window where the screen has room, else below, to the left or above it;
    // failing all of those, at the screen's corner furthest from the text.
    QWidget* main = reference.window();
    const QScreen* screen = main->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    window->adjustSize();
    const QSize size = window->frameGeometry().size();
    const QRect beside = main->frameGeometry();
    // right() is the last pixel inside: a main window from 0 to 999 puts the list at 1000.
    const QPoint places[] = {{beside.right() + 1, beside.top()},
                             {beside.left(), beside.bottom() + 1},
                             {beside.left() - size.width(), beside.top()},
                             {beside.left(), beside.top() - size.height()}};
    for (const QPoint& at : places) {
        if (free.contains(QRect(at, size))) {
            window->move(at);
            return;
        }
    }
    const QRect text(reference.mapToGlobal(QPoint(0, 0)), reference.size());
    // With the text left of the screen's centre, the list goes to the right edge: on pixels 0 to
    // 1919 a list 400 wide starts at 1920 - 400 = 1520.
    const QPoint corner(
        text.center().x() < free.center().x() ? free.right() - size.width() + 1 : free.left(),
        text.center().y() < free.center().y() ? free.bottom() - size.height() + 1 : free.top());
    window->move(corner);
}

void CheckPanel::select(int row, bool edit)
{
    // With two findings and a length problem, row 2 is the length's and selects nothing. Without
    // `following` the positions belong to a text that is gone.
    if (!following || row < 0 || row >= found.size())
        return;
    QTextCursor cursor(reference.document());
    cursor.setPosition(int(found[row].position));
    // Keeping the anchor makes the selection: position 10 and length 3 select characters 10 to 12.
    cursor.setPosition(int(found[row].position + found[row].length), QTextCursor::KeepAnchor);
    reference.setTextCursor(cursor);
    reference.ensureCursorVisible();
    // Without `edit` the keyboard stays in the list, so that the arrow keys can go on through the
    // rows.
    if (edit) {
        reference.window()->raise();
        reference.window()->activateWindow();
        reference.setFocus();
    }
}

qsizetype CheckPanel::count() const
{
    return found.size() + (tooLong.isEmpty() ? 0 : 1);
}
