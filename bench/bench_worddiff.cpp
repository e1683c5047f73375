// What the window of earlier versions runs to show a kept version against the text as it is:
// the word-level difference between the two, which must stay well under 1 ms for a UCAS
// reference changed in a few words.
#include "core/worddiff.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>

namespace {

// Words from `words`, in sentences of twelve and paragraphs of five sentences, to `length`
// characters.
QString text(const QStringList& words, qsizetype length)
{
    QString out;
    for (int i = 0; out.size() < length; ++i) {
        out += words[(i * 7 + i / 19) % words.size()];
        out += i % 60 == 59 ? QStringLiteral(".\n\n") : i % 12 == 11 ? QStringLiteral(". ") : " ";
    }
    out.truncate(length);
    return out;
}

const QStringList Reference{"steadily", "her",     "teachers", "speak",  "warmly",
                            "of",       "effort",  "and",      "Ann",    "has",
                            "worked",   "through", "the",      "year",   "in",
                            "physics",  "where",   "results",  "improve"};
// Another text altogether, but for the small words any two English texts share.
const QStringList Other{"Ben",       "plays",   "the",   "violin", "in",      "an",
                        "orchestra", "and",     "leads", "a",      "reading", "group",
                        "of",        "younger", "boys",  "each",   "Friday",  "lunchtime"};

// `text` with every `every`th word replaced, `most` words at most.
QString withWordsReplaced(const QString& text, int every, int most = INT_MAX)
{
    QString out;
    int word = 0;
    for (QStringView token : worddiff::tokens(text)) {
        const bool replaced =
            token.front().isLetter() && ++word % every == 0 && word / every <= most;
        out += replaced ? QStringLiteral("kindly") : token.toString();
    }
    return out;
}

// Three words, a quarter, half and three quarters of the way through.
QString changedInThreeWords(const QString& text)
{
    const QList<QStringView> tokens = worddiff::tokens(text);
    const auto words = int(std::count_if(tokens.cbegin(), tokens.cend(),
                                         [](QStringView t) { return t.front().isLetter(); }));
    return withWordsReplaced(text, words / 4, 3);
}

void UcasChangedInThreeWords(benchmark::State& state)
{
    const QString before = text(Reference, 4000);
    const QString after = changedInThreeWords(before);
    for (auto _ : state)
        benchmark::DoNotOptimize(worddiff::differences(before, after));
    state.counters["characters"] = double(before.size());
}
BENCHMARK(UcasChangedInThreeWords)->Unit(benchmark::kMicrosecond);

// One word in four replaced: an edit of some 350 tokens, well within the limit.
void UcasRewrittenInPart(benchmark::State& state)
{
    const QString before = text(Reference, 4000);
    const QString after = withWordsReplaced(before, 4);
    for (auto _ : state)
        benchmark::DoNotOptimize(worddiff::differences(before, after));
}
BENCHMARK(UcasRewrittenInPart)->Unit(benchmark::kMicrosecond);

void UnrelatedTexts(benchmark::State& state)
{
    const QString before = text(Reference, 10000);
    const QString after = text(Other, 10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(worddiff::differences(before, after));
}
BENCHMARK(UnrelatedTexts)->Unit(benchmark::kMicrosecond);

void UcasShownAsHtml(benchmark::State& state)
{
    const QList<worddiff::Piece> pieces =
        worddiff::differences(text(Reference, 4000), changedInThreeWords(text(Reference, 4000)));
    for (auto _ : state)
        benchmark::DoNotOptimize(worddiff::toHtml(pieces));
}
BENCHMARK(UcasShownAsHtml)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
