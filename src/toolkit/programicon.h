#pragma once

#include <QIcon>

#include <limits>

// The program's own icon (a lined sheet and a pen), for its windows and its About box.
// Drawn from the pictures rendered at build time, at the sizes of a desktop's icon theme, up
// to `largest` pixels.
QIcon programIcon(int largest = std::numeric_limits<int>::max());

// The largest picture the windows' icon needs: title bars, task bars and task switchers show
// it at 64 pixels at most, and every picture of it goes to the window system with each window
// shown (the 256-pixel one alone is 256 kB); a desktop's larger icons come from its theme.
constexpr int WindowIconLargest = 64;
