#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class RFMODULE;

// The basic information form: the settings of the program. It lives for the whole run and
// is filled once at start-up; what is typed stays in its boxes until the next "ok".
class rf2 : public QWidget {
    Q_OBJECT
public:
    explicit rf2(RFMODULE& module);

    // Boxes and their caption labels 0, 1 and 3 to 7; there is no box 2.
    std::array<QLineEdit*, 8> Text1{};
    std::array<QLabel*, 8> Label1{};
    QPushButton* Command1; // "ok"
    QPushButton* Command2; // "cancel"

    void Command1_Click();
    void Command2_Click();

private:
    RFMODULE& m;
};
