// What runs while a reference is finished and saved: the reference check, the length, and
// the history of saved references with the marks it gives the choice form.
#include "core/csvtable.h"
#include "core/expansion.h"
#include "core/history.h"
#include "core/referencecheck.h"
#include "core/talvfiles.h"
#include "core/wordingmarks.h"
#include "peakmemory.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

const QStringList GivenNames{"Ann",   "Ben",  "Cara",  "Dev",  "Eve",  "Finn",  "Grace", "Hal",
                             "Isla",  "Jack", "Kiran", "Lena", "Max",  "Nia",   "Omar",  "Priya",
                             "Quinn", "Rosa", "Sam",   "Tess", "Uma",  "Vik",   "Will",  "Xena",
                             "Yusuf", "Zoë",  "Amir",  "Bea",  "Cole", "Łukasz"};
const QStringList FamilyNames{"Smith",  "Jones", "O'Brien", "Smith-Jones",  "Nowak",
                              "Patel",  "Khan",  "Evans",   "Taylor",       "Brown",
                              "Wilson", "Hart",  "Young",   "van der Berg", "Price"};

// Students 0 to 449 have names of their own; later ones are told apart by a number.
StudentName studentNumber(int i)
{
    const qsizetype names = GivenNames.size() * FamilyNames.size();
    return {GivenNames[i % GivenNames.size()],
            FamilyNames[(i / GivenNames.size()) % FamilyNames.size()] +
                (i < names ? QString() : QString::number(i / names))};
}

// A reference of at least `length` characters from the supplied sentence bank, expanded for
// Ann Cole, a girl, as the choice form would show it.
QString reference(qsizetype length)
{
    expansion::SlotTable slots;
    slots[1] = QStringLiteral("Hillview College");
    const auto& words = expansion::genderWords(expansion::Gender::Female);
    std::copy(words.begin(), words.end(), slots.begin() + 5);
    slots[15] = QStringLiteral("Ann");
    slots[16] = QStringLiteral("Cole");
    const QString bank =
        QStringLiteral(TALV_SUPPLIED_DATA "/") + QString::fromUtf16(talvfiles::SentenceBankFile);
    QString text;
    for (int variant = 1; text.size() < length; variant = variant % 10 + 1) {
        for (int record = 1; record <= 10 && text.size() < length; ++record) {
            fileio::Outcome outcome;
            const QString wording = expansion::expandField(
                talvfiles::readSentenceRecord(bank, record, &outcome)[variant], slots);
            text += wording.left(wording.indexOf(u'~')).trimmed() + u' ';
        }
    }
    return text;
}

void CheckReference(benchmark::State& state)
{
    const QString text = reference(10000);
    StudentNames others;
    for (int i = 0; i < 300; ++i)
        others.append(studentNumber(i));
    const auto& words = expansion::genderWords(expansion::Gender::Female);
    const StudentName ann{QStringLiteral("Ann"), QStringLiteral("Cole")};
    for (auto _ : state)
        benchmark::DoNotOptimize(referencecheck::check(text, words, ann, others));
    state.counters["characters"] = double(text.size());
}
BENCHMARK(CheckReference)->Unit(benchmark::kMillisecond);

// One key press after another in the middle of that reference once it is checked, the letter
// typed and taken out again: the findings and the length follow each, found again only in the
// sentence it touched.
void CheckAfterAKeyPress(benchmark::State& state)
{
    const QString text = reference(10000);
    const QString typed = QString(text).insert(text.size() / 2, u'a');
    StudentNames others;
    for (int i = 0; i < 300; ++i)
        others.append(studentNumber(i));
    const auto& words = expansion::genderWords(expansion::Gender::Female);
    referencecheck::Checker checker;
    checker.checkAgainst(words, {QStringLiteral("Ann"), QStringLiteral("Cole")}, others);
    checker.setText(text);
    checker.findings();
    bool inserted = false;
    for (auto _ : state) {
        inserted = !inserted;
        checker.setText(inserted ? typed : text);
        benchmark::DoNotOptimize(checker.findings());
        benchmark::DoNotOptimize(checker.length());
    }
}
BENCHMARK(CheckAfterAKeyPress)->Unit(benchmark::kMicrosecond);

void ReferenceLength(benchmark::State& state)
{
    const QString text = reference(10000);
    for (auto _ : state)
        benchmark::DoNotOptimize(referencecheck::lengthOf(text));
}
BENCHMARK(ReferenceLength)->Unit(benchmark::kMillisecond);

// 10,000 saved references of 3,000 students, ten sentences each.
QList<history::Entry> savedReferences()
{
    QRandomGenerator random(16);
    QList<history::Entry> entries;
    for (int i = 0; i < 10000; ++i) {
        history::Entry entry;
        entry.date = QDate(2020, 1, 1).addDays(i / 10);
        entry.student = studentNumber(random.bounded(3000));
        entry.className = QStringLiteral("11A");
        entry.file = QStringLiteral("/home/teacher/Documents/references/rf%1.doc").arg(i);
        for (int k = 0; k < history::Sentences; ++k)
            entry.sentences[k] = {k + 1, random.bounded(1, 11), random.bounded(10) == 0};
        entries.append(entry);
    }
    return entries;
}

// The check after 10,000 saved references, as each command that finishes the reference runs
// it: against the 3,000 students of the history.
void CheckReferenceAgainstTheHistory(benchmark::State& state)
{
    const QString text = reference(10000);
    const StudentNames others = history::students(savedReferences());
    const auto& words = expansion::genderWords(expansion::Gender::Female);
    const StudentName ann{QStringLiteral("Ann"), QStringLiteral("Cole")};
    for (auto _ : state)
        benchmark::DoNotOptimize(referencecheck::check(text, words, ann, others));
    state.counters["students"] = double(others.size());
}
BENCHMARK(CheckReferenceAgainstTheHistory)->Unit(benchmark::kMillisecond);

