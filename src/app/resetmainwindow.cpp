/*
 * Puts the main window back to its resting look.
 */
#include "app/form1.h"
#include "app/rfmodule.h"

void RFMODULE::ResetMainWindow()
{
    form1->showRestingLook();
}
