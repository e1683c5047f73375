/*
 * Makes the main window and prepares the others to be built on first use, and supplies the message
 * boxes through which the shared state speaks to the teacher. Each hidden window has a build
 * function and, where it shows loaded data, a fill function that runs on the new window. Data read
 * before a window exists waits in loaded or the shared state for its fill function; data read
 * later reaches the built windows through the show methods. createForms has to run before any of
 * the forms is used.
 */
#include "app/rfmodule.h"

#include "app/bankwindows.h"
#include "app/form1.h"
#include "classlist/classlistwindow.h"
#include "compose/openreferencewindow.h"
#include "compose/rf4.h"
#include "compose/rf5.h"
#include "compose/versionswindow.h"
#include "core/textrules.h"
#include "editors/editorkit.h"
#include "editors/rf3.h"
#include "editors/rf6.h"
#include "settings/destinationsform.h"
#include "settings/rf2.h"
#include "spelling/speller.h"
#include "toolkit/progress.h"
#include "toolkit/toolkit.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace {

// The prompts of the windows: message boxes in front of the active window, and the desktop's
// application for a document.
Prompts messageBoxes()
{
    Prompts prompts;
    // The parent is looked up at each call, so the box opens over whichever window is active then.
    prompts.warn = [](const QString& message) {
        QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("TALV"), message);
    };
    prompts.tell = [](const QString& message) {
        QMessageBox::information(QApplication::activeWindow(), QStringLiteral("TALV"), message);
    };
    prompts.ask = [](const QString& question) {
        return QMessageBox::question(QApplication::activeWindow(), QStringLiteral("TALV"),
                                     question) == QMessageBox::Yes;
    };
    // Gives the index of the answer. Escape counts as the last one, so callers put the harmless
    // answer there: clearReferenceForWalk lists "Back to the walk" last, and Escape gives 1.
    prompts.choose = [](const QString& question, const QStringList& answers, int preferred) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("TALV"), question,
                        QMessageBox::NoButton, QApplication::activeWindow());
        QList<QAbstractButton*> buttons;
        for (const QString& answer : answers)
            buttons.append(box.addButton(answer, QMessageBox::AcceptRole));
        if (!buttons.isEmpty()) {
            box.setDefaultButton(static_cast<QPushButton*>(buttons.value(preferred)));
            box.setEscapeButton(buttons.last());
        }
        box.exec();
        const qsizetype answer = buttons.indexOf(box.clickedButton());
        // If no listed button was clicked, the last answer stands; with an empty list that makes
        // -1.
        return int(answer >= 0 ? answer : answers.size() - 1);
    };
    prompts.pick = [](const QString& question, const QStringList& items) {
        bool ok = false;
        const QString chosen = QInputDialog::getItem(
            QApplication::activeWindow(), QStringLiteral("TALV"), question, items, 0, false, &ok);
        // Cancelling gives -1, which a caller must tell from index 0, the first item.
        return ok ? int(items.indexOf(chosen)) : -1;
    };
    prompts.openDocument = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    prompts.workOnFile = [](const QString& label, qint64 size, const std::function<void()>& work) {
        toolkit::runBehindProgress(QApplication::activeWindow(), label, size, false,
                                   [&work](const toolkit::Progress&) { work(); });
    };
    return prompts;
}

} // namespace

RFMODULE::RFMODULE() : SharedState(messageBoxes()), speller(std::make_unique<Speller>(*this)) {}

// Defined here, where the window classes are complete types: the unique_ptr members cannot destroy
// classes that are only declared in the header.
RFMODULE::~RFMODULE() = default;

void RFMODULE::createForms()
{
    // Made before the editors' fill functions can run, since they hand each editor to it to watch.
    bankWindows = std::make_unique<BankWindows>([this] { bank.endChanging(); });
    form2.setUp([this] { return std::make_unique<rf2>(*this); },
                [this](rf2& form) {
                    if (loaded.done)
                        form.showSettings(loaded.settings);
                });
    form3.setUp([this] { return std::make_unique<rf3>(*this, *speller); },
                [this](rf3& editor) {
                    editor.restorebank->setVisible(!bank.folder().isEmpty());
                    QObject::connect(editor.restorebank, &QAction::triggered,
                                     [this] { restoreEarlierBank(); });
                    bankWindows->watch(&editor);
                    // An editor built before the load is done stays empty here; showTypeNames and
                    // showLegend fill it later.
                    if (loaded.done) {
                        fillTypeNames(editor.List1);
                        editor.List3->addItems(legend);
                    }
                    // Reaches the new editor through form3.ifBuilt, so the form has to count as
                    // built by the time its fill function runs.
                    showBankReadOnly();
                });
    form4.setUp([this] { return std::make_unique<rf4>(*this, *this); },
                [this](rf4& preparation) {
                    if (loaded.done)
                        preparation.showStudentDetails(loaded.settings.SchoolName,
                                                       loaded.settings.WriterName);
                });
    form5.setUp([this] { return std::make_unique<rf5>(*this, *this); });
    form6.setUp([this] { return std::make_unique<rf6>(*this); },
                [this](rf6& editor) {
                    bankWindows->watch(&editor);
                    if (loaded.done)
                        fillTypeNames(editor.List1);
                    showBankReadOnly();
                });
    form1 = std::make_unique<Form1>(*this);
    toolkit::pressButtonsOnEnter();

    // Set once form1 exists, because rereading the bank goes through it.
    bank.reread = [this] { form1->readBank(); };
    bank.lockLost = [this] {
        bankReadOnly = true;
        showBankReadOnly();
    };
}

void RFMODULE::showTypeNames()
{
    // The copy is kept even when no editor is built, so that one built later lists the same names.
    loaded.typeNames = TypeNames;
    if (rf3* editor = form3.ifBuilt())
        fillTypeNames(editor->List1);
    if (rf6* editor = form6.ifBuilt())
        fillTypeNames(editor->List1);
}

void RFMODULE::fillTypeNames(QListWidget* list) const
{
    // Reads the copy in loaded and not TypeNames, so a list shows the names as last read from the
    // file.
    editorkit::fillNumbered(
        list, [this](int t) { return loaded.typeNames[t]; }, 4);
}

void RFMODULE::showLegend()
{
    if (rf3* editor = form3.ifBuilt()) {
        // Without clearing first, each reading would add the legend to the list once more.
        editor->List3->clear();
        editor->List3->addItems(legend);
    }
}

void RFMODULE::showBankReadOnly()
{
    // Only built editors are told; one built later asks for itself in its fill function.
    if (rf3* editor = form3.ifBuilt())
        editor->setReadOnly(bankReadOnly);
    if (rf6* editor = form6.ifBuilt())
        editor->setReadOnly(bankReadOnly);
}
