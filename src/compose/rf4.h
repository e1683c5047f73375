#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class RFMODULE;

// The reference preparation form: whom the next reference is for.
class rf4 : public QWidget {
    Q_OBJECT
public:
    explicit rf4(RFMODULE& module);

    std::array<QLineEdit*, 16> Text1{}; // boxes 0 to 15
    std::array<QLabel*, 16> Label1{};
    QPlainTextEdit* Text2; // the hint line
    QLineEdit* Text3;      // "reference saved as"
    QPushButton* Command1; // "ok - proceed with reference"
    QPushButton* Command2; // "change"
    QPushButton* Command3; // "cancel - return to menu"

    // Boxes 2, 4 to 6 and 8 to 14 from the student fields of the shared state, box 3 today's
    // date, and the reference file name by the loading rule.
    void showStudentDetails();

    // How the three commands that open the form show it: in front, with the opening hint.
    void showWithOpeningHint();

    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    RFMODULE& m;
};
