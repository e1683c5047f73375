// The main window's menu item that opens the class list.
#include "classlistwindow.h"
#include "form1.h"
#include "rfmodule.h"

void Form1::classlist_Click()
{
    if (!m.classListWindow)
        m.classListWindow = std::make_unique<ClassListWindow>(m);
    m.classListWindow->open();
}
