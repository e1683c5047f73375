// Start-up as a whole process: from exec to the splash window and to the main window shown,
// and the peak memory until then, for the program on the supplied data set and for a bare Qt
// program, run alternately; prints the medians and their ratios to the bare program's.
//   bench_startup_ratio [RUNS]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run {
    double splash = 0; // ms to the splash window on the screen; 0 for a program without one
    double shown = 0;  // ms to the main window on the screen
    double peakKb = 0; // the peak resident memory until then
};

Run start(const QString& program, const QProcessEnvironment& env, const QStringList& arguments = {})
{
    // The X server is still busy for some milliseconds after a program with a maximized
    // window ends, which slowed whichever program came next by some 10 %.
    QThread::msleep(200);
    QProcess process;
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    Run run;
    QByteArray output;
    while (process.waitForReadyRead(10000)) {
        output += process.readAllStandardOutput();
        if (run.splash == 0 && output.contains("splash"))
            run.splash = clock.nsecsElapsed() / 1e6;
        if (const qsizetype at = output.indexOf("shown ");
            at >= 0 && output.indexOf('\n', at) > at) {
            run.shown = clock.nsecsElapsed() / 1e6;
            run.peakKb = output.mid(at + 6, output.indexOf('\n', at) - at - 6).toDouble();
            break;
        }
    }
    process.waitForFinished(10000);
    return run;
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

    start(talv, env); // the first start installs the data set: not measured
    start(bare, env);
    std::vector<double> splash, shown, peak, bareShown, barePeak, textShown, textPeak;
    const QStringList withText{QStringLiteral("--text")};
    for (int i = 0; i < runs; ++i) {
        const Run t = start(talv, env);
        const Run b = start(bare, env);
        const Run w = start(bare, env, withText);
        textShown.push_back(w.shown);
        textPeak.push_back(w.peakKb);
        splash.push_back(t.splash);
        shown.push_back(t.shown);
        peak.push_back(t.peakKb);
        bareShown.push_back(b.shown);
        barePeak.push_back(b.peakKb);
    }
    const double b = median(bareShown), bm = median(barePeak);
    std::printf("start-up, medians of %d runs (%s); the bare program shows its window\n", runs,
                qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"))));
    std::printf("  bare Qt, window shown     %8.2f ms   peak memory %8.0f kB\n", b, bm);
    std::printf("  talv, splash shown        %8.2f ms   ratio %6.3f\n", median(splash),
                median(splash) / b);
    std::printf("  talv, main window shown   %8.2f ms   ratio %6.3f\n", median(shown),
                median(shown) / b);
    std::printf("  talv, peak memory         %8.0f kB   ratio %6.3f\n", median(peak),
                median(peak) / bm);
    // The floor the splash window sets: a maximized window with a line of text.
    const double w = median(textShown), wm = median(textPeak);
    std::printf("  bare Qt, maximized, text  %8.2f ms   peak memory %8.0f kB\n", w, wm);
    std::printf("  against it: splash %.3f, main window %.3f, peak memory %.3f\n",
                median(splash) / w, median(shown) / w, median(peak) / wm);
    return 0;
}
