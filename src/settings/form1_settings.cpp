// The main window's menu item that opens the basic information form.
#include "form1.h"
#include "rfmodule.h"

void Form1::binf_Click() {}
