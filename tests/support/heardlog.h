#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

// What assistive technology is told while a test runs: the program's accessibility events, in
// order. Qt sends them only while a screen reader listens, so a log switches accessibility on
// while it lives (one log at a time).
class HeardLog {
public:
    HeardLog();
    ~HeardLog();
    HeardLog(const HeardLog&) = delete;
    HeardLog& operator=(const HeardLog&) = delete;

    struct Event {
        QAccessible::Event type;
        QPointer<QObject> object;
        QString said; // the object's name, then its description after " | " when it has one
    };
    QList<Event> events;

    // What was said at the last move of the focus, empty before any.
    QString lastFocused() const;
    // The objects that asked to be heard (an alert), each with the text it showed then.
    QStringList alerts() const;
};

// What a screen reader says for a control: its name, then its description after " | ".
QString heard(QObject* control);
