// The main window's menu items that open the sentence bank editors.
#include "form1.h"
#include "rf3.h"
#include "rf6.h"
#include "rfmodule.h"

#include <QListWidget>

void Form1::altsen_Click()
{
    m.form6->show();
    m.form6->raise();
    m.form6->activateWindow();
}

void Form1::chrefsen_Click()
{
    m.form3->show();
    m.form3->List1->show();
    m.form3->raise();
    m.form3->activateWindow();
}
