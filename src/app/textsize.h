#pragma once

#include <QObject>
#include <QSize>

class QAction;
class QMenu;
class SharedState;

// The text size of every window, chosen in "edit" -> "text size" and kept in the configuration
// folder; offered once on a screen large enough for a larger one.
class TextSize : public QObject {
    Q_OBJECT
public:
    // Adds "text size" to `edit`, after its own items.
    TextSize(SharedState& state, QMenu* edit);

    QMenu* menu;
    QList<QAction*> sizes; // "100 %" to "200 %"

    // The text size kept, set for every window; 100 % when none is kept.
    static void takeKept();
    // Once, on a start with no text size kept: the largest size whose choice form of
    // `choiceForm` pixels at 100 % fits `available`, on a screen 1600 pixels wide or more, is
    // offered; the answer is kept either way.
    void offer(const QSize& available, const QSize& choiceForm);
    // Whether offer() may offer a size on a screen of `available` pixels: none is kept yet and
    // the screen is large enough. Asked first, so that the choice form is measured only then.
    static bool mayOffer(const QSize& available);
    // The size that offer() offers, in per cent; 0 for none.
    static int offeredFor(const QSize& available, const QSize& choiceForm);

private:
    void choose(int percent);
    void showChosen();

    SharedState& m;
};
