#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

// The teacher's answers in a test: each question is logged with its answers,
// "The reference is not saved. [Save|Discard|Cancel]", and answered with the one of caption
// `answer`, or the first when none has it.
inline std::function<int(const QString&, const QStringList&, int)> answering(QStringList* log,
                                                                             const QString& answer)
{
    return [log, answer](const QString& question, const QStringList& answers, int) {
        log->append(question + QStringLiteral(" [") + answers.join(u'|') + u']');
        return int(std::max<qsizetype>(0, answers.indexOf(answer)));
    };
}
