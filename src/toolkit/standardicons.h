#pragma once

// Qt reads the style's standard icons from pictures, and reading a picture loads every image
// plugin. Once called, the style reads the icon of the menu bar's overflow button, which the
// menu bar asks for as it is made, the first time it is drawn: that is when the menus do not
// fit the window.
namespace toolkit {

void deferStandardIcons();

} // namespace toolkit
