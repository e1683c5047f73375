#pragma once

#include "core/destination.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class SharedState;

// What the school writes once for its destinations: the statement that is section 1 of every
// UCAS reference, the salutation and sign-off of a letter, and the most characters a
// reference to each destination may hold. The file menu's "school statement for UCAS" opens
// it; "ok" saves it in the data folder.
class DestinationsForm : public QWidget {
    Q_OBJECT
public:
    explicit DestinationsForm(SharedState& module);

    // The window with what is saved, in front, the keyboard on the statement.
    void open();

    QPlainTextEdit* statement;
    QLabel* statementCount; // "Section 1: 812 characters as UCAS counts them"
    QLineEdit* opening;
    QLineEdit* closing;
    std::array<QSpinBox*, destination::Count> limits{};
    QPushButton* okButton;
    QPushButton* cancelButton;

    void ok();

private:
    SharedState& m;
};
