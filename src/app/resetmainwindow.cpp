/*
 * Puts away the main window's controls and the UCAS panel by hiding them only: the texts they hold
 * stay.
 */
#include "app/form1.h"
#include "app/referencesections.h"
#include "app/rfmodule.h"

#include <QPlainTextEdit>
#include <QPushButton>

void RFMODULE::ResetMainWindow()
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{form1->Command1, form1->Command2, form1->Command3,
                                         form1->Command4, form1->OLE1, form1->Text1, form1->Text2})
        control->hide();
    form1->sections->hide();
}
