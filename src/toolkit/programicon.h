#pragma once

#include <QIcon>

// The program's own icon (a lined sheet and a pen), for its windows and its About box.
// Drawn from the pictures rendered at build time, at the sizes of a desktop's icon theme.
QIcon programIcon();
