#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// The windows in which the teacher changes the bank: the two editors and the help window.
// Once the last of them is put away, `allHidden` runs. A window is followed as a QWidget alone,
// so that one being destroyed, whose hiding is told on the way, is never taken for more.
class BankWindows : public QObject {
public:
    explicit BankWindows(std::function<void()> allHidden) : allHidden(std::move(allHidden)) {}
    void watch(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> windows;
    std::function<void()> allHidden;
};
