// Reading and writing each data file of the supplied data set.
#include "core/fileio.h"
#include "core/talvfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A temporary copy of the supplied data set, so that the write benchmarks change the copy and
// leave the supplied files as they are. The folder is deleted with the object.
struct DataSet {
    QTemporaryDir dir;
    QString folder;
    DataSet()
    {
        // The slash at the end is needed because file names are simply joined on, here, in file()
        // and in BM_WriteReference.
        folder = dir.path() + u'/';
        const QString supplied = QStringLiteral(TALV_SUPPLIED_DATA "/");
        for (const QString& name : QDir(supplied).entryList(QDir::Files))
            QFile::copy(supplied + name, folder + name);
    }
    QString file(const char16_t* name) const { return folder + QString::fromUtf16(name); }
};

// The one copy that the benchmarks share, made at the first call. Callers fetch their path before
// their timed loop, so the copying is not measured, but what one benchmark writes is there for
// those that run after it.
DataSet& data()
{
    static DataSet set;
    return set;
}

// Times reading one file of `count` values, one value to a line; the BM_Read functions for such
// files differ only in the name and count they pass.
void readLineFile(benchmark::State& state, const char16_t* name, int count)
{
    const QString path = data().file(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(fileio::readLines(path, count));
}

void BM_ReadSettings(benchmark::State& state)
{
    const QString path = data().file(talvfiles::SettingsFile);
    for (auto _ : state)
        benchmark::DoNotOptimize(talvfiles::readSettings(path));
}
void BM_ReadNames(benchmark::State& s)
{
    readLineFile(s, talvfiles::NamesFile, talvfiles::NamesValues);
}
void BM_ReadLegend(benchmark::State& s)
{
    readLineFile(s, talvfiles::LegendFile, talvfiles::LegendValues);
}
void BM_ReadStudent(benchmark::State& s)
{
    readLineFile(s, talvfiles::StudentFile, talvfiles::StudentValues);
}
void BM_ReadHelpTopics(benchmark::State& s)
{
    readLineFile(s, talvfiles::HelpTopicsFile, talvfiles::HelpTopicValues);
}

void BM_WriteSettings(benchmark::State& state)
{
    const QString path = data().file(talvfiles::SettingsFile);
    // Read once before the loop, so only the write is timed and the file gets back the settings it
    // held.
    const talvfiles::Settings settings = talvfiles::readSettings(path).settings;
    for (auto _ : state)
        talvfiles::writeSettings(path, settings);
}

// The counterpart of readLineFile: it reads the values once, untimed, then writes the same ones
// over the file on each pass.
void writeLineFile(benchmark::State& state, const char16_t* name, int count)
{
    const QString path = data().file(name);
    const QStringList values = fileio::readLines(path, count).values;
    for (auto _ : state)
        talvfiles::writeTexts(path, values);
}
void BM_WriteNames(benchmark::State& s)
{
    writeLineFile(s, talvfiles::NamesFile, talvfiles::NamesValues);
}
void BM_WriteStudent(benchmark::State& s)
{
    writeLineFile(s, talvfiles::StudentFile, talvfiles::StudentValues);
}

void BM_ReadSentenceRecord(benchmark::State& state)
{
    const QString path = data().file(talvfiles::SentenceBankFile);
    fileio::Outcome outcome;
    for (auto _ : state)
        benchmark::DoNotOptimize(talvfiles::readSentenceRecord(path, 5, &outcome));
}

void BM_WriteSentenceRecord(benchmark::State& state)
{
    const QString path = data().file(talvfiles::SentenceBankFile);
    fileio::Outcome outcome;
    // Record 5 is written back with its own fields, so repeated passes do not alter its wordings.
    const auto fields = talvfiles::readSentenceRecord(path, 5, &outcome);
    for (auto _ : state)
        talvfiles::writeSentenceRecord(path, 5, fields);
}

void BM_ReadHelpRecord(benchmark::State& state)
{
    const QString path = data().file(talvfiles::HelpTextsFile);
    fileio::Outcome outcome;
    for (auto _ : state)
        benchmark::DoNotOptimize(talvfiles::readHelpRecord(path, 12, &outcome));
}

void BM_WriteHelpRecord(benchmark::State& state)
{
    const QString path = data().file(talvfiles::HelpTextsFile);
    fileio::Outcome outcome;
    const QString text = talvfiles::readHelpRecord(path, 12, &outcome);
    for (auto _ : state)
        talvfiles::writeHelpRecord(path, 12, text);
}

void BM_WriteReference(benchmark::State& state)
{
    const QString path = data().folder + QStringLiteral("rfsmijo.doc");
    // The sentence has 45 characters, so 40 copies give a reference of 1,800. It goes to a file in
    // the temporary folder, the same one on each pass.
    const QString text =
        QString::fromUtf8("Zoë Smith was a student of Hillview College. ").repeated(40);
    for (auto _ : state)
        talvfiles::writeReference(path, text);
}

} // namespace

// Benchmarks run in the order they are registered unless told otherwise, so the reads come first
// and time the files as copied, before a write benchmark has replaced one.
BENCHMARK(BM_ReadSettings);
BENCHMARK(BM_ReadNames);
BENCHMARK(BM_ReadLegend);
BENCHMARK(BM_ReadStudent);
BENCHMARK(BM_ReadHelpTopics);
BENCHMARK(BM_ReadSentenceRecord);
BENCHMARK(BM_ReadHelpRecord);
BENCHMARK(BM_WriteSettings);
BENCHMARK(BM_WriteNames);
BENCHMARK(BM_WriteStudent);
BENCHMARK(BM_WriteSentenceRecord);
BENCHMARK(BM_WriteHelpRecord);
BENCHMARK(BM_WriteReference);
BENCHMARK_MAIN();
