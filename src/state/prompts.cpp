/*
 * Asks through `choose` whether to save; an index other than 0 or 1 counts as Cancel.
 */
#include "state/prompts.h"

Prompts::SaveAnswer Prompts::askToSave(const QString& question) const
{
    const int answer = choose(
        question, {QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")}, 0);
    return answer == 0 ? SaveAnswer::Save : answer == 1 ? SaveAnswer::Discard : SaveAnswer::Cancel;
}
