#include "app/rfmodule.h"

#include "app/bankwindows.h"
#include "app/form1.h"
#include "classlist/classlistwindow.h"
#include "compose/rf4.h"
#include "compose/rf5.h"
#include "core/textrules.h"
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
        return int(answer >= 0 ? answer : answers.size() - 1);
    };
    prompts.pick = [](const QString& question, const QStringList& items) {
        bool ok = false;
        const QString chosen = QInputDialog::getItem(
            QApplication::activeWindow(), QStringLiteral("TALV"), question, items, 0, false, &ok);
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

RFMODULE::~RFMODULE() = default;

void RFMODULE::createForms()
{
    // rf2 to rf6 first: the main window's load sequence fills them.
    form2 = std::make_unique<rf2>(*this);
    form3 = std::make_unique<rf3>(*this, *speller);
    form4 = std::make_unique<rf4>(*this, *this);
    form5 = std::make_unique<rf5>(*this, *this);
    form6 = std::make_unique<rf6>(*this);
    form1 = std::make_unique<Form1>(*this);
    toolkit::pressButtonsOnEnter();

    bank.reread = [this] { form1->readBank(); };
    bank.lockLost = [this] {
        form3->setReadOnly(true);
        form6->setReadOnly(true);
    };
    bankWindows = std::make_unique<BankWindows>([this] { bank.endChanging(); });
    bankWindows->watch(form3.get());
    bankWindows->watch(form6.get());
    QObject::connect(form3->restorebank, &QAction::triggered, [this] { restoreEarlierBank(); });
}
