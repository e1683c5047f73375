#include "compose/rf4.h"

#include "compose/composing.h"
#include "compose/composingwalk.h"
#include "core/classlists.h"
#include "core/expansion.h"
#include "core/textrules.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "state/sharedstate.h"
#include "toolkit/toolkit.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <iterator>

using toolkit::make;

namespace {

using D = talvfiles::StudentDetails;

// The blanks "ok" takes off the text of a box as it goes into its detail of the shared state:
// those at the start, or those at either end.
enum class Trim { Leading, Both };

// A box of the form: its place, the caption of the label beside it, the text it holds before
// anything fills it, whether its words get capitals when it is left, the slot of the
// substitution table that its text fills, and the detail of the shared state it holds: "ok"
// takes the box's text into it, and showing the student's details fills the box from it.
struct BoxRow {
    int left, top, width, height;
    const char16_t* caption;
    const char16_t* firstText;
    bool capitalised;
    int slot = 0; // 0: none
    QString D::*detail = nullptr;
    Trim trim = Trim::Leading;
    bool shown = true; // false: no box is filled with the detail
    // The detail of a class list's student typed into the box when the reference is begun
    // from the list; -1 for none.
    int listDetail = -1;
};

// The boxes in the order of their numbers (rf4::Box).
const BoxRow Boxes[] = {
    {2040, 480, 2295, 375, u"school", u" ", true, 1},
    {2040, 1080, 2295, 375, u"writer's name", u" ", true, 2},
    {2040, 1680, 2295, 375, u"writer's position", u" ", true, 3, &D::WriterPosition},
    {2040, 2280, 2295, 375, u"date", u" ", true},
    {2040, 2880, 735, 375, u"student's gender", u"M", true, 0, &D::StudentGender, Trim::Both, true,
     classlists::Gender},
    {2040, 3480, 2295, 360, u"given name - student", u"", true, 15, &D::GivenName, Trim::Leading,
     true, classlists::GivenName},
    {2040, 4200, 2295, 375, u"family name - student", u" ", true, 16, &D::FamilyName, Trim::Leading,
     true, classlists::FamilyName},
    {7080, 480, 2295, 375, u"student's class", u" ", true, 0, nullptr, Trim::Leading, true,
     classlists::Class},
    {7080, 1080, 2295, 375, u"time at school", u" ", false, 19, &D::TimeAtSchool, Trim::Leading,
     true, classlists::TimeAtSchool},
    {7080, 1680, 2295, 375, u"enrolment month/year", u" ", true, 17, &D::EnrolmentDate,
     Trim::Leading, true, classlists::EnrolmentDate},
    {7080, 2280, 2295, 375, u"leaving month/year", u" ", true, 18, &D::LeavingDate, Trim::Leading,
     true, classlists::LeavingDate},
    {7080, 2880, 2295, 375, u"previous school", u"", true, 23, &D::PreviousSchool, Trim::Leading,
     true, classlists::PreviousSchool},
    {7080, 3480, 2295, 375, u"clubs", u" ", false, 20, &D::Clubs, Trim::Leading, true,
     classlists::Clubs},
    {7080, 4080, 2295, 375, u"sports", u" ", false, 21, &D::Sports, Trim::Leading, true,
     classlists::Sports},
    {7080, 4680, 2295, 375, u"final year level ", u" ", false, 22, &D::FinalYearLevel,
     Trim::Leading, true, classlists::FinalYearLevel},
    {120, 5040, 4455, 375, u"relationships phrase", u"", false, 4, &D::RelationshipsPhrase,
     Trim::Leading, false},
};
static_assert(std::size(Boxes) == rf4::BoxCount);

// The student's boxes in the form's tab order: the given name to the relationships phrase, then
// the gender.
constexpr rf4::Box StudentBoxesInTabOrder[] = {
    rf4::GivenName,     rf4::FamilyName,     rf4::StudentClass,        rf4::TimeAtSchool,
    rf4::EnrolmentDate, rf4::LeavingDate,    rf4::PreviousSchool,      rf4::Clubs,
    rf4::Sports,        rf4::FinalYearLevel, rf4::RelationshipsPhrase, rf4::StudentGender};

} // namespace

