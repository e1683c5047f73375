#include "core/wordingmarks.h"

#include <QSet>

#include <algorithm>

namespace wordingmarks {

Marks marks(const QList<history::Entry>& history, const StudentNames& classList,
            const StudentName& student)
{
    QSet<QString> inClass;
    for (const StudentName& name : classList)
        inClass.insert(name.key());
    const qsizetype first =
        inClass.isEmpty() ? std::max<qsizetype>(0, history.size() - RecentReferences) : 0;

    // The latest reference of each student, found from the end.
    QSet<QString> seen{student.key()};
    QList<const history::Entry*> latest;
    for (qsizetype i = history.size() - 1; i >= first; --i) {
        const history::Entry& entry = history[i];
        const QString key = entry.student.key();
        if ((!inClass.isEmpty() && !inClass.contains(key)) || seen.contains(key))
            continue;
        seen.insert(key);
        latest.append(&entry);
    }

    Marks marks;
    for (auto it = latest.crbegin(); it != latest.crend(); ++it) {
        for (const history::Choice& choice : (*it)->sentences) {
            if (choice.type > 0 && choice.variant > 0 && !choice.edited)
                marks[Wording{choice.type, choice.variant}].append((*it)->student);
        }
    }
    return marks;
}

} // namespace wordingmarks
