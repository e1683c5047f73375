#pragma once

#include <QIcon>

// The program's own icon (a lined sheet and a pen), for its windows and its About box.
// Drawn as SVG; showing it needs Qt's SVG icon plugin at run time.
QIcon programIcon();
