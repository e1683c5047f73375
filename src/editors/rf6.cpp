#include "rf6.h"

#include "rfmodule.h"
#include "toolkit.h"

#include <QListWidget>

rf6::rf6(RFMODULE& module) : m(module)
{
    setObjectName(QStringLiteral("rf6"));
    setWindowTitle(QStringLiteral("altering  sentence types"));

    List1 = new QListWidget(this);
    toolkit::name(List1, QStringLiteral("List1"), QStringLiteral("sentence types"));
    toolkit::place(List1, 480, 360, 5415, 3765);
}
