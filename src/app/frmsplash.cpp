/*
 * Shows a maximised title window, flashes its title and then brings up the rest of the program.
 * Form_Load arranges two ways into Text1_GotFocus, the focus and a zero timer, and whichever comes
 * first does the whole start. The forms are created, the main window loads and is shown, and the
 * offers and news are queued for the event loop. The window then closes and discards itself.
 */
#include "app/frmsplash.h"

#include "app/form1.h"
#include "app/referencedraft.h"
#include "app/rfmodule.h"
#include "app/textsize.h"
#include "compose/rf5.h"
#include "toolkit/toolkit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <utility>

namespace {

const QColor Background(255, 224, 192);
const QColor Flash(255, 192, 128);
const QColor Red(255, 0, 0);

QLabel* title(QWidget* parent, const QString& objectName, const QString& caption, double points,
              const toolkit::Place& place)
{
    auto* label = toolkit::make<QLabel>(
        parent, objectName, caption, place,
        {Background, Red, toolkit::font(QStringLiteral("Precidio"), points, true, true)});
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

frmsplash::frmsplash(RFMODULE& module) : m(module)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    toolkit::setUpWindow(this, QStringLiteral("frmsplash"),
                         QStringLiteral("talv is loading files - please wait"), {Background, Red},
                         {60, 345, 9180, 4410});

    Label1 = title(this, QStringLiteral("Label1"), QStringLiteral("Reference"), 72,
                   {2040, 960, 7215, 1815});
    Label2 = title(this, QStringLiteral("Label2"), QStringLiteral("A Kestrane Program  "), 21.75,
                   {840, 2760, 9975, 615});
    Label3 =
        title(this, QStringLiteral("Label3"), QStringLiteral(" Making a teacher's life easier "),
              20.25, {1200, 5880, 8775, 615});

    Text1 =
        toolkit::make<QLineEdit>(this, QStringLiteral("Text1"), QStringLiteral("maker's notice"),
                                 {5040, 3600, 2175, 285}, {Background, Red});
    Text1->setText(QStringLiteral("(c) Kestrane"));
    Text1->setFrame(false);
    Text1->setReadOnly(true);
    toolkit::onGotFocus(Text1, [this] { Text1_GotFocus(); });
}

void frmsplash::Form_Load()
{
    showMaximized();
    Text1->setFocus();
    // The focus arrives only once the window is active; start in any case once it is shown.
    QTimer::singleShot(0, this, [this] { Text1_GotFocus(); });
}

void frmsplash::Text1_GotFocus()
{
    if (started)
        return;
    // Set before the loop: processEvents below can deliver the timer or the focus while this call
    // still runs, and a second pass would create the forms again.
    started = true;

    int counter = 0;
    for (int round = 1; round <= 4; ++round) {
        // The counter runs 1, 2, 1, 2 over the four rounds, so the title goes Flash, Background,
        // Flash, Background and ends in its resting colours.
        ++counter;
        if (counter == 2) {
            counter = 0;
            toolkit::colour(Label1, Background, Red);
        } else {
            toolkit::colour(Label1, Flash, Red);
        }
        Label1->repaint();
        // Let the window be drawn, but take no input during the pause.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (pauseMs > 0)
            QThread::msleep(pauseMs);
        Label2->show();
        Label3->show();
        update();
    }

    m.createForms();
    m.form1->Form_Load();
    m.form1->show();
    // Once the main window stands alone: a reference that a TALV left unsaved is offered back.
    QTimer::singleShot(0, m.form1->draft, &ReferenceDraft::offer);
    // The lambda holds the module and not this window, which is gone by the time the later steps
    // need it; textSize as context drops the call if it is destroyed first.
    QTimer::singleShot(0, m.form1->textSize, [&module = m] {
        const QScreen* screen = module.form1->screen();
        if (!screen || !TextSize::mayOffer(screen->availableGeometry().size()))
            return;
        // The choice form whole, to its buttons below its own height, at 100 %.
        const QRect controls = module.form5->childrenRect();
        // Adds the left and top gaps again at the right and bottom: controls from x 10 to 309 give
        // a width of 319.
        const QSize form(controls.right() + controls.left(), controls.bottom() + controls.top());
        // Dividing takes the present text size out again: at 1.25, a form 1000 wide counts as 800.
        module.form1->textSize->offer(screen->availableGeometry().size(),
                                      form / toolkit::textSize());
    });
    if (!m.startNews.isEmpty()) {
        // The exchange empties startNews as it is told, so the same news is not told twice.
        QTimer::singleShot(0, m.form1.get(),
                           [&module = m] { module.tell(std::exchange(module.startNews, {})); });
    }
    // The main window is already showing, since Qt by default ends the program when its last
    // window closes. The deletion is deferred because this method, perhaps called from Text1's own
    // focus event, is still running.
    close();
    deleteLater();
}
