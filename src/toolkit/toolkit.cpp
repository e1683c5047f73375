#include "toolkit/toolkit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>
#include <QtMath>

#include <algorithm>

namespace toolkit {

namespace {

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

void hook(QWidget* target, QWidget* owner, QEvent::Type type, std::function<void()> handler)
{
    target->installEventFilter(new EventHook(owner, type, std::move(handler)));
}

double dpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

// The window's own size at the forms' own text size, as placeWindow gave it.
const char* const OwnSize = "toolkit.ownSize";
// A window that grows in proportion, by the smaller of its growth in width and in height.
const char* const Uniform = "toolkit.growsUniformly";

double currentTextSize = 1.0;

// Pixels at the forms' own text size.
int pixels(int twips)
{
    return qRound(twips * dpi() / 1440.0);
}

QSize times(const QSize& size, double by)
{
    return QSize(qRound(size.width() * by), qRound(size.height() * by));
}

// Shows the whole text of a box, or of a list's item, in its tool tip when the control cannot
// show it.
class ClippedTextTips : public QObject {
public:
    explicit ClippedTextTips(QWidget* control) : QObject(control), control(control) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QObject::eventFilter(watched, event);
        const auto* help = static_cast<QHelpEvent*>(event);
        auto* target = static_cast<QWidget*>(watched);
        QRect area = target->rect();
        const QString text = hiddenText(help->pos(), area);
        if (!text.isEmpty())
            QToolTip::showText(help->globalPos(), text, target, area);
        else if (control->toolTip().isEmpty())
            QToolTip::hideText();
        else
            return false; // the control's own tip
        return true;
    }

private:
    // The text that the control cannot show at `at`, and the area of the control it is for.
    QString hiddenText(QPoint at, QRect& area) const
    {
        if (auto* list = qobject_cast<QListWidget*>(control)) {
            const QListWidgetItem* item = list->itemAt(at);
            if (!item)
                return QString();
            area = list->visualItemRect(item);
            const int margins = 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin);
            const int needed = list->fontMetrics().horizontalAdvance(item->text());
            const bool clipped = area.left() + needed + margins > list->viewport()->width();
            return clipped ? item->text() : QString();
        }
        // A tip would cover the text the teacher is working on.
        if (control->hasFocus())
            return QString();
        if (auto* line = qobject_cast<QLineEdit*>(control)) {
            QStyleOptionFrame option;
            option.initFrom(line);
            option.lineWidth =
                line->hasFrame()
                    ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line)
                    : 0;
            const QRect shown = line->style()
                                    ->subElementRect(QStyle::SE_LineEditContents, &option, line)
                                    .marginsRemoved(line->textMargins());
            // The box keeps two pixels free at either side of its text.
            const bool clipped =
                line->fontMetrics().horizontalAdvance(line->text()) > shown.width() - 4;
            return clipped ? line->text() : QString();
        }
        if (auto* box = qobject_cast<QPlainTextEdit*>(control)) {
            // A box of a few lines hides the rest of a wording or a message; a larger one is a
            // page the teacher scrolls, which a tip the size of the whole text would cover.
            const bool few = box->viewport()->height() < 8 * box->fontMetrics().lineSpacing();
            const bool clipped = few && (box->verticalScrollBar()->maximum() > 0 ||
                                         box->horizontalScrollBar()->maximum() > 0);
            // As a paragraph, so that a long text wraps and the padding of a wording collapses.
            return clipped ? Qt::convertFromPlainText(box->toPlainText()) : QString();
        }
        return QString();
    }

    QWidget* control;
};

// The controls placed on one surface (a form, or the central area of a main window): where
// each stands at the window's own size and the forms' own text size, and the growth of the
// window beyond the room they need at the text size chosen.
class Proportions : public QObject {
    Q_OBJECT
public:
    static Proportions& of(QWidget* surface)
    {
        if (auto* made = surface->findChild<Proportions*>(QString(), Qt::FindDirectChildrenOnly))
            return *made;
        return *new Proportions(surface);
    }

    static QList<QPointer<Proportions>>& all()
    {
        static QList<QPointer<Proportions>> made;
        return made;
    }

    void place(QWidget* control, const QRect& own)
    {
        Placed& p = entry(control);
        p.own = own;
        p.grownHeight = 0;
        settle(p);
    }

