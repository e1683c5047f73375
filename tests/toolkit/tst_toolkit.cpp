// How the windows grow when the teacher enlarges them, and how a box whose text does not fit
// shows it, through the program's own windows.
#include "about/frmAbout.h"
#include "app/form1.h"
#include "app/frmsplash.h"
#include "app/rfmodule.h"
#include "compose/rf4.h"
#include "compose/rf5.h"
#include "driving.h"
#include "editors/rf3.h"
#include "editors/rf6.h"
#include "help/helper.h"
#include "mainwindow.h"
#include "settings/rf2.h"
#include "testhome.h"
#include "toolkit/toolkit.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

namespace {

QRect twipsRect(const QRect& r)
{
    return QRect(toolkit::twips(r.left()), toolkit::twips(r.top()), toolkit::twips(r.width()),
                 toolkit::twips(r.height()));
}

} // namespace

class TestToolkit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void enlargedWindowGrowsItsControls_data();
    void enlargedWindowGrowsItsControls();
    void boxWhoseTextDoesNotFitShowsItInItsTip_data();
    void boxWhoseTextDoesNotFitShowsItInItsTip();
    void editorsColourTheirSurfaceAlone_data();
    void editorsColourTheirSurfaceAlone();
    void everyCaptionFitsItsControl();

private:
    std::unique_ptr<TestHome> home;
    std::unique_ptr<RFMODULE> m;
    QWidget* window(const QString& name) const;
};

void TestToolkit::init()
{
    home = std::make_unique<TestHome>();
    home->installSuppliedData();
    m = home->startProgram();
}

void TestToolkit::cleanup()
{
    m.reset();
    home.reset();
}

QWidget* TestToolkit::window(const QString& name) const
{
    const QList<QWidget*> windows{m->form1.get(), m->form3.get(), m->form4.get(), m->form5.get(),
                                  m->form6.get()};
    for (QWidget* w : windows) {
        if (w->objectName() == name)
            return w;
    }
    return nullptr;
}

void TestToolkit::enlargedWindowGrowsItsControls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("room"); // in twips: the window's own size, or up to its controls
    QTest::addColumn<QSizeF>("growth");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place"); // in twips, at the window's own size
    QTest::addColumn<double>("points");

    // The main window's controls reach below its own height (the icon to 7455, and a margin).
    const QSize form1(11385, 7575);
    const QSizeF twice(2, 2);
    QTest::newRow("main window, message line")
        << "Form1" << form1 << twice << "Text2" << QRect(240, 6360, 9615, 405) << 11.25;
    QTest::newRow("main window, next sentence")
        << "Form1" << form1 << twice << "Command6" << QRect(120, 5760, 5415, 510) << 11.25;
    QTest::newRow("main window twice as wide only: the font stays")
        << "Form1" << form1 << QSizeF(2, 1) << "Text1" << QRect(150, 120, 11000, 5700) << 8.25;
    // The hint line reaches beyond the preparation form's own width.
    const QSize rf4(9735, 6795);
    QTest::newRow("preparation form, given name")
        << "rf4" << rf4 << twice << "Text1(5)" << QRect(2040, 3480, 2295, 360) << 9.75;
    QTest::newRow("preparation form, hint line")
        << "rf4" << rf4 << twice << "Text2" << QRect(0, 0, 9615, 375) << 9.0;
    // The buttons stand below the choice form's own height, "print screen" beyond its width.
    const QSize rf5(11175, 8175);
    QTest::newRow("choice form, wording 4")
        << "rf5" << rf5 << twice << "Text1(3)" << QRect(3840, 3240, 6735, 615) << 6.75;
    QTest::newRow("choice form, print screen")
        << "rf5" << rf5 << twice << "Command1" << QRect(9480, 7680, 1575, 375) << 8.25;
    QTest::newRow("choice form, the marks of row 1")
        << "rf5" << rf5 << twice << "RowMarks(0)" << QRect(10575, 1440, 180, 615) << 0.0;
    // The choice form grows in proportion: more height alone shows its buttons.
    QTest::newRow("choice form twice as tall only: nothing grows")
        << "rf5" << rf5 << QSizeF(1, 2) << "Text1(0)" << QRect(3840, 1440, 6735, 615) << 6.0;
}

