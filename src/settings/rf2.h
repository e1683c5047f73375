#pragma once

#include <QWidget>

#include <array>

class QLineEdit;
class RFMODULE;

// The basic information form: the settings of the program.
class rf2 : public QWidget {
    Q_OBJECT
public:
    explicit rf2(RFMODULE& module);

    // Boxes 0, 1 and 3 to 7; there is no box 2.
    std::array<QLineEdit*, 8> Text1{};

private:
    RFMODULE& m;
};