rf4::rf4(SharedState& module, Composing& steps) : m(module), composing(steps)
{
    toolkit::setUpWindow(this, QStringLiteral("rf4"), QStringLiteral("reference preparation"),
                         {QColor(0, 255, 255), Qt::black,
                          toolkit::font(QStringLiteral("MS Sans Serif"), 8.25, true)},
                         {1095, 1365, 9480, 6795});

    const toolkit::Look boxLook(QColor(192, 255, 255), QColor(0, 0, 128));
    const toolkit::Look labelLook(QColor(0, 0, 128), Qt::white);
    for (int i = 0; i < BoxCount; ++i) {
        const BoxRow& row = Boxes[i];
        Text1[i] = make<QLineEdit>(this, toolkit::indexed(QStringLiteral("Text1"), i), QString(),
                                   {row.left, row.top, row.width, row.height}, boxLook);
        Text1[i]->setText(QString::fromUtf16(row.firstText));
        const QString label = toolkit::indexed(QStringLiteral("Label1"), i);
        const QString caption = QString::fromUtf16(row.caption);
        if (i == RelationshipsPhrase) {
            // Its label stands above it.
            Label1[i] = make<QLabel>(this, label, caption, {1560, 4800, 1815, 255},
                                     {labelLook.background, labelLook.text,
                                      toolkit::font(QStringLiteral("Small Fonts"), 6, true)});
            Label1[i]->setAlignment(Qt::AlignCenter);
        } else {
            const int left = row.left < 5000 ? 120 : 5160;
            Label1[i] = make<QLabel>(this, label, caption, {left, row.top, 1935, 255}, labelLook);
        }
        Label1[i]->setBuddy(Text1[i]); // a screen reader names the box by its label
        Label1[i]->setFrameShape(QFrame::Box);
    }
    Text1[GivenName]->setAlignment(Qt::AlignCenter);
    Text1[GivenName]->setFont(toolkit::font(QStringLiteral("MS Sans Serif"), 9.75, true));

    Text2 = make<QPlainTextEdit>(
        this, QStringLiteral("Text2"), QStringLiteral("hint line"), {0, 0, 9615, 375},
        {Qt::white, QColor(0, 0, 192), toolkit::font(QStringLiteral("Arial"), 9, true, true)});

    Text3 =
        make<QLineEdit>(this, QStringLiteral("Text3"), QString(), {7080, 5280, 2295, 375}, boxLook);
    Text3->setText(QStringLiteral(" "));
    auto* savedAs = make<QLabel>(this, QString(), QStringLiteral("reference saved as"),
                                 {5160, 5280, 1935, 255}, labelLook);
    savedAs->setBuddy(Text3);
    savedAs->setFrameShape(QFrame::Box);

    Command1 =
        make<QPushButton>(this, QStringLiteral("Command1"),
                          QStringLiteral("ok - proceed with reference"), {1080, 5760, 3135, 375});
    Command2 = make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("change"),
                                 {2760, 2880, 1575, 375});
    Command3 =
        make<QPushButton>(this, QStringLiteral("Command3"),
                          QStringLiteral("cancel - return to menu"), {5040, 5760, 3135, 375});

    additions = std::make_unique<AdditionsPanel>();
    additionsButton =
        make<QPushButton>(this, QStringLiteral("additionsButton"),
                          QStringLiteral("destination and details..."), {1080, 6240, 3135, 375});
    additionsButton->setFocusPolicy(Qt::ClickFocus);
    composingwalk::pressWith(additionsButton, Qt::ALT | Qt::Key_D);
    additionsButton->setAccessibleDescription(
        QStringLiteral("Alt+D: where the reference goes, and more details of the student"));
    connect(additionsButton, &QPushButton::clicked, additions.get(), &AdditionsPanel::open);

    for (int i = 0; i < BoxCount; ++i) {
        toolkit::onGotFocus(Text1[i], [this, i] { Text1_GotFocus(i); });
        toolkit::onLostFocus(Text1[i], [this, i] { Text1_LostFocus(i); });
    }
    connect(Command1, &QPushButton::clicked, this, &rf4::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &rf4::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &rf4::Command3_Click);

    // The gender box comes after the relationships phrase, the given name before the family
    // name.
    Text2->setTabChangesFocus(true);
    QList<QWidget*> order{Command1,    Text1[School], Text1[Writer], Text1[WriterPosition],
                          Text1[Date], Command2};
    for (const Box box : StudentBoxesInTabOrder)
        order.append(Text1[box]);
    order << Text2 << Text3 << Command3;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void rf4::showWithOpeningHint()
{
    fromList.reset(); // until a class list begins the reference
    classWriter.clear();
    show();
    raise();
    activateWindow();
    Text2->setPlainText(
        QStringLiteral("click in the boxes you wish to change or used tab to proceed down the "
                       "page. You do not need to type capitals - they will be inserted by the "
                       "program where needed"));
    toolkit::announce(Text2);
}