    void growHeight(QWidget* control, int height)
    {
        Placed& p = entry(control);
        p.grownHeight = qCeil(height / (sy * currentTextSize));
        settle(p);
    }

    // The text size has changed: a window at its own size takes its own size at the new one.
    void takeTextSize()
    {
        QWidget* window = surface->window();
        const QSize own = window->property(OwnSize).toSize();
        if (own.isValid() && !(window->windowState() &
                               (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
            window->resize(times(own, currentTextSize));
        else if (!own.isValid() && !(window->windowState() & Qt::WindowMaximized))
            window->resize(window->size() + times(room(), currentTextSize) - surface->size());
        rescale(true);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == surface && event->type() == QEvent::Resize)
            rescale();
        if (watched == surface->window() && event->type() == QEvent::WindowStateChange)
            stateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
        if (watched == surface->window() && event->type() == QEvent::Show && !shown) {
            shown = true;
            openedMaximised = surface->window()->isMaximized();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Placed {
        QPointer<QWidget> control;
        QRect own;
        int grownHeight = 0; // at the window's own size

        QRect design() const
        {
            return QRect(own.topLeft(), QSize(own.width(), std::max(own.height(), grownHeight)));
        }
    };
    struct OwnFont {
        QPointer<QWidget> widget;
        QFont font;
        bool set; // false: inherited from the window
    };

    explicit Proportions(QWidget* surface) : QObject(surface), surface(surface)
    {
        surface->installEventFilter(this);
        if (surface->window() != surface)
            surface->window()->installEventFilter(this);
        all().append(this);
    }

    Placed& entry(QWidget* control)
    {
        for (Placed& p : controls)
            if (p.control == control)
                return p;
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control) ||
            qobject_cast<QListWidget*>(control))
            mouseTarget(control)->installEventFilter(new ClippedTextTips(control));
        controls.append({control, QRect()});
        return controls.last();
    }

    void settle(const Placed& p)
    {
        p.control->setGeometry(scaled(p.design()));
        // A hidden window grows nothing: it has not been given its size yet.
        if (surface->isVisible())
            rescale();
    }

    // A window that opens maximised shows its controls where the forms put them until the
    // teacher restores it; restored, it comes back at the room its controls need, never
    // smaller, and grows from there.
    void stateChanged(Qt::WindowStates old)
    {
        QWidget* window = surface->window();
        if (!(old & Qt::WindowMaximized) ||
            (window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
            return;
        restored = openedMaximised;
        const QSize need = times(room(), currentTextSize);
        const QSize shortBy = need - surface->size();
        if (shortBy.width() > 0 || shortBy.height() > 0)
            window->resize(window->size() +
                           QSize(std::max(0, shortBy.width()), std::max(0, shortBy.height())));
        rescale();
    }

    // The room the controls need at the forms' own text size: the window's own size, widened
    // and heightened to hold every control with the margin the controls keep at the left and
    // the top (120 twips at least). A window that grows in proportion is not heightened: more
    // height shows what lies below its own height.
    QSize room() const
    {
        QWidget* window = surface->window();
        QSize own = window->property(OwnSize).toSize();
        if (own.isValid())
            own -= times(window->size() - surface->size(), 1 / currentTextSize); // menus, bars
        int left = INT_MAX, top = INT_MAX, right = 0, bottom = 0;
        for (const Placed& p : controls) {
            if (!p.control)
                continue;
            const QRect d = p.design();
            left = std::min(left, d.left());
            top = std::min(top, d.top());
            right = std::max(right, d.left() + d.width());
            bottom = std::max(bottom, d.top() + d.height());
        }
        if (right == 0 || bottom == 0)
            return times(surface->size(), 1 / currentTextSize);
        // Grown controls never touch the window's edge.
        const int least = pixels(120);
        const int height = window->property(Uniform).toBool() && own.isValid()
                               ? own.height()
                               : std::max(own.height(), bottom + std::max(top, least));
        return QSize(std::max(own.width(), right + std::max(left, least)), height);
    }

    QRect scaled(const QRect& r) const
    {
        const double x = sx * currentTextSize, y = sy * currentTextSize;
        const int left = qRound(r.left() * x), top = qRound(r.top() * y);
        return QRect(left, top, qRound((r.left() + r.width()) * x) - left,
                     qRound((r.top() + r.height()) * y) - top);
    }

    void rescale(bool textSizeChanged = false)
    {
        QWidget* window = surface->window();
        const QSize need = times(room(), currentTextSize);
        double x = std::max(1.0, double(surface->width()) / need.width());
        double y = std::max(1.0, double(surface->height()) / need.height());
        if (window->property(Uniform).toBool())
            x = y = std::min(x, y);
        if (openedMaximised && !restored)
            x = y = 1.0; // as the forms place its controls
        const double by = std::min(x, y) * currentTextSize;
        if (x == sx && y == sy && by == fontsBy && !textSizeChanged)
            return;
        sx = x;
        sy = y;
        for (const Placed& p : controls)
            if (p.control)
                p.control->setGeometry(scaled(p.design()));
        if (by != fontsBy)
            scaleFonts(by);
    }

    void scaleFonts(double by)
    {
        // The fonts at the window's own size are taken as the window leaves it.
        if (fontsBy == 1.0) {
            fonts = {{surface, surface->font(), surface->testAttribute(Qt::WA_SetFont)}};
            for (QWidget* w : surface->findChildren<QWidget*>())
                if (w->testAttribute(Qt::WA_SetFont))
                    fonts.append({w, w->font(), true});
        }
        fontsBy = by;
        for (const OwnFont& f : fonts) {
            if (!f.widget)
                continue;
            if (by == 1.0) {
                f.widget->setFont(f.set ? f.font : QFont());
                continue;
            }
            QFont grown = f.font;
            if (grown.pointSizeF() > 0)
                grown.setPointSizeF(f.font.pointSizeF() * by);
            else
                grown.setPixelSize(qRound(f.font.pixelSize() * by));
            f.widget->setFont(grown);
        }
    }

    QWidget* surface;
    QList<Placed> controls;
    QList<OwnFont> fonts;
    double sx = 1.0;
    double sy = 1.0;
    double fontsBy = 1.0;
    bool shown = false;
    bool openedMaximised = false;
    bool restored = false; // by the teacher, from maximised
};

class EnterPressesButtons : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || button->autoDefault() || button->isDefault())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) || key->isAutoRepeat())
            return false;
        button->click();
        return true;
    }
};

} // namespace

