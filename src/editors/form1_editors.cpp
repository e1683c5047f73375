// The main window's menu items that open the sentence bank editors.
#include "form1.h"
#include "rfmodule.h"

void Form1::altsen_Click() {}
void Form1::chrefsen_Click() {}
