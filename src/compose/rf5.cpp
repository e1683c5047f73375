#include "rf5.h"

#include "rfmodule.h"
#include "toolkit.h"

rf5::rf5(RFMODULE& module) : m(module)
{
    setObjectName(QStringLiteral("rf5"));
    setWindowTitle(QStringLiteral("writing reference for current student"));
    toolkit::placeWindow(this, 1005, 450, 10755, 7560);
}
