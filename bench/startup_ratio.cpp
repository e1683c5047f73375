// Start-up as a whole process: from exec to the main window shown, for the program on the
// supplied data set and for a bare Qt program, run alternately; prints both medians and
// their ratio.
//   bench_startup_ratio [RUNS]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double millisecondsToShown(const QString& program, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    while (process.waitForReadyRead(10000)) {
        if (process.readAllStandardOutput().contains("shown"))
            break;
    }
    const double elapsed = clock.nsecsElapsed() / 1e6;
    process.waitForFinished(10000);
    return elapsed;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString talv = dir + QStringLiteral("/bench_startup_talv");
    const QString bare = dir + QStringLiteral("/bench_startup_bare");

    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    millisecondsToShown(talv, env); // the first start installs the data set: not measured
    millisecondsToShown(bare, env);
    std::vector<double> talvTimes, bareTimes;
    for (int i = 0; i < runs; ++i) {
        talvTimes.push_back(millisecondsToShown(talv, env));
        bareTimes.push_back(millisecondsToShown(bare, env));
    }
    const double t = median(talvTimes), b = median(bareTimes);
    std::printf("start-up to main window shown, median of %d runs (%s)\n", runs,
                qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"))));
    std::printf("  talv       %8.2f ms\n  bare Qt    %8.2f ms\n  ratio      %8.3f\n", t, b, t / b);
    return 0;
}
