// The records of references: one opened as "open a reference..." reopens it, a folder of them
// listed as that window lists them, and the size a record keeps to.
#include "benchtext.h"
#include "core/referencerecord.h"
#include "peakmemory.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using referencerecord::Record;

using benchtext::prose;

// A saved reference of `length` characters in ten sentences, for student `n`, with ten
// versions, each the text saved before with one sentence's wording written again.
Record record(int n, destination::Destination destination, qsizetype length)
{
    Record r;
    const quint32 seed = 1000 + n;
    r.details.GivenName = n % 2 ? QStringLiteral("Zoë") : QStringLiteral("Łukasz");
    r.details.FamilyName = QStringLiteral("O'Neill-%1").arg(n);
    r.details.StudentGender = n % 2 ? QStringLiteral("F") : QStringLiteral("M");
    r.details.Clubs = QStringLiteral("the chess club, the choir");
    r.details.Sports = QStringLiteral("hockey");
    r.details.FinalYearLevel = QStringLiteral("13");
    r.details.WriterPosition = QStringLiteral("Head of Sixth Form");
    r.className = QStringLiteral("13B");
    r.file = QStringLiteral("/home/teacher/Documents/references/rf%1.doc").arg(n);
    r.sentences = history::Sentences;
    r.taken = true;
    const qsizetype each = length / history::Sentences;
    for (int k = 0; k < history::Sentences; ++k) {
        r.wordings[k] = prose(each, seed * 16 + k);
        r.choices[k] = {k + 1, 1 + (n + k) % 10, k == 3};
    }
    r.destination = destination;
    if (destination == destination::Ucas) {
        r.section1 = prose(500, seed * 16 + 11);
        r.section2 = prose(500, seed * 16 + 12);
    }
    r.facts = {"Medicine",
               "University of Leeds",
               "Biology A*, Chemistry A, History A",
               "96%",
               "Duke of Edinburgh's Award (gold)",
               "two weeks at St James's Hospital"};
    r.stage = referencerecord::Stage::Written;
    r.begun = QDateTime(QDate(2027, 1, 5), QTime(9, 30)).addSecs(qint64(n) * 3600);
    QStringList wordings(r.wordings.begin(), r.wordings.end());
    for (int v = 0; v < referencerecord::KeptVersions; ++v) {
        wordings[v % history::Sentences] = prose(each, seed * 16 + 13 + v);
        r.keepVersion(wordings.join(QString()), r.begun.addDays(v + 1));
    }
    r.text = r.savedText();
    r.saved = r.versions.last().saved;
    r.changed = r.saved;
    return r;
}

Record ucasRecord(int n = 0)
{
    return record(n, destination::Ucas, 4000);
}

// The record in a file of its own, written as referencerecord::write writes it but without
// waiting for the disk each time, so that a folder of thousands is made in a few seconds.
qint64 put(const QString& path, const Record& r)
{
    QFile file(path);
    const QByteArray bytes = referencerecord::bytes(r);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return bytes.size();
}

void OpenUcasRecord(benchmark::State& state)
{
    const QTemporaryDir dir;
    const Record r = ucasRecord();
    const QString path = dir.filePath(referencerecord::fileName(r.begun, QStringLiteral("ann")));
    put(path, r);
    for (auto _ : state) {
        const referencerecord::Read read = referencerecord::read(path);
        if (!read.record)
            state.SkipWithError("the record was not read");
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(OpenUcasRecord)->Unit(benchmark::kMillisecond);

// A folder of `count` such records, each of a student of its own, begun an hour after the one
// before; their texts come from a few dozen, since reading them costs the same.
struct Folder {
    QTemporaryDir dir;
    qint64 bytes = 0;
    explicit Folder(int count)
    {
        QList<Record> kinds;
        for (int n = 0; n < 32; ++n)
            kinds.append(ucasRecord(n));
        for (int n = 0; n < count; ++n) {
            Record r = kinds[n % kinds.size()];
            r.details.FamilyName = QStringLiteral("O'Neill-%1").arg(n);
            r.file = QStringLiteral("/home/teacher/Documents/references/rf%1.doc").arg(n);
            r.begun = QDateTime(QDate(2027, 1, 5), QTime(9, 30)).addSecs(qint64(n) * 3600);
            r.changed = r.begun.addDays(n % 11);
            bytes +=
                put(dir.filePath(referencerecord::fileName(r.begun, QStringLiteral("ann"))), r);
        }
    }
};

// Listing a folder as "open a reference..." does, with the memory the listing takes beside
// that of the files: at its peak while it reads, and resident while it is kept.
void ListRecords(benchmark::State& state)
{
    const auto count = int(state.range(0));
    const Folder folder(count);
    double peakKb = 0, residentKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
#if defined(__GLIBC__)
        malloc_trim(0); // what the last listing freed goes back, and is not counted again
#endif
        resetPeakMemory();
        const long long before = residentMemoryKb();
        state.ResumeTiming();
        const referencerecord::Listing listing = referencerecord::list(folder.dir.path());
        state.PauseTiming();
        if (listing.records.size() != count)
            state.SkipWithError("not every record was listed");
        peakKb = std::max(peakKb, double(peakMemoryKb() - before));
        residentKb = std::max(residentKb, double(residentMemoryKb() - before));
        state.ResumeTiming();
    }
    const double filesKb =
        double(count) * double(referencerecord::bytes(ucasRecord()).size()) / 1024;
    state.counters["records"] = count;
    state.counters["files MB"] = filesKb / 1024;
    state.counters["peak MB"] = peakKb / 1024;
    state.counters["resident MB"] = residentKb / 1024;
    state.counters["resident x files"] = residentKb / filesKb;
}
BENCHMARK(ListRecords)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The bytes of a record, with the versions they keep: all ten for a UCAS reference, fewer for
// a letter of 12,000 characters, so that neither passes MostBytes.
void recordBytes(benchmark::State& state, const Record& r)
{
    QByteArray bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(bytes = referencerecord::bytes(r));
    if (bytes.size() > referencerecord::MostBytes)
        state.SkipWithError("the record is larger than MostBytes");
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("record.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        state.SkipWithError("the record could not be written");
    file.close();
    const referencerecord::Read read = referencerecord::read(path);
    state.counters["bytes"] = double(bytes.size());
    state.counters["of most"] = double(bytes.size()) / double(referencerecord::MostBytes);
    state.counters["versions kept"] = read.record ? double(read.record->versions.size()) : 0;
}

void UcasRecordBytes(benchmark::State& state)
{
    recordBytes(state, ucasRecord());
}
BENCHMARK(UcasRecordBytes)->Unit(benchmark::kMicrosecond);

void LongLetterBytes(benchmark::State& state)
{
    recordBytes(state, record(0, destination::SixthFormOrCollege, 12000));
}
BENCHMARK(LongLetterBytes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
