/*
 * Builds fixed sample data for history tests: an entry from a name and its choices, and the
 * heading row as literal bytes.
 */
#include "historyentry.h"

history::Entry historyEntry(const QString& given, const QString& family,
                            const QList<std::pair<int, int>>& choices, const QString& className)
{
    history::Entry e;
    e.date = QDate(2026, 3, 7);
    e.student = {given, family};
    e.className = className;
    // The family name "Smith" gives "/refs/rfsm.doc".
    e.file = QStringLiteral("/refs/rf") + family.left(2).toLower() + QStringLiteral(".doc");
    for (qsizetype k = 0; k < choices.size(); ++k) {
        const auto [type, variant] = choices[k];
        // `choices` must not be longer than `e.sentences`; variant 0 makes the third value true.
        e.sentences[k] = history::Choice{type, variant, variant == 0};
    }
    return e;
}

QByteArray historyHeading()
{
    return "date,given name,family name,class,file,type 1,variant 1,type 2,variant 2,type 3,"
           "variant 3,type 4,variant 4,type 5,variant 5,type 6,variant 6,type 7,variant 7,type "
           "8,variant 8,type 9,variant 9,type 10,variant 10\r\n";
}
