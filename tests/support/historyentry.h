#pragma once

#include "core/history.h"

#include <utility>

// A saved reference for the history: sentence k is {type, variant}, a variant of 0
// standing for "edited"; the date and the file are fixed.
history::Entry historyEntry(const QString& given, const QString& family,
                            const QList<std::pair<int, int>>& choices,
                            const QString& className = QString());

// The heading row of the history file, as its bytes begin.
QByteArray historyHeading();
