#pragma once

#include "core/history.h"
#include "core/studentname.h"

#include <QHash>

// The marks on the choice form: for each wording, the classmates whose references already
// carry it, so that two references of a class do not read the same.
namespace wordingmarks {

inline constexpr int RecentReferences = 30;

struct Wording {
    int type;
    int variant;
    bool operator==(const Wording&) const = default;
};
inline size_t qHash(Wording wording, size_t seed = 0)
{
    return ::qHash(std::pair(wording.type, wording.variant), seed);
}

// The students of each wording, in the order their references were written.
using Marks = QHash<Wording, StudentNames>;

// The wordings chosen for the students of `classList` when it holds any, or else for the
// students of the last RecentReferences references; `student`, whose reference is being
// written, is left out. Only a student's latest reference to `goingTo` counts, and a sentence
// edited after its choice counts for no wording.
Marks marks(const QList<history::Entry>& history, const StudentNames& classList,
            const StudentName& student,
            destination::Destination goingTo = destination::AsTheBankWritesIt);

} // namespace wordingmarks