void TestToolkit::enlargedWindowGrowsItsControls()
{
    QFETCH(QString, window);
    QFETCH(QSize, room);
    QFETCH(QSizeF, growth);
    QFETCH(QString, control);
    QFETCH(QRect, place);
    QFETCH(double, points);
    QWidget* top = this->window(window);
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    auto* main = qobject_cast<QMainWindow*>(top);
    QWidget* surface = main ? main->centralWidget() : top;
    QWidget* w = top->findChild<QWidget*>(control);
    QVERIFY(w);
    const QSize shown = surface->size();
    const auto resizeTo = [top, surface](QSize size) {
        top->resize(top->size() + size - surface->size());
        QTRY_COMPARE(surface->size(), size);
    };
    const auto placedAt = [w, points](const QRect& geometry, double by) {
        QCOMPARE(w->geometry(), geometry);
        if (points > 0)
            QCOMPARE(w->font().pointSizeF(), points * by);
    };

    // Up to the room its controls need nothing grows: what lay beyond the edge comes into view.
    const QSize fits(toolkit::twips(room.width()), toolkit::twips(room.height()));
    resizeTo(fits);
    placedAt(twipsRect(place), 1);
    QVERIFY(surface->rect().contains(w->geometry()));

    resizeTo(QSize(qRound(fits.width() * growth.width()), qRound(fits.height() * growth.height())));
    const QRect own = twipsRect(place);
    const QSizeF grown = window == u"rf5" ? QSizeF(std::min(growth.width(), growth.height()),
                                                   std::min(growth.width(), growth.height()))
                                          : growth;
    placedAt(QRect(qRound(own.left() * grown.width()), qRound(own.top() * grown.height()),
                   qRound(own.width() * grown.width()), qRound(own.height() * grown.height())),
             std::min(growth.width(), growth.height()));

    // Back at the size it was shown at, every control is where it was.
    resizeTo(shown);
    placedAt(own, 1);
}

void TestToolkit::boxWhoseTextDoesNotFitShowsItInItsTip_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("focused"); // the teacher works in the box
    QTest::addColumn<bool>("tip");
    QTest::newRow("reference saved as: a path longer than the box") << "rf4"
                                                                    << "Text3" << false << true;
    QTest::newRow("the same box while the teacher types in it") << "rf4"
                                                                << "Text3" << true << false;
    QTest::newRow("a name that fits") << "rf4"
                                      << "Text1(5)" << false << false;
    QTest::newRow("the hint line's second line") << "rf4"
                                                 << "Text2" << false << true;
    QTest::newRow("a wording of several lines") << "rf5"
                                                << "Text1(0)" << false << true;
    QTest::newRow("the reference text, a page the teacher scrolls") << "Form1"
                                                                    << "Text1" << false << false;
}

void TestToolkit::boxWhoseTextDoesNotFitShowsItInItsTip()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(bool, focused);
    QFETCH(bool, tip);
    m->form1->show();
    m->form1->newref->trigger(); // the opening hint, the last student's file name
    m->form4->Text1[5]->setText(QStringLiteral("Ann"));
    if (window == u"rf5")
        QTest::mouseClick(m->form4->Command1, Qt::LeftButton); // "ok - proceed with reference"
    if (window == u"Form1") {
        text1(*m->form1)->show();
        text1(*m->form1)->setPlainText(
            QStringLiteral("A sentence of the reference.\n").repeated(60));
    }
    QWidget* top = this->window(window);
    activate(top);
    auto* control = top->findChild<QWidget*>(box);
    QVERIFY(control);
    if (focused)
        control->setFocus();
    auto* text = qobject_cast<QPlainTextEdit*>(control);
    QWidget* target = text ? text->viewport() : control;
    const QString whole = text ? text->toPlainText() : qobject_cast<QLineEdit*>(control)->text();

    QToolTip::hideText();
    const QPoint at = target->rect().center();
    QHelpEvent hover(QEvent::ToolTip, at, target->mapToGlobal(at));
    QCoreApplication::sendEvent(target, &hover);
    QCOMPARE(QToolTip::isVisible(), tip);
    if (!tip)
        return;
    // Every word of the text, the padding of a wording collapsed.
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    QCOMPARE(shown.toPlainText().simplified(), whole.simplified());
}

