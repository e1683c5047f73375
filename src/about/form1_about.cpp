// The main window's menu item that opens the About box.
#include "form1.h"
#include "rfmodule.h"

void Form1::abouttalv_Click() {}
