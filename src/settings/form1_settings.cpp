// The main window's menu item that opens the basic information form.
#include "form1.h"
#include "rf2.h"
#include "rfmodule.h"

#include <QLineEdit>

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
