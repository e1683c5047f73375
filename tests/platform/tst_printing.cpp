#include "installedtool.h"
#include "printing.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <pwd.h>
#include <unistd.h>

// Prints a window's image on a real printer: the tests' own CUPS server with a PDF printer
// as its default (tests/platform/cups-start.sh), reached through CUPS_SERVER.
class tst_printing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aPageWithTheWindowsImageArrives();

private:
    QString pdfFolder() const;
    QString run(const QString& program, const QStringList& arguments);
};

// cups-pdf writes to the Out folder of its configuration, ${HOME} being the home of the
// user who printed (not this process's HOME).
QString tst_printing::pdfFolder() const
{
    QString out = QStringLiteral("/var/spool/cups-pdf/${USER}");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly | QIODevice::Text)) {
        static const QRegularExpression outLine(QStringLiteral("^Out\\s+(\\S.*)$"));
        while (!conf.atEnd()) {
            const auto match = outLine.match(QString::fromLocal8Bit(conf.readLine()).trimmed());
            if (match.hasMatch())
                out = match.captured(1);
        }
    }
    const passwd* user = getpwuid(geteuid());
    out.replace(QStringLiteral("${HOME}"), QFile::decodeName(user->pw_dir));
    out.replace(QStringLiteral("${USER}"), QFile::decodeName(user->pw_name));
    return out;
}

QString tst_printing::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

void tst_printing::initTestCase()
{
    REQUIRE_INSTALLED(
        !QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")})
                .isEmpty() &&
            QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf")),
        "CUPS with its PDF printer (Debian packages cups, printer-driver-cups-pdf)");
    REQUIRE_INSTALLED(!QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty(),
                      "pdfimages (Debian package poppler-utils)");
    if (geteuid() != 0) {
        if (runningInCi())
            QFAIL("The test command runs as root in CI, so that it can start a CUPS server");
        QSKIP("A CUPS server with the PDF printer can only be started as root");
    }
    QVERIFY2(!QPrinterInfo::defaultPrinter().isNull(),
             "The tests' CUPS server has no default printer: see the output of cups_start");
}

void tst_printing::aPageWithTheWindowsImageArrives()
{
    // The title names the print job, and cups-pdf names the file after it.
    const QString token = QStringLiteral("talvprinttest%1").arg(QCoreApplication::applicationPid());
    QWidget window;
    window.setWindowTitle(token);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(40, 110, 60));
    window.setPalette(palette);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("A reference that the teacher prints"), &window));
    window.resize(480, 320);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shown = window.grab().toImage();

    const QString folder = pdfFolder();
    const QString message = platform::printWindowImage(&window);
    QVERIFY2(message.isEmpty(), qPrintable(message));

    // The job is done when the server has no job left; the file is then complete.
    const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
    QString pdf;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QStringList found = QDir(folder).entryList(
                {QLatin1Char('*') + token + QStringLiteral("*.pdf")}, QDir::Files);
            if (found.isEmpty() || !run(lpstat, {QStringLiteral("-o")}).trimmed().isEmpty())
                return false;
            pdf = folder + u'/' + found.first();
            return true;
        }(),
        120000);
    const auto removePdf = qScopeGuard([&] { QFile::remove(pdf); });

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages:\\s+1$"),
                                              QRegularExpression::MultilineOption)),
             qPrintable(info));

    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    const QString list = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    QStringList images = list.split(u'\n', Qt::SkipEmptyParts).mid(2);
    images.removeIf([](const QString& row) {
        return row.simplified().section(u' ', 2, 2) != QStringLiteral("image");
    });
    QVERIFY2(images.size() == 1, qPrintable(list));
    const QStringList columns = images.first().simplified().split(u' ');
    QCOMPARE(columns.at(3).toInt(), shown.width());
    QCOMPARE(columns.at(4).toInt(), shown.height());
    // Scaled to the page, not printed at the printer's resolution as a stamp-sized picture.
    QVERIFY2(shown.width() / columns.at(12).toDouble() > 5.0, qPrintable(list));

    // The picture on the page is the window as it stood.
    QTemporaryDir extracted;
    run(QStringLiteral("pdfimages"),
        {QStringLiteral("-png"), pdf, extracted.filePath(QStringLiteral("page"))});
    const QImage printed(extracted.filePath(QStringLiteral("page-000.png")));
    QCOMPARE(printed.size(), shown.size());
    for (const QPoint at : {QPoint(5, 5), QPoint(shown.width() - 5, shown.height() - 5)}) {
        const QColor want = shown.pixelColor(at), got = printed.pixelColor(at);
        QVERIFY2(qAbs(want.red() - got.red()) < 8 && qAbs(want.green() - got.green()) < 8 &&
                     qAbs(want.blue() - got.blue()) < 8,
                 qPrintable(QStringLiteral("%1 printed as %2").arg(want.name(), got.name())));
    }
}

QTEST_MAIN(tst_printing)
#include "tst_printing.moc"