void rf4::openForTheStudentOf(const QString& file)
{
    fromList.reset();
    classWriter.clear();
    for (int i = StudentGender; i <= Sports; ++i)
        Text1[i]->clear();
    proposeFile(file);
    show();
    raise();
    activateWindow();
    Text2->setPlainText(QStringLiteral("Whose is %1? Fill in the student, then press \"ok - "
                                       "proceed with reference\": the reference stays as it is.")
                            .arg(QFileInfo(file).fileName()));
    toolkit::announce(Text2);
    Text1[StudentGender]->setFocus();
}

void rf4::Text1_GotFocus(int index)
{
    QString hint;
    if (index == Writer)
        hint = QStringLiteral(
            "include qualifications after the name if you wish to have them printed");
    else if (index == TimeAtSchool)
        hint = QStringLiteral("write this as 'five years' or 'six months' or 'three terms'");
    else if (index == RelationshipsPhrase)
        hint = QStringLiteral("this is not needed for most students - few sentences use it");
    Text2->setPlainText(hint);
    // Heard with the box, as it is read beside it.
    Text1[index]->setAccessibleDescription(hint);
}

void rf4::Text1_LostFocus(int index)
{
    QLineEdit* box = Text1[index];
    // The school and the writer that go into a reference come from the basic information.
    if (index == School)
        box->setText(m.SchoolName);
    if (index == Writer)
        box->setText(classWriter.isEmpty() ? m.SignatureName : classWriter);
    if (Boxes[index].capitalised) {
        QString text = box->text();
        SharedState::CapitalizeWords(text);
        box->setText(text);
        // As when the box is filled: a text longer than the box shows its start.
        box->setCursorPosition(0);
    }
    if (index == FamilyName) {
        proposeStudentsFile(textrules::referenceNameOnFamilyName(
            m.SavePath, Text1[FamilyName]->text(), Text1[GivenName]->text()));
    }
}

void rf4::Command1_Click()
{
    if (!genderKnown() || !composing.clearReferenceForWalk())
        return;
    m.WriterName = classWriter.isEmpty() ? m.SignatureName : classWriter;
    for (int i = 0; i < BoxCount; ++i) {
        const BoxRow& row = Boxes[i];
        if (!row.detail)
            continue;
        const QString text = Text1[i]->text();
        m.*row.detail =
            row.trim == Trim::Both ? textrules::trimBoth(text) : textrules::trimLeft(text);
    }
    m.chooseGenderWords(Text1[StudentGender]->text());
    m.StudentClass = textrules::trimBoth(Text1[StudentClass]->text());
    m.ReferenceFileName =
        platform::typedPath(textrules::trimBoth(Text3->text()), textrules::trimBoth(proposedFile));
    m.ReferenceDestination = additions->destination();
    m.facts = additions->facts();
    m.SaveStudentDetails();
    additions->hide();
    hide();
    composing.beginWalk();
}

void rf4::Command2_Click()
{
    QLineEdit* gender = Text1[StudentGender];
    gender->setText(gender->text() == u"M" ? QStringLiteral("F") : QStringLiteral("M"));
}

void rf4::Command3_Click()
{
    composing.leavePreparation();
    additions->hide();
    hide();
}

void rf4::closeEvent(QCloseEvent* event)
{
    // The title-bar button leaves the form as "cancel - return to menu" does.
    Command3_Click();
    event->accept();
}

