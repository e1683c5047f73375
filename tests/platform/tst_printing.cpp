#include "app/form1.h"
#include "app/rfmodule.h"
#include "driving.h"
#include "installedtool.h"
#include "mainwindow.h"
#include "platform/printing.h"
#include "testhome.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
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
    void aLongReferencePrintsWholeAsText();

private:
    QString pdfFolder() const;
    // Waits until the printer has written the job whose title holds `token` into `folder`.
    void waitForPrinted(const QString& folder, const QString& token, QString* pdf);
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

void tst_printing::waitForPrinted(const QString& folder, const QString& token, QString* pdf)
{
    // The job is done when the server has no job left; the file is then complete.
    const QString lpstat = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QStringList found = QDir(folder).entryList(
                {QLatin1Char('*') + token + QStringLiteral("*.pdf")}, QDir::Files);
            if (found.isEmpty() || !toolOutput(lpstat, {QStringLiteral("-o")}).trimmed().isEmpty())
                return false;
            *pdf = folder + u'/' + found.first();
            return true;
        }(),
        120000);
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

    QString pdf;
    waitForPrinted(folder, token, &pdf);
    if (QTest::currentTestFailed())
        return;
    const auto removePdf = qScopeGuard([&] { QFile::remove(pdf); });

    const QString info = toolOutput(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("^Pages:\\s+1$"),
                                              QRegularExpression::MultilineOption)),
             qPrintable(info));

    const QStringList images = pdfImages(pdf);
    QVERIFY2(images.size() == 1, qPrintable(images.join(u'\n')));
    const QStringList columns = images.first().simplified().split(u' ');
    QCOMPARE(columns.at(3).toInt(), shown.width());
    QCOMPARE(columns.at(4).toInt(), shown.height());
    // Scaled to the page, not printed at the printer's resolution as a stamp-sized picture.
    QVERIFY2(shown.width() / columns.at(12).toDouble() > 5.0, qPrintable(images.first()));

    // The picture on the page is the window as it stood.
    QTemporaryDir extracted;
    toolOutput(QStringLiteral("pdfimages"),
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

void tst_printing::aLongReferencePrintsWholeAsText()
{
    TestHome home;
    home.installSuppliedData();
    auto m = home.startProgram();
    Form1& main = *m->form1;
    // The job is named after the student, and cups-pdf names the file after the job.
    const QString token = QStringLiteral("talvreference%1").arg(QCoreApplication::applicationPid());
    m->GivenName = token;
    m->FamilyName = QStringLiteral("Cole");
    main.show();
    text1(main)->show();
    command4(main)->show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QString text = fillBoxes(text1(main), 3);

    const QString folder = pdfFolder();
    QTest::mouseClick(command4(main), Qt::LeftButton);
    QCOMPARE(home.messages, QStringList());
    QString pdf;
    waitForPrinted(folder, token, &pdf);
    if (QTest::currentTestFailed())
        return;
    const auto removePdf = qScopeGuard([&] { QFile::remove(pdf); });

    // The printer's pages are those of the PDF the same code writes, whose text is checked
    // in full where the reference is saved as a PDF (pdftotext cannot read the printer's).
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("own.pdf"));
    writeBytes(
        own, platform::textPdf(text, text1(main)->font(),
                               QStringLiteral("reference for ") + token + QStringLiteral(" Cole")));
    QVERIFY(pdfPages(own) > 1);
    QCOMPARE(pdfPages(pdf), pdfPages(own));
    QCOMPARE(pdfImages(pdf), QStringList());
    // Once the page is away the buttons that were shown come back: "ok" still saves.
    QVERIFY(text1(main)->isVisible());
    QVERIFY(command4(main)->isVisible());
}

QTEST_MAIN(tst_printing)
#include "tst_printing.moc"
