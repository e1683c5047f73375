// The main window's menu item that opens the basic information form.
#include "form1.h"
#include "rf2.h"
#include "rfmodule.h"

void Form1::binf_Click()
{
    rf2& form = *m.form2;
    form.show();
    form.raise();
    form.activateWindow();
}
