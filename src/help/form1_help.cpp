// The main window's menu item that opens help.
#include "form1.h"
#include "rfmodule.h"

void Form1::htt_Click()
{
    m.ShowHelpTopics();
}