void rf4::showStudentDetails(const QString& school, const QString& writer)
{
    Text1[School]->setText(school);
    Text1[Writer]->setText(writer);
    for (int i = 0; i < BoxCount; ++i) {
        if (Boxes[i].detail && Boxes[i].shown)
            Text1[i]->setText(m.*Boxes[i].detail);
    }
    Text1[Date]->setText(textrules::dateText(platform::today()));
    // A long club list reads from its start, not from where the cursor lands after setText.
    for (QLineEdit* box : Text1)
        box->setCursorPosition(0);
    proposeStudentsFile(textrules::referenceNameOnLoading(m.SavePath, Text1[FamilyName]->text(),
                                                          Text1[GivenName]->text()));
    additions->setFacts(m.facts);
}

void rf4::proposeStudentsFile(const QString& byRule)
{
    // One student, one file: the one a reference of theirs was saved to, whichever rule named
    // the file then; a student not saved for before takes the rule's name.
    const StudentName student{textrules::trimBoth(Text1[GivenName]->text()),
                              textrules::trimBoth(Text1[FamilyName]->text())};
    const history::Entry* saved =
        student.full().trimmed().isEmpty() ? nullptr : m.latestReferenceOf(student);
    proposeFile(saved ? saved->file : byRule);
}

void rf4::proposeFile(const QString& file)
{
    proposedFile = file;
    Text3->setText(QDir::toNativeSeparators(file));
}

bool rf4::genderKnown()
{
    if (!fromList)
        return true;
    // What the teacher typed follows the words' own rule, as ever.
    const QString shown = textrules::trimBoth(Text1[StudentGender]->text());
    if (shown.compare(fromList->gender, Qt::CaseInsensitive) != 0 ||
        !classlists::genderOf(shown).isEmpty())
        return true;
    const QStringList answers{QStringLiteral("M"), QStringLiteral("F"), QStringLiteral("X"),
                              QStringLiteral("Cancel")};
    const int answer = m.choose(QStringLiteral("The gender of %1 is not given. Write with M, F or "
                                               "X words?")
                                    .arg(fromList->student.full()),
                                answers, 3);
    if (answer < 0 || answer >= 3)
        return false;
    Text1[StudentGender]->setText(answers[answer]);
    if (classlists::ClassList* list = m.classLists.find(fromList->list)) {
        for (classlists::Student& s : list->students) {
            if (s.name().key() == fromList->student.key())
                s.details[classlists::Gender] = answers[answer];
        }
        m.saveClassLists();
    }
    fromList.reset();
    return true;
}

void rf4::beginReferenceFor(const classlists::Student& student)
{
    fromList = FromList{m.classLists.chosen, student.name(), student.details[classlists::Gender]};
    for (const Box box : StudentBoxesInTabOrder) {
        const int detail = Boxes[box].listDetail;
        if (detail < 0 || student.details[detail].isEmpty())
            continue;
        Text1[box]->setText(student.details[detail]);
        Text1_LostFocus(box);
    }
    // What the class takes unless the student has their own; the writer of the class's
    // references.
    const classlists::Defaults defaults = m.classLists.defaults.value(m.classLists.chosen);
    classWriter = defaults.writerName;
    for (const auto& [box, value] :
         {std::pair{LeavingDate, defaults.leaving}, std::pair{TimeAtSchool, defaults.timeAtSchool},
          std::pair{Writer, defaults.writerName},
          std::pair{WriterPosition, defaults.writerPosition}}) {
        const bool theirs = box != Writer && box != WriterPosition &&
                            !student.details[Boxes[box].listDetail].isEmpty();
        if (!value.isEmpty() && !theirs) {
            Text1[box]->setText(value);
            Text1_LostFocus(box);
        }
    }
    if (student.written.isValid())
        additions->setDestination(student.destination);
    else if (m.latestReferenceOf(student.name()) || !defaults.destination)
        additions->setDestination(m.destinationFor(student.name()));
    else
        additions->setDestination(*defaults.destination);
    // The facts are the student's own: none of the last student's stay.
    additions->setFacts(student.facts());
}

QString rf4::captionOfSlot(int slot) const
{
    // The facts stand in the panel of additions, named there.
    if (slot >= studentfacts::FirstSlot && slot < studentfacts::FirstSlot + studentfacts::Count)
        return studentfacts::factName(slot - studentfacts::FirstSlot);
    for (int i = 0; i < BoxCount; ++i) {
        if (slot > 0 && Boxes[i].slot == slot)
            return textrules::trimBoth(Label1[i]->text());
    }
    return QString();
}
