// The main window's menu item that opens the About box.
#include "form1.h"
#include "frmAbout.h"
#include "rfmodule.h"

void Form1::abouttalv_Click()
{
    // A box closed with "OK" is hidden at once and destroyed a moment later.
    if (!m.aboutBox || !m.aboutBox->isVisible())
        m.aboutBox = new frmAbout(m, this);
    m.aboutBox->show();
    m.aboutBox->raise();
    m.aboutBox->activateWindow();
}
