#pragma once

#include "core/destination.h"

#include <QWidget>

class QComboBox;
class QFormLayout;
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
    // In front, the keyboard on its first control.
    void open();

    QComboBox* destinationBox;
    // Its rows: a label and a box each.
    QFormLayout* rows;
    QPushButton* closeButton;
};
