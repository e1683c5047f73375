/*
 * Captures accessibility events through a single process-wide update handler. The handler is a
 * plain function without a context argument, so it finds the living log through `current`, which
 * the constructor sets and the destructor clears. Each event is turned into text as it arrives,
 * and the queries then read only that stored list.
 */
#include "heardlog.h"

#include <QAccessibleEvent>
#include <QPlainTextEdit>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

HeardLog* current = nullptr;

void setActive(bool active)
{
    // What a screen reader's bridge does when it starts listening.
    if (QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(active);
}

QString said(QAccessibleInterface* face)
{
    if (!face)
        return QStringLiteral("(nothing)");
    const QString description = face->text(QAccessible::Description);
    return face->text(QAccessible::Name) +
           (description.isEmpty() ? QString() : QStringLiteral(" | ") + description);
}

// The text is taken at once because the object may change or be deleted before the test looks. For
// an alert from a plain text box, the name and description are followed by ": " and the box's
// contents.
void record(QAccessibleEvent* event)
{
    if (!current || !event->object())
        return;
    // An item of a menu or a list is told as a child of its control.
    QString said = ::said(event->accessibleInterface());
    if (event->type() == QAccessible::Alert) {
        if (auto* box = qobject_cast<QPlainTextEdit*>(event->object()))
            said += QStringLiteral(": ") + box->toPlainText();
    }
    current->events.append({event->type(), event->object(), said});
}

} // namespace

HeardLog::HeardLog()
{
    current = this;
    // `current` is set before this, and listening starts last, so events sent on activation
    // already reach the log.
    QAccessible::installUpdateHandler(record);
    setActive(true);
}

HeardLog::~HeardLog()
{
    setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    current = nullptr;
}

QString HeardLog::lastFocused() const
{
    // Searches from the newest event back, so the first focus event found is the latest.
    for (auto e = events.crbegin(); e != events.crend(); ++e) {
        if (e->type == QAccessible::Focus)
            return e->said;
    }
    return QString();
}

QStringList HeardLog::alerts() const
{
    QStringList said;
    for (const Event& e : events) {
        if (e.type == QAccessible::Alert)
            said.append(e.said);
    }
    return said;
}

QString heard(QObject* control)
{
    return said(QAccessible::queryAccessibleInterface(control));
}
