#pragma once

#include <QString>

class QWidget;

namespace platform {

// Prints an image of `window` as it stands on the default printer, scaled to fit one page.
// Returns an empty text when the page went to the printer, else a message for the teacher
// (no default printer, or the printer could not be used).
QString printWindowImage(QWidget* window);

} // namespace platform
