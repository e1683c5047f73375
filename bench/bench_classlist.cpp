// How long bringing in a year group of 300 takes: the table read and mapped, and the whole
// step the teacher waits for in the class list window, from the file to the list on show and
// saved; and how taking a class into the lists grows with its size, the first time and again.
#include "app/form1.h"
#include "app/rfmodule.h"
#include "classlist/classlistwindow.h"
#include "classlist/importpanel.h"
#include "core/classlists.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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
