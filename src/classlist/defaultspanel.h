#pragma once

#include "core/classlists.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "defaults for this class...": what each student begun from the list takes unless they have a
// value of their own (leaving month/year, time at school, destination), and the writer of the
// class's references. A page of the class list window, so that nothing else is open meanwhile.
class DefaultsPanel : public QWidget {
    Q_OBJECT
public:
    DefaultsPanel();

    // Shows the defaults of the list named `list`.
    void start(const QString& list, const classlists::Defaults& defaults);
    classlists::Defaults defaults() const;

    QLabel* heading;
    QLineEdit* leaving;
    QLineEdit* timeAtSchool;
    QComboBox* destination; // first "each student's own", then the destinations
    QLineEdit* writerName;
    QLineEdit* writerPosition;
    QPushButton* keepButton;   // "keep"
    QPushButton* cancelButton; // "cancel"

Q_SIGNALS:
    void accepted();
    void cancelled();
};
