// Replays the inputs kept in fuzz/regressions/<check>/ through the fuzz targets' own checks,
// so that what a fuzz run once found stays mended without a fuzz run.
#include "fuzzchecks.h"

#include <QDir>
#include <QTest>

#include <iterator>

class TestFuzzRegressions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replay_data();
    void replay();
};

void TestFuzzRegressions::replay_data()
{
    QTest::addColumn<int>("check");
    QTest::addColumn<QString>("path");
    const QDir regressions(QStringLiteral(TALV_FUZZ_REGRESSIONS));
    for (int i = 0; i < int(std::size(fuzzchecks::all)); ++i) {
        const QString name = QLatin1String(fuzzchecks::all[i].name);
        const QDir folder(regressions.filePath(name));
        const QStringList inputs = folder.entryList(QDir::Files, QDir::Name);
        // A check with no inputs, or with its folder missing, still gets a row. Its path is empty
        // and replay() fails on it, so a wrong folder cannot pass as a run with nothing to do.
        if (inputs.isEmpty())
            QTest::newRow(qPrintable(name + QStringLiteral(" has no inputs"))) << i << QString();
        for (const QString& input : inputs)
            QTest::newRow(qPrintable(name + u'/' + input)) << i << folder.filePath(input);
    }
}

void TestFuzzRegressions::replay()
{
    QFETCH(int, check);
    QFETCH(QString, path);
    QVERIFY2(!path.isEmpty(), "every check keeps its inputs in " TALV_FUZZ_REGRESSIONS);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    // A check answers with an empty string when it finds no fault.
    const QString fault = fuzzchecks::all[check].check(file.readAll());
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_GUILESS_MAIN(TestFuzzRegressions)
#include "tst_fuzzregressions.moc"
