#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The things the reference check found, one a row with its words in context. Moving to a row
// selects its words in the reference text; choosing it (Enter, a double click) takes the
// keyboard there to put it right. Escape or "close" hides the window.
class FindingsWindow : public QDialog {
    Q_OBJECT
public:
    explicit FindingsWindow(QWidget* parent);

    // Shows `rows` under `heading`; the row the teacher is on stays chosen while the rows are
    // the same.
    void showFindings(const QString& heading, const QStringList& rows);

    QLabel* heading;
    QListWidget* list;
    QPushButton* closeButton;

Q_SIGNALS:
    void movedTo(int row);
    void chosen(int row);
};
