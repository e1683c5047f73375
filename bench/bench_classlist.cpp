// How long bringing in a year group of 300 takes: the table read and mapped, and the whole
// step the teacher waits for in the class list window, from the file to the list on show and
// saved; how taking a class into the lists grows with its size, the first time and again; and
// how long the window takes to open on a class whose references have records.
#include "app/form1.h"
#include "app/rfmodule.h"
#include "benchtext.h"
#include "classlist/classlistwindow.h"
#include "classlist/importpanel.h"
#include "core/classlists.h"
#include "core/referencerecord.h"
#include "peakmemory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

RFMODULE* module = nullptr;
QString exportFile;

// A school information system's export: 300 students in ten forms, with dates as days and
// quoted values.
QByteArray yearGroup()
{
    QByteArray bytes("\xEF\xBB\xBF\"UPN\",\"Legal Surname\",\"Forename\",\"Gender\",\"Reg "
                     "Group\",\"Admission Date\",\"Leaving Date\",\"Clubs\",\"Year Group\"\r\n");
    for (int i = 0; i < 300; ++i) {
        bytes += QStringLiteral("A%1,\"Family%2\",Given%3,%4,11%5,0%6/09/2019,18/07/2025,"
                                "\"chess, choir\",Year 11\r\n")
                     .arg(i, 9, 10, QLatin1Char('0'))
                     .arg(i)
                     .arg(i)
                     .arg(i % 2 ? QStringLiteral("Male") : QStringLiteral("Female"))
                     .arg(QChar(u'A' + i % 10))
                     .arg(1 + i % 6)
                     .toUtf8();
    }
    return bytes;
}

void ReadAndMapTheTable(benchmark::State& state)
{
    const QByteArray bytes = yearGroup();
    for (auto _ : state) {
        const csvtable::Table table = csvtable::parseExport(bytes);
        const classlists::Mapping mapping =
            classlists::guessMapping(table.rows[0].fields, classlists::Columns());
        benchmark::DoNotOptimize(classlists::importRows(table, 1, mapping, {}));
    }
}
BENCHMARK(ReadAndMapTheTable)->Unit(benchmark::kMillisecond);

void ImportThroughTheWindow(benchmark::State& state)
{
    ClassListWindow& w = *module->classListWindow;
    for (auto _ : state) {
        w.importFile(exportFile);
        w.importer->importButton->click();
        QApplication::processEvents();
    }
}
BENCHMARK(ImportThroughTheWindow)->Unit(benchmark::kMillisecond);

// A class of range(0) students taken into the lists: the first time (range(1) 0), and again
// over the same class, every student of which has a reference that the list keeps (1).
void ReplaceAClass(benchmark::State& state)
{
    const auto students = int(state.range(0));
    classlists::ClassList list{QStringLiteral("13B"), {}};
    for (int i = 0; i < students; ++i) {
        classlists::Student s;
        s.details[classlists::GivenName] = QStringLiteral("Given%1").arg(i);
        s.details[classlists::FamilyName] = QStringLiteral("Family%1").arg(i % 977);
        list.students.append(s);
    }
    classlists::ClassList written = list;
    for (classlists::Student& s : written.students)
        s.referenceFile = QStringLiteral("/refs/rf") + s.details[classlists::GivenName] + ".doc";
    for (auto _ : state) {
        state.PauseTiming();
        classlists::Lists lists;
        if (state.range(1))
            lists.replace(written);
        classlists::ClassList again = list;
        state.ResumeTiming();
        lists.replace(std::move(again));
        benchmark::DoNotOptimize(lists.current());
    }
}
BENCHMARK(ReplaceAClass)
    ->ArgsProduct({{3000, 10000}, {0, 1}})
    ->ArgNames({"students", "again"})
    ->Unit(benchmark::kMillisecond);

using benchtext::prose;

// A UCAS reference of 4,000 characters in ten sentences, with sections 1 and 2 and ten
// versions, each the text saved before with one sentence written again.
referencerecord::Record ucasRecord(int kind)
{
    referencerecord::Record r;
    const quint32 seed = 1000 + kind;
    r.details.StudentGender = kind % 2 ? QStringLiteral("F") : QStringLiteral("M");
    r.details.Clubs = QStringLiteral("the chess club, the choir");
    r.details.FinalYearLevel = QStringLiteral("13");
    r.details.WriterPosition = QStringLiteral("Head of Sixth Form");
    r.className = QStringLiteral("13B");
    r.sentences = history::Sentences;
    r.taken = true;
    const qsizetype each = 4000 / history::Sentences;
    for (int k = 0; k < history::Sentences; ++k) {
        r.wordings[k] = prose(each, seed * 16 + k);
        r.choices[k] = {k + 1, 1 + (kind + k) % 10, k == 3};
    }
    r.destination = destination::Ucas;
    r.section1 = prose(500, seed * 16 + 11);
    r.section2 = prose(500, seed * 16 + 12);
    r.facts = {"Medicine",
               "University of Leeds",
               "Biology A*, Chemistry A, History A",
               "96%",
               "Duke of Edinburgh's Award (gold)",
               "two weeks at St James's Hospital"};
    r.begun = QDateTime(QDate(2027, 1, 5), QTime(9, 30));
    QStringList wordings(r.wordings.begin(), r.wordings.end());
    for (int v = 0; v < referencerecord::KeptVersions; ++v) {
        wordings[v % history::Sentences] = prose(each, seed * 16 + 13 + v);
        r.keepVersion(wordings.join(QString()), r.begun.addDays(v + 1));
    }
    return r;
}

