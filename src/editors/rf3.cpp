#include "rf3.h"

#include "rfmodule.h"
#include "toolkit.h"

#include <QListWidget>

rf3::rf3(RFMODULE& module) : m(module)
{
    setObjectName(QStringLiteral("rf3"));
    setWindowTitle(QStringLiteral("alteration of sentence types and sentences"));
    auto* surface = new QWidget(this);
    setCentralWidget(surface);

    List1 = new QListWidget(surface);
    toolkit::name(List1, QStringLiteral("List1"), QStringLiteral("sentence types"));
    toolkit::place(List1, 360, 720, 2175, 2130);
    List1->hide();

    List3 = new QListWidget(surface);
    toolkit::name(List3, QStringLiteral("List3"), QStringLiteral("placeholder legend"));
    toolkit::place(List3, 7200, 840, 2295, 5100);
    List3->hide();
}
