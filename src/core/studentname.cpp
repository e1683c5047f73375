/*
 * Joins a name's two parts, then folds that result into a comparison key.
 */
#include "core/studentname.h"

QString StudentName::full() const
{
    return (given.trimmed() + QLatin1Char(' ') + family.trimmed()).trimmed();
}

QString StudentName::key() const
{
    return full().simplified().normalized(QString::NormalizationForm_C).toCaseFolded();
}