void TestToolkit::editorsColourTheirSurfaceAlone_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QColor>("background");
    QTest::newRow("sentence text editor") << "rf3" << QColor(192, 255, 255);
    QTest::newRow("names editor") << "rf6" << QColor(255, 192, 128);
}

// The editors give their surface a colour and nothing more: their boxes, lists and buttons
// keep the desktop's own colours, as the forms that colour their text too do not.
void TestToolkit::editorsColourTheirSurfaceAlone()
{
    QFETCH(QString, window);
    QFETCH(QColor, background);
    QWidget* top = this->window(window);
    auto* main = qobject_cast<QMainWindow*>(top);
    QWidget* surface = main ? main->centralWidget() : top;
    QCOMPARE(surface->palette().color(QPalette::Window), background);
    QVERIFY(surface->autoFillBackground());
    const QPalette desktop = QApplication::palette();
    for (const char* name : {"List1", "Text2", "Command1"}) {
        auto* control = top->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(control, name);
        for (auto role : {QPalette::Base, QPalette::Text, QPalette::Button, QPalette::ButtonText})
            QCOMPARE(control->palette().color(role), desktop.color(role));
    }
    // The preparation form colours its text as well, and its buttons take its colours.
    QCOMPARE(m->form4->Command1->palette().color(QPalette::Button), QColor(0, 255, 255));
}

// Each font the forms name is one of the same measure as the layouts were made for, as the
// system has it, so every label and button shows its whole caption at its own size.
void TestToolkit::everyCaptionFitsItsControl()
{
    const QStringList sameMeasure{"Liberation Sans", "Arial",      "Liberation Serif",
                                  "Times New Roman", "Comic Neue", "Comic Sans MS",
                                  "DejaVu Sans",     "Verdana"};
    m->form1->htt_Click();
    m->form1->abouttalv_Click();
    frmsplash splash(*m);
    const QList<QWidget*> windows{m->form1.get(), m->form2.get(), m->form3.get(),
                                  m->form4.get(), m->form5.get(), m->form6.get(),
                                  &splash,        m->helpWindow,  m->aboutBox};
    QStringList clipped;
    for (const QWidget* window : windows) {
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            const auto* label = qobject_cast<const QLabel*>(control);
            const auto* button = qobject_cast<const QPushButton*>(control);
            const QString caption = label ? label->text() : button ? button->text() : QString();
            if (caption.trimmed().isEmpty())
                continue;
            // What stands in a part that is hidden (the UCAS sections of a letter) has not been
            // laid out yet; the window's own hidden controls are placed as ever.
            bool laidOut = true;
            for (const QWidget* p = control->parentWidget(); p && p != window;
                 p = p->parentWidget())
                laidOut = laidOut && !p->isHidden();
            if (!laidOut)
                continue;
            const QFontMetrics metrics(control->font());
            // A button's frame and margins, as the style draws them, take their share too.
            const QRect room =
                label ? label->contentsRect() : control->rect().adjusted(3, 3, -3, -3);
            const QString family = QFontInfo(control->font()).family();
            // A label that wraps its words may take every line it has.
            const QSize needs =
                label && label->wordWrap()
                    ? metrics.boundingRect(room, Qt::TextWordWrap, caption).size()
                    : QSize(metrics.boundingRect(caption).width(), metrics.height());
            if (!sameMeasure.contains(family) || needs.width() > room.width() ||
                needs.height() > room.height())
                clipped.append(window->objectName() + u' ' + control->objectName() + u' ' + family +
                               u' ' + caption);
        }
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
