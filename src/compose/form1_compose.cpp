// The main window's handlers for composing a reference.
#include "form1.h"
#include "rfmodule.h"

void Form1::lastref_Click() {}
void Form1::newref_Click() {}
void Form1::Command1_Click() {}
void Form1::Command2_Click() {}
void Form1::Command3_Click() {}
void Form1::Command4_Click() {}
void Form1::Command6_Click() {}
void Form1::Command7_Click() {}
