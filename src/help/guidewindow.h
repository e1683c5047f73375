#pragma once

#include <QWidget>

class QTextBrowser;

// A short guide to what the program does beside its help topics, opened from the help menu.
class GuideWindow : public QWidget {
    Q_OBJECT
public:
    explicit GuideWindow(QWidget* owner);

    QTextBrowser* text;
};
