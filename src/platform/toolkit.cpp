/*
 * Gives widgets their places in twips, their fonts and colours, and handlers for clicks and focus.
 * Lengths go through twips(), which scales them by the primary screen's resolution. Clicks, double
 * clicks and gained focus share one path: hook() puts an EventHook on the widget that receives the
 * event, and the hook calls the handler and passes the event on. Lost focus goes by the
 * application's focusChanged signal instead, which also tells where the focus went.
 */
#include "toolkit.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace toolkit {

namespace {

// Watches for one type of event without consuming it: the base eventFilter returns false, so the
// control still gets the event. The handler therefore runs before the control has responded to it.
class EventHook : public QObject {
public:
    EventHook(QObject* parent, QEvent::Type type, std::function<void()> handler)
        : QObject(parent), type_(type), handler_(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == type_) {
            // Focus that comes back with its window, or through a popup, is no move between
            // controls and calls no handler.
            if (type_ == QEvent::FocusIn) {
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                    return QObject::eventFilter(watched, event);
            }
            if (type_ == QEvent::MouseButtonPress &&
                static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                return QObject::eventFilter(watched, event);
            handler_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

// Mouse events of a scrolling box arrive at its viewport.
QWidget* mouseTarget(QWidget* control)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        return area->viewport();
    return control;
}

// The hook belongs to owner and is deleted with it. For a scrolling box the target is the viewport
// and the owner the box itself.
void hook(QWidget* target, QWidget* owner, QEvent::Type type, std::function<void()> handler)
{
    target->installEventFilter(new EventHook(owner, type, std::move(handler)));
}

double dpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

} // namespace

int twips(int length)
{
    // A twip is 1/1440 of an inch: at 96 dots per inch, 7200 gives 7200 * 96 / 1440 = 480 pixels.
    return qRound(length * dpi() / 1440.0);
}

void place(QWidget* control, int left, int top, int width, int height)
{
    // Each number is rounded alone, so sums can differ by a pixel: at 96 dots per inch two widths
    // of 100 take 7 pixels each, one of 200 takes 13.
    control->setGeometry(twips(left), twips(top), twips(width), twips(height));
}

void placeWindow(QWidget* window, int left, int top, int width, int height)
{
    // move() places the corner of the window's frame, where setGeometry() would place the area
    // inside it.
    window->resize(twips(width), twips(height));
    window->move(twips(left), twips(top));
}

QFont font(const QString& family, double points, bool bold, bool italic)
{
#ifdef Q_OS_WIN
    QFont f(family);
#else
    // The fonts the forms name, as Linux has them; naming them directly spares fontconfig
    // a search for families it does not know.
    static const QHash<QString, QString> linux = {
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Small Fonts"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Precidio"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")},
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")}};
    // A family that is not in the table is asked for by its own name.
    QFont f(linux.value(family, family));
#endif
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void colour(QWidget* control, const QColor& background, const QColor& text)
{
    QPalette palette = control->palette();
    // Widgets differ in the role they paint with, such as Base for text boxes and Button for
    // buttons, so the colour is set for each.
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, background);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void name(QWidget* control, const QString& objectName, const QString& accessibleName)
{
    control->setObjectName(objectName);
    control->setAccessibleName(accessibleName);
}

QString indexed(const QString& arrayName, int index)
{
    return QStringLiteral("%1(%2)").arg(arrayName).arg(index);
}

// Qt sends the second press of a double click as MouseButtonDblClick, so a double click calls this
// handler once.
void onClick(QWidget* control, std::function<void()> handler)
{
    hook(mouseTarget(control), control, QEvent::MouseButtonPress, std::move(handler));
}

void onDoubleClick(QWidget* control, std::function<void()> handler)
{
    hook(mouseTarget(control), control, QEvent::MouseButtonDblClick, std::move(handler));
}

void onGotFocus(QWidget* control, std::function<void()> handler)
{
    hook(control, control, QEvent::FocusIn, std::move(handler));
}

void onLostFocus(QWidget* control, std::function<void()> handler)
{
    // With control as the context the connection ends when control is destroyed, so the captured
    // pointer is not used after that.
    QObject::connect(qApp, &QApplication::focusChanged, control,
                     [control, handler = std::move(handler)](QWidget* old, QWidget* now) {
                         const auto within = [control](QWidget* w) {
                             return w && (w == control || control->isAncestorOf(w));
                         };
                         // now is null when no widget of the program has the focus, as after a
                         // switch to another program; that does not count as leaving, nor does a
                         // move between control and its children.
                         if (within(old) && now && !within(now))
                             handler();
                     });
}

} // namespace toolkit
