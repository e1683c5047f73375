/*
 * Offers ten wordings in rows and passes the chosen one to Composing. setWording fills a row and
 * remembers its text up to the "~" mark. A click on any part of the row ends in chooseWording,
 * which reads the box again, cuts it at the same mark, and reports whether the text has changed
 * since it was filled in. The form is then minimised, and setNormalWindowState brings it back to
 * its former size. "cancel", Escape and the title-bar button share one way out, which hides the
 * form and returns to the preparation form.
 */
#include "compose/rf5.h"

#include "compose/composing.h"
#include "compose/composingwalk.h"
#include "compose/rowmarks.h"
#include "platform/printing.h"
#include "state/sharedstate.h"
#include "toolkit/toolkit.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTextDocument>

using toolkit::make;

rf5::rf5(SharedState& module, Composing& steps) : m(module), composing(steps)
{
    const QColor lightCyan(192, 255, 255);
    toolkit::setUpWindow(
        this, QStringLiteral("rf5"), QStringLiteral("writing reference for current student"),
        {lightCyan, Qt::black, toolkit::font(QStringLiteral("Arial"), 12, true, true)},
        {1005, 450, 10755, 7560});
    // Made taller than it is wide, it shows "cancel" and "print screen" below its own height.
    toolkit::growUniformly(this);

    const QString instructions = QStringLiteral(
        "Choose the most appropriate of the sentences on the screen and click on the number of "
        "the sentence (or in either label or sentence box).  The sentence you choose is added to "
        "the reference and the current reference appears. If OK click on next sentence.   If you "
        "make a mistake click on undo last sentence.  When finished edit to reference to more "
        "truly fit the student");
    Label1 = make<QLabel>(
        this, QStringLiteral("Label1"), instructions, {0, 120, 10815, 735},
        {Qt::white, QColor(255, 0, 0), toolkit::font(QStringLiteral("Arial"), 9, false, true)});
    Label1->setWordWrap(true);

    Text3 = make<QLineEdit>(
        this, QStringLiteral("Text3"), QStringLiteral("sentence heading"), {0, 960, 9615, 330},
        {QColor(0, 0, 128), Qt::white, toolkit::font(QStringLiteral("Arial"), 11.25, true)});

    for (int i = 0; i < 10; ++i) {
        // Rows stand 600 units apart, so row 0 starts at 1440 and row 9 at 6840. The index runs
        // from 0 to 9 in the arrays and handlers, while the number shown is one higher.
        const int top = 1440 + 600 * i;
        const QString number = QString::number(i + 1);

        auto* label = make<QLabel>(
            this, toolkit::indexed(QStringLiteral("Label2"), i), number, {0, top, 255, 255},
            {QColor(128, 255, 255), Qt::black, toolkit::font(QStringLiteral("Arial"), 9.75, true)});
        label->setAlignment(Qt::AlignCenter);
        Label2[i] = label;

        const QString nameName = toolkit::indexed(QStringLiteral("Text2"), i);
        const QString nameCaption = QStringLiteral("variant name ") + number;
        // Neighbouring parts of a row overlap by 15 units: the number ends at 255 and the name
        // starts at 240, the name ends at 3855 and the wording starts at 3840. A change to one
        // width has to be carried on to the next left edge.
        const toolkit::Place namePlace{240, top, 3615, i == 1 ? 480 : 495};
        const toolkit::Look nameLook(lightCyan,
                                     i == 0 || i == 2 ? QColor(255, 0, 0) : QColor(192, 0, 0),
                                     toolkit::font(QStringLiteral("Arial"), 9, false, true));
        // The fifth name box is multi-line, and its class has no text interface in common with
        // QLineEdit. That is why Text2 holds plain QWidget pointers, and why its text goes through
        // variantName and setVariantName.
        if (i == 4) {
            auto* box = make<QPlainTextEdit>(this, nameName, nameCaption, namePlace, nameLook);
            box->setPlainText(QStringLiteral("Text2"));
            box->setTabChangesFocus(true);
            Text2[i] = box;
        } else {
            auto* box = make<QLineEdit>(this, nameName, nameCaption, namePlace, nameLook);
            box->setText(QStringLiteral("Text2"));
            Text2[i] = box;
        }

        // Kerning and shaping cost a third of the time a sentence takes to show, for no
        // visible gain in a font this small.
        QFont small = toolkit::font(QStringLiteral("Small Fonts"), i == 0 ? 6 : 6.75);
        small.setKerning(false);
        small.setStyleStrategy(QFont::PreferNoShaping);
        auto* wording = make<QPlainTextEdit>(
            this, toolkit::indexed(QStringLiteral("Text1"), i), QStringLiteral("wording ") + number,
            {3840, top, 6735, 615}, {lightCyan, QColor(0, 0, 192), small});
        wording->setPlainText(QStringLiteral("Text1"));
        // Otherwise Tab would type a tab character into the wording instead of moving on.
        wording->setTabChangesFocus(true);
        Text1[i] = wording;

        // The index is captured by value, because the clicks come long after the loop has ended.
        toolkit::onClick(label, [this, i] { Label2_Click(i); });
        toolkit::onClick(Text2[i], [this, i] { Text2_Click(i); });
        toolkit::onClick(wording, [this, i] { Text1_Click(i); });
    }

    const toolkit::Look buttonLook(
        toolkit::font(QStringLiteral("Comic Sans MS"), 8.25, false, true));
    Command2 = make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("cancel"),
                                 {7560, 7680, 1335, 375}, buttonLook);
    Command1 = make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("print screen"),
                                 {9480, 7680, 1575, 375}, buttonLook);

    // Made after the form's own controls, so the Tab key reaches them last. They fill the
    // narrow room between the wordings and the form's edge.
    const QIcon warning = QIcon::fromTheme(QStringLiteral("dialog-warning"),
                                           style()->standardIcon(QStyle::SP_MessageBoxWarning));
    for (int i = 0; i < 10; ++i) {
        const QString number = QString::number(i + 1);
        // The left edge is where the wordings end, 3840 + 6735 = 10575, and the width of 180
        // reaches the form's own width of 10755.
        rowMarks[i] =
            make<RowMarks>(this, toolkit::indexed(QStringLiteral("RowMarks"), i),
                           QStringLiteral("marks ") + number, {10575, 1440 + 600 * i, 180, 615});
        emptyDetails[i] =
            rowMarks[i]->addMark(warning, toolkit::indexed(QStringLiteral("EmptyDetails"), i),
                                 QStringLiteral("empty details ") + number);
        // Made without an icon, since markUsedBefore gives it a count to show as text.
        usedBefore[i] =
            rowMarks[i]->addMark(QIcon(), toolkit::indexed(QStringLiteral("UsedBefore"), i),
                                 QStringLiteral("used before ") + number);
    }
    connect(Command1, &QPushButton::clicked, this, &rf5::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &rf5::Command2_Click);
    // A plain QWidget does not close on Escape by itself. The shortcut belongs to the whole
    // window, so it works from whichever box has the keyboard.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &rf5::Command2_Click);
    // Left until the end because it works on the rows' labels and boxes, which must exist by then.
    composingwalk::attach(*this);
}

