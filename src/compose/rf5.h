#pragma once

#include "core/studentname.h"

#include <QWidget>

#include <array>

class Composing;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SharedState;
class RowMarks;

// The sentence choice form: the ten wordings of the sentence being written.
class rf5 : public QWidget {
    Q_OBJECT
public:
    rf5(SharedState& module, Composing& composing);

    QLabel* Label1;                          // the instructions
    QLineEdit* Text3;                        // the heading
    std::array<QLabel*, 10> Label2{};        // the row numbers "1" to "10"
    std::array<QWidget*, 10> Text2{};        // the variant names; Text2(4) is multi-line
    std::array<QPlainTextEdit*, 10> Text1{}; // the expanded wordings
    QPushButton* Command1;                   // "print screen"
    QPushButton* Command2;                   // "cancel"

    std::array<RowMarks*, 10> rowMarks{};   // at the end of each row, marks about its wording
    std::array<QLabel*, 10> emptyDetails{}; // a wording that uses details left empty
    std::array<QLabel*, 10> usedBefore{};   // a wording chosen for other students already

    QString variantName(int index) const;
    void setVariantName(int index, const QString& name);
    void setWording(int index, const QString& wording);
    // Marks the wording when it uses details left empty, naming them by their captions on
    // the preparation form; no captions, no mark.
    void markEmptyDetails(int index, const QStringList& captions);
    // Marks the wording with the number of other students whose references hold it ("3×"),
    // naming them in its tip; none, no mark. The mark is no part of the row: a click on it
    // chooses nothing.
    void markUsedBefore(int index, const StudentNames& students);
    // The normal window state: not minimised, and as large as the teacher made it, maximised
    // or not; a hidden form stays hidden until something shows it.
    void setNormalWindowState();

    // A click on any of the three controls of a row chooses that row's wording.
    void Label2_Click(int index);
    void Text1_Click(int index);
    void Text2_Click(int index);
    void Command1_Click();
    void Command2_Click();

protected:
    // The title-bar button leaves the form as "cancel" does, so the preparation form offers
    // the way on.
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseWording(int index);

    // Each wording as it was filled in, up to its end mark, to tell one typed into.
    std::array<QString, 10> offered;

    SharedState& m;
    Composing& composing;
};
