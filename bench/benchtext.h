#pragma once

// Text for the benchmarks of references: varied English-like prose from a short word list,
// the same for the same seed.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace benchtext {

inline const QStringList Words{
    "she",        "has",        "shown",       "a",         "real",     "interest",   "in",
    "the",        "subject",    "and",         "her",       "work",     "is",         "always",
    "careful",    "thoughtful", "well",        "organised", "class",    "discussion", "often",
    "leads",      "others",     "through",     "difficult", "problems", "with",       "patience",
    "humour",     "biology",    "chemistry",   "history",   "essays",   "argued",     "clearly",
    "evidence",   "sources",    "project",     "school",    "year",     "team",       "captain",
    "volunteer",  "community",  "library",     "mentoring", "younger",  "students",   "ambitious",
    "reliable",   "curious",    "independent", "research",  "results",  "improved",   "steadily",
    "since",      "September",  "Zoë",         "naïve",     "café",     "rôle",       "teachers",
    "speak",      "warmly",     "of",          "effort",    "to",       "for",        "as",
    "an",         "which",      "university",  "course",    "medicine", "law",        "engineering",
    "mathematics"};

// Varied English-like text of `length` characters: sentences of 8 to 20 words from Words,
// paragraphs of four to seven sentences, the same for the same seed.
inline QString prose(qsizetype length, quint32 seed)
{
    QRandomGenerator random(seed);
    QString out;
    while (out.size() < length) {
        const int sentences = random.bounded(4, 8);
        for (int s = 0; s < sentences && out.size() < length; ++s) {
            const int words = random.bounded(8, 21);
            for (int w = 0; w < words; ++w) {
                QString word = Words[random.bounded(int(Words.size()))];
                if (w == 0)
                    word[0] = word[0].toUpper();
                out += word;
                out += w + 1 < words ? (random.bounded(9) == 0 ? QStringLiteral(", ") : " ")
                                     : QStringLiteral(". ");
            }
        }
        out += QStringLiteral("\n\n");
    }
    out.truncate(length);
    return out;
}

} // namespace benchtext
