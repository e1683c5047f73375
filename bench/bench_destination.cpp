// The count the status bar shows after each key press in a reference to a destination: UCAS's
// three sections, and a letter framed for a college; it must stay well under 1 ms.
#include "core/destination.h"

#include <benchmark/benchmark.h>

namespace {

// Sentences of about 90 characters, in paragraphs of five, to `length` characters.
QString text(qsizetype length)
{
    QString out;
    for (int sentence = 0; out.size() < length; ++sentence) {
        out += QStringLiteral("Ann has worked steadily throughout the year and her teachers "
                              "speak warmly of her effort. ");
        if (sentence % 5 == 4)
            out += QStringLiteral("\n\n");
    }
    out.truncate(length);
    return out;
}

void RecountUcas(benchmark::State& state)
{
    // 4,000 characters in all: the statement, a short section 2 and section 3.
    destination::SectionTexts sections{text(900), text(300), text(2800)};
    for (auto _ : state) {
        sections[2].append(u'x'); // the key press
        benchmark::DoNotOptimize(destination::sectionCount(2, sections[2]));
        benchmark::DoNotOptimize(destination::ucasCount(sections));
        benchmark::DoNotOptimize(
            destination::overLimit(destination::Ucas, destination::ucasCount(sections), 4000));
        sections[2].chop(1);
    }
}
BENCHMARK(RecountUcas)->Unit(benchmark::kMicrosecond);

void RecountLetter(benchmark::State& state)
{
    QString walked = QStringLiteral("To whom it may concern\n\n") + text(4000) +
                     QStringLiteral("\n\nYours sincerely\n\nJ. M. Brown\nHead of Year 11");
    const QString signature = QStringLiteral("J. M. Brown\nHead of Year 11");
    for (auto _ : state) {
        walked.insert(100, u'x');
        const QString letter = destination::letter(walked, QStringLiteral("To whom it may concern"),
                                                   QStringLiteral("Yours faithfully"), signature);
        benchmark::DoNotOptimize(destination::counted(letter));
        walked.remove(100, 1);
    }
}
BENCHMARK(RecountLetter)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
