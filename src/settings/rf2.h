#pragma once

#include "core/talvfiles.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class SharedState;

// The basic information form: the settings of the program. It lives for the whole run and
// is filled once at start-up; what is typed stays in its boxes until the next "ok".
class rf2 : public QWidget {
    Q_OBJECT
public:
    explicit rf2(SharedState& module);

    // The boxes of Text1, and their caption labels, by the setting each holds; the values are
    // their indices. There is no box 2.
    enum Box {
        SchoolName = 0,
        WriterName = 1,
        SentenceCount = 3,
        VariantCount = 4,
        SignatureName = 5,
        DataPath = 6,
        SavePath = 7,
        BoxCount
    };

    std::array<QLineEdit*, BoxCount> Text1{};
    std::array<QLabel*, BoxCount> Label1{};
    QPushButton* Command1; // "ok"
    QPushButton* Command2; // "cancel"

    // Fills the boxes from `settings`, the numbers as box texts.
    void showSettings(const talvfiles::Settings& settings);

    void Command1_Click();
    void Command2_Click();

private:
    SharedState& m;
};
