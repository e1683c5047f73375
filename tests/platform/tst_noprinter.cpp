#include "platform/printing.h"

#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

// No CUPS server is reachable (CUPS_SERVER names a socket that does not exist), so there is
// no default printer: the teacher is told so, and nothing is printed.
class tst_noprinter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theTeacherIsToldAndNothingIsPrinted();
};

void tst_noprinter::theTeacherIsToldAndNothingIsPrinted()
{
    QVERIFY2(QPrinterInfo::defaultPrinter().isNull(), "a printer is reachable after all");
    // Without a printer Qt's fallback is its own PDF writer: no file may appear either.
    QTemporaryDir cwd;
    QVERIFY(QDir::setCurrent(cwd.path()));

    QWidget window;
    window.setWindowTitle(QStringLiteral("print screen"));
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QString message = platform::printWindowImage(&window);
    QVERIFY2(message.contains(QStringLiteral("no default printer")), qPrintable(message));
    QCOMPARE(QDir(cwd.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
}

QTEST_MAIN(tst_noprinter)
#include "tst_noprinter.moc"
