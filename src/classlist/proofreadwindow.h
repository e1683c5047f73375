#pragma once

#include "core/referencerecord.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

// Every written reference of a class, one under another in the order of the list, to read
// through before they go: each under a line of its student, destination, state and length.
class ProofreadWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProofreadWindow(QWidget* parent);

    struct Entry {
        QString path; // of the record
        referencerecord::Record record;
        QString heading; // "Ann Cole · 10b · UCAS · written on 5 January 2027 · 3,702 of 4,000"
        QString text;    // as it leaves the desk
    };
    // Shows `entries` of the list `listName`; `summary` says how many of the class they are.
    void open(const QString& listName, const QList<Entry>& entries, const QString& summary);

    QLabel* summary;
    QListWidget* references;
    QPushButton* openButton;  // "open"
    QPushButton* closeButton; // "close"

Q_SIGNALS:
    // The teacher chose a reference to work on in the main window.
    void openRecord(const QString& path, const referencerecord::Record& record);

private:
    void openCurrent();

    QList<Entry> entries;
};
