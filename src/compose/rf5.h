#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RFMODULE;
class RowMarks;

// The sentence choice form: the ten wordings of the sentence being written.
class rf5 : public QWidget {
    Q_OBJECT
public:
    explicit rf5(RFMODULE& module);

    QLabel* Label1;                          // the instructions
    QLineEdit* Text3;                        // the heading
    std::array<QLabel*, 10> Label2{};        // the row numbers "1" to "10"
    std::array<QWidget*, 10> Text2{};        // the variant names; Text2(4) is multi-line
    std::array<QPlainTextEdit*, 10> Text1{}; // the expanded wordings
    QPushButton* Command1;                   // "print screen"
    QPushButton* Command2;                   // "cancel"

    std::array<RowMarks*, 10> rowMarks{};   // at the end of each row, marks about its wording
    std::array<QLabel*, 10> emptyDetails{}; // a wording that uses details left empty

    QString variantName(int index) const;
    void setVariantName(int index, const QString& name);
    void setWording(int index, const QString& wording);
    // Marks the wording when it uses details left empty, naming them by their captions on
    // the preparation form; no captions, no mark.
    void markEmptyDetails(int index, const QStringList& captions);
    // The normal window state, restored from minimised or maximised; a hidden form stays
    // hidden until something shows it.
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

    RFMODULE& m;
};
