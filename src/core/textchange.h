#pragma once

#include <QStringView>

// Where a text changed from one version to the next, found by comparing the two: the one run
// of characters an edit replaced. Whatever lies outside it is as it was, shifted by the
// difference in length.
struct TextChange {
    qsizetype start = 0;   // the first character that differs
    qsizetype removed = 0; // the characters of the text before, from `start`, that are gone
    qsizetype added = 0;   // the characters of the text after, from `start`, that are new

    bool none() const { return removed == 0 && added == 0; }
    // What a position after the change moves by.
    qsizetype shift() const { return added - removed; }
};

TextChange changeBetween(QStringView before, QStringView after);
