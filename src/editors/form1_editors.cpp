// The main window's menu items that open the sentence bank editors.
#include "form1.h"
#include "rf3.h"
#include "rf6.h"
#include "rfmodule.h"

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

void Form1::altsen_Click()
{
    bringBack(m.form6.get());
}

void Form1::chrefsen_Click()
{
    bringBack(m.form3.get());
    m.form3->List1->show();
}