// The students of those references gathered, once at each command that checks.
void StudentsOfTheHistory(benchmark::State& state)
{
    const QList<history::Entry> entries = savedReferences();
    for (auto _ : state)
        benchmark::DoNotOptimize(history::students(entries));
}
BENCHMARK(StudentsOfTheHistory)->Unit(benchmark::kMillisecond);

void MarksForAClass(benchmark::State& state)
{
    const QList<history::Entry> entries = savedReferences();
    StudentNames classList;
    for (int i = 0; i < 30; ++i)
        classList.append(studentNumber(i * 7));
    for (auto _ : state)
        benchmark::DoNotOptimize(wordingmarks::marks(entries, classList, classList.first()));
}
BENCHMARK(MarksForAClass)->Unit(benchmark::kMillisecond);

void MarksWithoutAClassList(benchmark::State& state)
{
    const QList<history::Entry> entries = savedReferences();
    for (auto _ : state)
        benchmark::DoNotOptimize(wordingmarks::marks(entries, {}, studentNumber(1)));
}
BENCHMARK(MarksWithoutAClassList)->Unit(benchmark::kMillisecond);

struct HistoryFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QString::fromUtf16(history::FileName));
    // Each save waits for the disk, so a hundred saves are repeated a hundred times over.
    HistoryFile()
    {
        const QList<history::Entry> entries = savedReferences();
        for (qsizetype i = 0; i < 100; ++i)
            history::append(path, entries[i]);
        fileio::Outcome outcome;
        const QByteArray saved = fileio::readAll(path, &outcome);
        const qsizetype rows = saved.indexOf('\n') + 1;
        fileio::writeAll(path, saved.left(rows) + saved.mid(rows).repeated(100));
    }
};

HistoryFile& historyFile()
{
    static HistoryFile file;
    return file;
}

void LoadHistory(benchmark::State& state)
{
    const QString path = historyFile().path;
    for (auto _ : state)
        benchmark::DoNotOptimize(history::load(path));
}
BENCHMARK(LoadHistory)->Unit(benchmark::kMillisecond);

// A history of `rows` saved references, each to a file of its own, of 3,000 students in ten
// classes: some 140 bytes a row, as a school's after many years.
QString largeHistory(const QTemporaryDir& dir, qsizetype rows)
{
    const QString path = dir.filePath(QString::fromUtf16(history::FileName));
    QRandomGenerator random(16);
    history::Entry entry;
    entry.date = QDate(2020, 1, 1);
    entry.student = studentNumber(0);
    entry.className = QStringLiteral("11A");
    entry.file = QStringLiteral("/home/teacher/Documents/references/rf0.doc");
    history::append(path, entry); // its heading, and the first row
    QByteArray bytes;
    for (qsizetype i = 1; i < rows; ++i) {
        QStringList fields{QDate(2020, 1, 1).addDays(i / 100).toString(Qt::ISODate)};
        const StudentName student = studentNumber(random.bounded(3000));
        fields
            << student.given << student.family
            << QStringLiteral("1%1%2").arg(random.bounded(5)).arg(QChar(u'A' + random.bounded(2)))
            << QStringLiteral("/home/teacher/Documents/references/rf%1.doc").arg(i);
        for (int k = 0; k < history::Sentences; ++k)
            fields << history::fieldsOf({k + 1, random.bounded(1, 11), random.bounded(10) == 0});
        bytes += csvtable::row(fields);
    }
    fileio::append(path, bytes);
    return path;
}

// Loading a large history as the program first does when it is needed, with the memory it
// takes: at its peak while it reads, and resident once read, beside the file's size ("× file").
// Each is what the load adds to the memory resident before it.
void LoadLargeHistory(benchmark::State& state)
{
    const QTemporaryDir dir;
    const QString path = largeHistory(dir, state.range(0));
    const double fileKb = double(QFileInfo(path).size()) / 1024;
    double peakKb = 0, residentAfterKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
#if defined(__GLIBC__)
        malloc_trim(0); // what the last load freed goes back, and is not counted again
#endif
        resetPeakMemory();
        const long long before = residentMemoryKb();
        state.ResumeTiming();
        const history::Read read = history::load(path);
        state.PauseTiming();
        if (read.entries.size() != state.range(0))
            state.SkipWithError("the history was not read whole");
        peakKb = std::max(peakKb, double(peakMemoryKb() - before));
        residentAfterKb = std::max(residentAfterKb, double(residentMemoryKb() - before));
        state.ResumeTiming();
    }
    state.counters["file MB"] = fileKb / 1024;
    state.counters["peak MB"] = peakKb / 1024;
    state.counters["resident MB"] = residentAfterKb / 1024;
    state.counters["peak x file"] = peakKb / fileKb;
    state.counters["resident x file"] = residentAfterKb / fileKb;
}
BENCHMARK(LoadLargeHistory)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One save as the program makes it, to the file as it read it or last saved to it.
void SaveToHistory(benchmark::State& state)
{
    const QString path = historyFile().path;
    history::Read read = history::load(path);
    const history::Entry entry = read.entries.first();
    for (auto _ : state) {
        if (!history::append(path, entry, &read.seen).ok())
            state.SkipWithError("the reference was not added");
    }
    state.counters["references"] = double(read.entries.size());
}
BENCHMARK(SaveToHistory)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

BENCHMARK_MAIN();
