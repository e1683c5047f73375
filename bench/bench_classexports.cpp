// How long "class to PDF..." takes for a class of UCAS references of full length, and how it
// grows from 30 students to 300: the records read, matched and laid out on the pages.
#include "app/rfmodule.h"
#include "classlist/classlistwindow.h"
#include "core/referencerecord.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Times one menu command of the class list window, run on records made for the purpose. main
// builds a single module and its window over a temporary home and passes them on through these two
// globals, since a benchmark function receives only its State. Both must therefore be set before
// the benchmarks run. Each run then fills the records folder and the class list, opens the window
// and triggers the command.
RFMODULE* module = nullptr;
QString folder;

// `students` students of one class, each with a saved UCAS reference of about 4,000
// characters in paragraphs.
void makeClass(int students)
{
    QList<classlists::Student> list;
    const QString records = module->dataFile(referencerecord::Folder) + u'/';
    QDir().mkpath(records);
    // Records left by the run before are removed, so that the folder holds just this class's.
    for (const QString& old : QDir(records).entryList(QDir::Files))
        QFile::remove(records + old);
    const QString paragraph = QStringLiteral("She is a thoughtful and able student who reads "
                                             "widely and writes with care. ")
                                  .repeated(6);
    const QDateTime saved(QDate(2027, 1, 5), QTime(9, 0));
    for (int i = 0; i < students; ++i) {
        classlists::Student s;
        s.details[classlists::GivenName] = QStringLiteral("Given%1").arg(i);
        s.details[classlists::FamilyName] = QStringLiteral("Family%1").arg(i);
        s.details[classlists::Class] = QStringLiteral("13A");
        list.append(s);
        referencerecord::Record r;
        r.details.GivenName = s.details[classlists::GivenName];
        r.details.FamilyName = s.details[classlists::FamilyName];
        r.destination = destination::Ucas;
        r.section1 =
            QStringLiteral("Our school is a comprehensive of 1,200 students. ").repeated(8);
        // Seven paragraphs of 456 characters and six breaks of two make 3,204 characters; section
        // 1 adds 392.
        r.text = QStringList(7, paragraph).join(QStringLiteral("\n\n"));
        r.stage = referencerecord::Stage::Written;
        // Each student's times fall a second after the last one's: student 299 has 09:04:59.
        r.begun = r.changed = r.saved = saved.addSecs(i);
        referencerecord::write(
            records + referencerecord::fileName(r.begun, QStringLiteral("b%1").arg(i)), r);
    }
    module->needClassLists();
    module->classLists.replace({QStringLiteral("13A"), list});
}

void ClassToPdf(benchmark::State& state)
{
    makeClass(int(state.range(0)));
    ClassListWindow& w = *module->classListWindow;
    const QString path = folder + QStringLiteral("/13A.pdf");
    w.chooseSaveFile = [&](const QString&, const QString&, const QString&) { return path; };
    w.open();
    // The command is found by its place, second in the menu, so a change to the menu's order would
    // time another one.
    QAction* command = w.classButton->menu()->actions().at(1);
    for (auto _ : state)
        command->trigger();
    state.counters["pages KB"] = double(QFileInfo(path).size()) / 1024;
}
BENCHMARK(ClassToPdf)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // The platform and the home folders are set before QApplication is constructed, which reads
    // the platform as it starts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    folder = home.path();
    QApplication app(argc, argv);
    RFMODULE m;
    module = &m;
    m.DataPath = home.path() + QStringLiteral("/data/");
    m.SavePath = home.path() + QStringLiteral("/");
    m.holdsLock = true;
    // A warning ends the program, so no time is reported for an export that gave one.
    m.warn = [](const QString& message) { qFatal("%s", qPrintable(message)); };
    m.classListWindow = std::make_unique<ClassListWindow>(m);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    module = nullptr;
    return 0;
}
