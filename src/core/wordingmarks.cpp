/*
 * Finds which students' references already carry each wording, in three passes: gather the
 * references to the destination from the latest back, keep the first one met for each student,
 * then file their unedited sentences under their wordings.
 */
#include "core/wordingmarks.h"

#include <QSet>

namespace wordingmarks {

Marks marks(const QList<history::Entry>& history, const StudentNames& classList,
            const StudentName& student, destination::Destination goingTo)
{
    QSet<QString> inClass;
    for (const StudentName& name : classList)
        inClass.insert(name.key());
    // The references to the destination, from the latest back: without a class, its last few.
    QList<const history::Entry*> goingThere;
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
        if (it->destination != goingTo)
            continue;
        // The limit counts references, not students: repeats and the student's own are dropped
        // only afterwards, so fewer than 30 students may remain.
        if (inClass.isEmpty() && goingThere.size() == RecentReferences)
            break;
        goingThere.append(&*it);
    }

    // The latest reference of each student.
    QSet<QString> seen{student.key()};
    QList<const history::Entry*> latest;
    for (const history::Entry* reference : goingThere) {
        const history::Entry& entry = *reference;
        const QString key = entry.student.key();
        if ((!inClass.isEmpty() && !inClass.contains(key)) || seen.contains(key))
            continue;
        seen.insert(key);
        latest.append(&entry);
    }

    Marks marks;
    // `latest` runs from new to old, so it is walked backwards to list the students in writing
    // order.
    for (auto it = latest.crbegin(); it != latest.crend(); ++it) {
        for (const history::Choice& choice : (*it)->sentences) {
            if (choice.type > 0 && choice.variant > 0 && !choice.edited)
                marks[Wording{choice.type, choice.variant}].append((*it)->student);
        }
    }
    return marks;
}

} // namespace wordingmarks
