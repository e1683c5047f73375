#pragma once

#include "core/destination.h"
#include "core/studentfacts.h"

#include <QWidget>

#include <array>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;

// The additions to a reference beside the preparation form's own boxes, in a small window of
// their own that the form's "destination and details..." opens: where the reference goes, and
// room below it for the details of our own.
class AdditionsPanel : public QWidget {
    Q_OBJECT
public:
    AdditionsPanel();

    destination::Destination destination() const;
    void setDestination(destination::Destination destination);
    // The student's facts, as the boxes hold them (an attendance that is a plain number gains
    // its per cent sign), and back.
    studentfacts::Facts facts() const;
    void setFacts(const studentfacts::Facts& facts);
    // In front, the keyboard on its first control.
    void open();

    QComboBox* destinationBox;
    std::array<QLineEdit*, studentfacts::Count> factBoxes{}; // slots 25 to 30
    // Its rows: a label and a box each.
    QFormLayout* rows;
    QPushButton* closeButton;
};
