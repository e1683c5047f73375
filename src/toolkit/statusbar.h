#pragma once

#include <QStatusBar>

namespace toolkit {

// A status bar whose message is never cut off by the widgets beside it: a message too long for
// its room shows with the middle of its longest path left out ("…" in its place), or failing
// that its own middle, and its whole text is in the bar's tool tip and accessible name.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    // The message as the bar shows it in its room.
    QString shownMessage() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect messageRoom() const;
};

} // namespace toolkit