classlists::Student pupil(int n)
{
    classlists::Student s;
    s.details[classlists::GivenName] = n % 2 ? QStringLiteral("Zoë") : QStringLiteral("Łukasz");
    s.details[classlists::FamilyName] = QStringLiteral("O'Neill-%1").arg(n);
    s.details[classlists::Gender] = n % 2 ? QStringLiteral("F") : QStringLiteral("M");
    s.details[classlists::Class] = QStringLiteral("13%1").arg(QChar(u'A' + n % 4));
    return s;
}

// Student `n`'s record at the stage of its place in ten: two unfinished, one finished and not
// saved, four written, two written with findings. The tenth student has none, and the one
// before has a second, older record in its place, so that the newest of two is taken.
referencerecord::Record recordFor(int n, const referencerecord::Record& kind)
{
    using referencerecord::Stage;
    referencerecord::Record r = kind;
    const int place = n % 10;
    const int of = place == 9 ? n - 1 : n;
    const classlists::Student s = pupil(of);
    r.details.GivenName = s.details[classlists::GivenName];
    r.details.FamilyName = s.details[classlists::FamilyName];
    r.details.StudentGender = s.details[classlists::Gender];
    r.file = QStringLiteral("/home/teacher/Documents/references/rf%1-%2.doc").arg(of).arg(n);
    r.begun = QDateTime(QDate(2027, 1, 5), QTime(9, 30)).addSecs(qint64(n) * 600);
    if (place == 9)
        r.begun = r.begun.addDays(-30);
    for (referencerecord::Version& v : r.versions)
        v.saved = r.begun.addSecs(kind.begun.secsTo(v.saved));
    if (place <= 1) {
        r.stage = Stage::Unfinished;
        r.sentence = 1 + n % history::Sentences;
        r.taken = false;
        for (int k = r.sentence - 1; k < history::Sentences; ++k) {
            r.wordings[k].clear();
            r.choices[k] = {};
        }
        r.versions.clear();
        r.text = QStringList(r.wordings.begin(), r.wordings.end()).join(QString());
        r.changed = r.begun.addSecs(3600);
    } else if (place == 2) {
        r.stage = Stage::Finished;
        r.versions.clear();
        r.text = QStringList(r.wordings.begin(), r.wordings.end()).join(QString());
        r.changed = r.begun.addSecs(7200);
    } else {
        r.stage = Stage::Written;
        r.findings = place == 7 || place == 8 ? 1 + n % 3 : 0;
        r.text = r.savedText();
        r.saved = r.versions.last().saved;
        r.changed = r.saved;
    }
    return r;
}

// A class list of `count` students chosen and saved, and as many records in the data folder,
// written as referencerecord::write writes them but without waiting for the disk each time.
// Returns the bytes of the records.
qint64 makeClass(int count)
{
    RFMODULE& m = *module;
    const QString folder = m.dataFile(referencerecord::Folder) + u'/';
    QDir().mkpath(folder);
    for (const QString& old : QDir(folder).entryList(QDir::Files))
        QFile::remove(folder + old);
    QList<referencerecord::Record> kinds;
    for (int k = 0; k < 32; ++k)
        kinds.append(ucasRecord(k));
    classlists::ClassList list{QStringLiteral("13B"), {}};
    qint64 bytes = 0;
    for (int n = 0; n < count; ++n) {
        list.students.append(pupil(n));
        const referencerecord::Record r = recordFor(n, kinds[n % kinds.size()]);
        const QByteArray data = referencerecord::bytes(r);
        QFile file(folder + referencerecord::fileName(r.begun, QStringLiteral("ann")));
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        bytes += data.size();
    }
    m.classLists.replace(std::move(list));
    m.saveClassLists();
    return bytes;
}

// The class list window opened on a class of range(0) students, each but one in ten with a
// record of a UCAS reference at one stage or another, laid out and on show; with the memory
// it takes beside that of the records' files, at its peak and resident while it is open.
void OpenTheClassList(benchmark::State& state)
{
    const auto count = int(state.range(0));
    const double filesKb = double(makeClass(count)) / 1024;
    ClassListWindow& w = *module->classListWindow;
    w.hide();
    QApplication::processEvents();
    const QString counts = QStringLiteral("%1 of %2 written, %3 unfinished, %4 to check")
                               .arg(count / 10 * 4 + std::clamp(count % 10 - 3, 0, 4))
                               .arg(count)
                               .arg(count / 10 * 3 + std::min(count % 10, 3))
                               .arg(count / 10 * 2 + std::clamp(count % 10 - 7, 0, 2));
    double peakKb = 0, residentKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        resetPeakMemory();
        const long long before = residentMemoryKb();
        state.ResumeTiming();
        w.open();
        QApplication::processEvents();
        state.PauseTiming();
        peakKb = std::max(peakKb, double(peakMemoryKb() - before));
        residentKb = std::max(residentKb, double(residentMemoryKb() - before));
        if (w.students->rowCount() != count || w.counts->text() != counts)
            state.SkipWithError(qPrintable(QStringLiteral("the window shows %1 rows: %2")
                                               .arg(w.students->rowCount())
                                               .arg(w.counts->text())));
        w.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["students"] = count;
    state.counters["files MB"] = filesKb / 1024;
    state.counters["peak MB"] = peakKb / 1024;
    state.counters["resident MB"] = residentKb / 1024;
}
BENCHMARK(OpenTheClassList)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    exportFile = dir.filePath(QStringLiteral("year11.csv"));
    QFile file(exportFile);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(yearGroup());
    file.close();

    RFMODULE m;
    m.createForms();
    m.DataPath = dir.path() + u'/';
    m.SavePath = dir.path() + u'/';
    m.readClassLists();
    m.ask = [](const QString&) { return true; }; // importing again replaces the list
    m.form1->classlist_Click();
    module = &m;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
