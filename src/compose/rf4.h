#pragma once

#include "compose/additionspanel.h"
#include "core/studentname.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Composing;
class SharedState;
namespace classlists {
struct Student;
}

// The reference preparation form: whom the next reference is for.
class rf4 : public QWidget {
    Q_OBJECT
public:
    rf4(SharedState& module, Composing& composing);

    // The boxes of Text1 by what each holds; the values are their indices.
    enum Box {
        School,
        Writer,
        WriterPosition,
        Date,
        StudentGender,
        GivenName,
        FamilyName,
        StudentClass,
        TimeAtSchool,
        EnrolmentDate,
        LeavingDate,
        PreviousSchool,
        Clubs,
        Sports,
        FinalYearLevel,
        RelationshipsPhrase,
        BoxCount
    };

    std::array<QLineEdit*, BoxCount> Text1{};
    std::array<QLabel*, BoxCount> Label1{};
    QPlainTextEdit* Text2; // the hint line
    QLineEdit* Text3;      // "reference saved as"
    QPushButton* Command1; // "ok - proceed with reference"
    QPushButton* Command2; // "change"
    QPushButton* Command3; // "cancel - return to menu"
    // An addition in the form's free space, out of its tab order (Alt+D presses it): opens the
    // panel of additions, where the reference's destination is chosen.
    QPushButton* additionsButton;
    std::unique_ptr<AdditionsPanel> additions;

    // The school and the writer boxes from `school` and `writer`, the boxes of the student's
    // details from the shared state (all but the relationships phrase, which no box is filled
    // with), the date box with today's date, and the reference file name by the loading rule.
    void showStudentDetails(const QString& school, const QString& writer);

    // The caption of the box whose text fills slot `slot` of the substitution table, without
    // blanks at either end (for slots 25 to 30, the fact's name in the panel of additions);
    // empty when no box fills it.
    QString captionOfSlot(int slot) const;

    // The student's details in the boxes, each as the teacher would type it and leave it, for
    // a reference begun from a class list, and where its reference went when one was written.
    void beginReferenceFor(const classlists::Student& student);

    // How the three commands that open the form show it: in front, with the opening hint.
    void showWithOpeningHint();
    // Shows the form for the student of the reference `file`, which has no record: the
    // student's boxes empty, `file` in "reference saved as", and a hint that says so.
    void openForTheStudentOf(const QString& file);

    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Puts the reference file name a rule gives into "reference saved as", shown in the
    // system's own separators.
    void proposeFile(const QString& file);
    // Proposes the file a reference of the student in the boxes was last saved to, else
    // `byRule`, the name a rule gives.
    void proposeStudentsFile(const QString& byRule);
    // A student begun from a class list that gives no gender the words know is asked for one
    // (M, F or X words), which the list then keeps; false when the teacher cancels.
    bool genderKnown();

    SharedState& m;
    Composing& composing;
    QString proposedFile; // as the rule gave it, which "ok" keeps while the box shows it
    // The class list and student a reference was begun for, and the gender the list gave.
    struct FromList {
        QString list;
        StudentName student;
        QString gender;
    };
    std::optional<FromList> fromList;
    // The writer the class list names for its references; empty: the basic information's.
    QString classWriter;
};
