#pragma once

#include <QIcon>

// The program's own icon (a lined sheet and a pen), for its windows and its About box.
// Drawn as SVG where Qt's SVG icon plugin is installed (Linux), else from the pictures
// rendered at build time (Windows).
QIcon programIcon();