// The cast without a check relies on the constructor making just two kinds of name box. A third
// kind would need its own branch here and in setVariantName.
QString rf5::variantName(int index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(Text2[index]))
        return line->text();
    return static_cast<QPlainTextEdit*>(Text2[index])->toPlainText();
}

void rf5::setVariantName(int index, const QString& name)
{
    if (auto* line = qobject_cast<QLineEdit*>(Text2[index]))
        line->setText(name);
    else
        static_cast<QPlainTextEdit*>(Text2[index])->setPlainText(name);
}

void rf5::setWording(int index, const QString& wording)
{
    // Straight into the document: the box's own setPlainText lays the old text out once more
    // only to select it, which doubles the time the teacher waits for each sentence.
    Text1[index]->document()->setPlainText(wording);
    // Without a "~", indexOf gives -1 and left(-1) keeps the whole text; "He is kind.~x" is kept
    // as "He is kind.". The cut has to match the one in chooseWording, or an untouched wording
    // would count as changed.
    offered[index] = wording.left(wording.indexOf(u'~'));
}

void rf5::markEmptyDetails(int index, const QStringList& captions)
{
    // An empty tip is how a row without empty details loses its mark, so this has to be called for
    // such rows too when the form is filled again.
    rowMarks[index]->setTip(emptyDetails[index],
                            captions.isEmpty()
                                ? QString()
                                : QStringLiteral("This wording uses details that are empty: ") +
                                      captions.join(QStringLiteral(", ")));
}

void rf5::markUsedBefore(int index, const StudentNames& students)
{
    QStringList names;
    for (const StudentName& student : students)
        names.append(student.full());
    // The count is filled in first, then the noun and the names in one call, so a "%" in a name is
    // not taken for a placeholder. Two students A and B give "chosen for 2 other students: A, B".
    const QString tip =
        names.isEmpty() ? QString()
                        : QStringLiteral("This wording was chosen for %1 other %2: %3")
                              .arg(names.size())
                              .arg(names.size() == 1 ? u"student" : u"students", names.join(u", "));
    rowMarks[index]->setTip(usedBefore[index], tip, QString::number(names.size()) + u'×');
}

// Undoes the minimising done by chooseWording. Only that one flag is cleared, so a form that was
// maximised before comes back maximised.
void rf5::setNormalWindowState()
{
    // Maximised or resized, the form stays as the teacher made it.
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

void rf5::Label2_Click(int index)
{
    chooseWording(index);
}

void rf5::Text1_Click(int index)
{
    chooseWording(index);
}

void rf5::Text2_Click(int index)
{
    chooseWording(index);
}

void rf5::chooseWording(int index)
{
    // Read from the box and not from offered, so that what the teacher typed into the wording goes
    // into the reference. Typing after the "~" is cut off and does not count as a change; if the
    // mark itself was deleted, the whole text is taken.
    QString t = toolkit::boxText(Text1[index]);
    const qsizetype endMark = t.indexOf(u'~');
    if (endMark >= 0)
        t.truncate(endMark);

    // The main window takes the keyboard with the wording: minimised after, this form can no
    // longer hand it to whichever window stands behind it (the class list's "next student").
    composing.takeWording(index + 1, t, t != offered[index]);
    showMinimized();
}

void rf5::Command1_Click()
{
    // The result is a message for the teacher, and an empty one means there is nothing to report.
    const QString problem = platform::printWindowImage(this);
    if (!problem.isEmpty())
        m.warn(problem);
}

void rf5::closeEvent(QCloseEvent* event)
{
    // Runs before the event is accepted, so the preparation form is called back on this way out as
    // well.
    Command2_Click();
    event->accept();
}

void rf5::Command2_Click()
{
    hide();
    composing.backToPreparation();
}
