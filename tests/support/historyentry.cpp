#include "historyentry.h"

history::Entry historyEntry(const QString& given, const QString& family,
                            const QList<std::pair<int, int>>& choices, const QString& className)
{
    history::Entry e;
    e.date = QDate(2026, 3, 7);
    e.student = {given, family};
    e.className = className;
    e.file = QStringLiteral("/refs/rf") + family.left(2).toLower() + QStringLiteral(".doc");
    for (qsizetype k = 0; k < choices.size(); ++k) {
        const auto [type, variant] = choices[k];
        e.sentences[k] = history::Choice{type, variant, variant == 0};
    }
    return e;
}
