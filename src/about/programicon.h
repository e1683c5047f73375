#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own icon, drawn from its picture at every size a window needs.
namespace programicon {

QIcon icon();
QPixmap picture(int side); // logical pixels on each side

} // namespace programicon
