/*
 * Loads the program's icon from the SVG in its Qt resources.
 */
#include "programicon.h"

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/icons/talv.svg"));
}