int twips(int length)
{
    return qRound(length * dpi() * currentTextSize / 1440.0);
}

double textSize()
{
    return currentTextSize;
}

void setTextSize(double size)
{
    if (size == currentTextSize)
        return;
    currentTextSize = size;
    for (const QPointer<Proportions>& p : Proportions::all())
        if (p)
            p->takeTextSize();
}

void growUniformly(QWidget* window)
{
    window->setProperty(Uniform, true);
}

void growHeight(QWidget* control, int height)
{
    Proportions::of(control->parentWidget()).growHeight(control, height);
}

QFont font(const QString& family, double points, bool bold, bool italic)
{
    // The fonts the forms name, each with a font of the same measure on Windows and on Linux,
    // so that every caption fits its control at the control's own size. Windows stands in for
    // its bitmap fonts, which Qt does not scale, and for Precidio, which it lacks.
    struct StandIn {
        QString windows;
        QString linux;
    };
    static const QHash<QString, StandIn> standIns = {
        {QStringLiteral("Arial"), {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("MS Sans Serif"),
         {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Small Fonts"),
         {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Times New Roman"),
         {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}},
        {QStringLiteral("Precidio"),
         {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}},
        {QStringLiteral("Comic Sans MS"),
         {QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")}},
        {QStringLiteral("Verdana"), {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")}}};
    // One font for each name and size, shared by every control that takes it.
    static QHash<QString, QFont> made;
    const QString key = QStringLiteral("%1/%2/%3%4").arg(family).arg(points).arg(bold).arg(italic);
    if (const auto found = made.constFind(key); found != made.cend())
        return *found;
    QString name = family;
    if (const auto standIn = standIns.constFind(family); standIn != standIns.cend()) {
#ifdef Q_OS_WIN
        // A Windows without the font (Wine has none of them) takes Linux's where it has it,
        // rather than whatever its font mapper finds.
        const bool lacks =
            !QFontDatabase::hasFamily(standIn->windows) && QFontDatabase::hasFamily(standIn->linux);
        name = lacks ? standIn->linux : standIn->windows;
#else
        // Named directly, fontconfig is spared a search for families it does not know.
        name = standIn->linux;
#endif
    }
    QFont f(name);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    made.insert(key, f);
    return f;
}

void colour(QWidget* control, const QColor& background, const QColor& text)
{
    QPalette palette = control->palette();
    if (text.isValid()) {
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, background);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, text);
    } else {
        palette.setColor(QPalette::Window, background);
    }
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

namespace {

void place(QWidget* control, const Place& p)
{
    Proportions::of(control->parentWidget())
        .place(control, QRect(pixels(p.left), pixels(p.top), pixels(p.width), pixels(p.height)));
}

void placeWindow(QWidget* window, const Place& p)
{
    const QSize own(pixels(p.width), pixels(p.height));
    window->setProperty(OwnSize, own);
    window->resize(times(own, currentTextSize));
    window->move(twips(p.left), twips(p.top));
}

void setLook(QWidget* widget, QWidget* surface, const Look& look)
{
    if (look.font)
        widget->setFont(*look.font);
    if (look.background.isValid())
        colour(surface, look.background, look.text);
}

QWidget* setUpForm(QWidget* window, const QString& objectName, const QString& caption,
                   const Look& look)
{
    window->setObjectName(objectName);
    setCaption(window, caption);
    QWidget* surface = window;
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        surface = new QWidget(main);
        main->setCentralWidget(surface);
    }
    setLook(window, surface, look);
    return surface;
}

} // namespace

QWidget* setUpWindow(QWidget* window, const QString& objectName, const QString& caption,
                     const Look& look, const Place& place)
{
    QWidget* surface = setUpForm(window, objectName, caption, look);
    placeWindow(window, place);
    return surface;
}

QWidget* setUpWindow(QWidget* window, const QString& objectName, const QString& caption,
                     const Look& look)
{
    return setUpForm(window, objectName, caption, look);
}

void setUp(QWidget* control, const QString& objectName, const QString& caption)
{
    control->setObjectName(objectName);
    if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control))
        setCaption(control, caption);
    else
        control->setAccessibleName(caption);
}

void setUp(QWidget* control, const QString& objectName, const QString& caption, const Place& place,
           const Look& look)
{
    setUp(control, objectName, caption);
    setLook(control, control, look);
    toolkit::place(control, place);
}

void name(QWidget* control, const QString& objectName, const QString& accessibleName)
{
    control->setObjectName(objectName);
    control->setAccessibleName(accessibleName);
}

void setCaption(QWidget* control, const QString& caption)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
    else
        control->setWindowTitle(caption);
    const QString folded = caption.simplified();
    control->setAccessibleName(folded == caption ? QString() : folded);
}

QString boxText(const QPlainTextEdit* box)
{
    QString text = box->document()->toRawText();
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

void keepLayouts(QPlainTextEdit* box)
{
    QTextDocument* document = box->document();
    // Told before the changed paragraphs are laid out, and of every paragraph a new text brings.
    QObject::connect(document, &QTextDocument::contentsChange, box,
                     [document](int from, int /*removed*/, int added) {
                         const QTextBlock last = document->findBlock(from + added);
                         for (QTextBlock b = document->findBlock(from); b.isValid(); b = b.next()) {
                             b.layout()->setCacheEnabled(true);
                             if (b == last)
                                 break;
                         }
                     });
}

QString indexed(const QString& arrayName, int index)
{
    return QStringLiteral("%1(%2)").arg(arrayName).arg(index);
}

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
    QObject::connect(qApp, &QApplication::focusChanged, control,
                     [control, handler = std::move(handler)](QWidget* old, QWidget* now) {
                         const auto within = [control](QWidget* w) {
                             return w && (w == control || control->isAncestorOf(w));
                         };
                         if (within(old) && now && !within(now))
                             handler();
                     });
}

void pressButtonsOnEnter()
{
    if (qApp->findChild<EnterPressesButtons*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new EnterPressesButtons(qApp));
}

void announce(QWidget* control)
{
    QAccessibleEvent event(control, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

} // namespace toolkit

#include "toolkit.moc"
