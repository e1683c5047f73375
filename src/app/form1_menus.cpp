// The main window's menu items that open the other windows.
#include "about/frmAbout.h"
#include "app/form1.h"
#include "app/rfmodule.h"
#include "classlist/classlistwindow.h"
#include "compose/rf4.h"
#include "editors/rf3.h"
#include "editors/rf6.h"
#include "settings/destinationsform.h"
#include "settings/rf2.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>

namespace {

// An editor the teacher minimised comes back as it was left, maximised or not: the menu
// item would otherwise seem to do nothing.
void bringBack(QWidget* editor)
{
    editor->setWindowState(editor->windowState() & ~Qt::WindowMinimized);
    editor->show();
    editor->raise();
    editor->activateWindow();
}

} // namespace

void Form1::classlist_Click()
{
    if (!m.classListWindow) {
        m.classListWindow = std::make_unique<ClassListWindow>(m);
        ClassListWindow* list = m.classListWindow.get();
        list->beginReference = [this](const classlists::Student& student) {
            if (!beginNewReference())
                return false;
            m.form4->beginReferenceFor(student);
            return true;
        };
        connect(this, &Form1::referenceSaved, list, &ClassListWindow::referenceSaved);
        connect(list, &ClassListWindow::openRecord, this, &Form1::openRecord);
        for (QAction* begun : {newref, lastref})
            connect(begun, &QAction::triggered, list, &ClassListWindow::referenceBegunByHand);
    }
    m.classListWindow->open();
}

void Form1::ucasstatement_Click()
{
    if (!m.destinationsForm)
        m.destinationsForm = std::make_unique<DestinationsForm>(m);
    m.destinationsForm->open();
}

void Form1::binf_Click()
{
    rf2& form = *m.form2;
    // A long path reads from its start, not from where the cursor landed when it was filled.
    for (QLineEdit* box : form.Text1) {
        if (box)
            box->setCursorPosition(0);
    }
    form.show();
    form.raise();
    form.activateWindow();
}

void Form1::altsen_Click()
{
    m.beginChangingBank();
    bringBack(m.form6.get());
}

void Form1::chrefsen_Click()
{
    m.beginChangingBank();
    bringBack(m.form3.get());
    m.form3->List1->show();
}

void Form1::htt_Click()
{
    m.ShowHelpTopics();
}

void Form1::abouttalv_Click()
{
    // A box closed with "OK" is hidden at once and destroyed a moment later.
    if (!m.aboutBox || !m.aboutBox->isVisible())
        m.aboutBox = new frmAbout(m, this);
    m.aboutBox->show();
    m.aboutBox->raise();
    m.aboutBox->activateWindow();
}
