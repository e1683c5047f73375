#include "rf2.h"

#include "rfmodule.h"
#include "toolkit.h"

#include <QLineEdit>

rf2::rf2(RFMODULE& module) : m(module)
{
    setObjectName(QStringLiteral("rf2"));
    setWindowTitle(QStringLiteral("basic information for reference writing"));
    toolkit::placeWindow(this, 4575, 2715, 4995, 4185);

    struct Box {
        int index, left, top, width;
        const char16_t* caption;
    };
    const Box boxes[] = {
        {0, 1560, 120, 3375, u"Firm or School"},
        {1, 2040, 600, 2895, u"User's Family Name"},
        {5, 2760, 1080, 2175, u"User's Signature Name"},
        {3, 4200, 2040, 735, u"Number of reference sentences"},
        {4, 4200, 2400, 735, u"Number of variants of each sentence"},
        {6, 2760, 2880, 2175, u"Reference file path"},
        {7, 2760, 3240, 2175, u"Save references to"},
    };
    for (const Box& b : boxes) {
        auto* box = new QLineEdit(QStringLiteral(" "), this);
        toolkit::name(box, toolkit::indexed(QStringLiteral("Text1"), b.index),
                      QString::fromUtf16(b.caption));
        toolkit::place(box, b.left, b.top, b.width, 315);
        Text1[b.index] = box;
    }
}
