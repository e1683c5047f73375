#include "core/talvfiles.h"
#include "installedtool.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// The reference file is handed to the teacher's word processor: LibreOffice must read back
// exactly what the program wrote, accented letters and line breaks included.
class tst_referencehandoff : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void wordProcessorReadsTheReference_data();
    void wordProcessorReadsTheReference();

private:
    QString soffice;
    QTemporaryDir work; // a LibreOffice profile of its own, so parallel runs do not clash
};

void tst_referencehandoff::initTestCase()
{
    soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    QVERIFY(work.isValid());
}

void tst_referencehandoff::wordProcessorReadsTheReference_data()
{
    QTest::addColumn<QString>("boxText");

    QTest::newRow("accented letters")
        << QStringLiteral("Zoë Müller has shown real élan in Spanish, where words such as "
                          "\"señora\" and \"año\" come easily to her; her German (\"schön\", "
                          "\"Tür\") is fluent too.");
    QTest::newRow("line breaks and a blank line")
        << QStringLiteral("To whom it may concern,\n\nJosé Núñez joined the school in "
                          "September.\nHe is reliable and thoughtful.\n\nMrs Brontë, Head of Year");
    QTest::newRow("letters Windows-1252 cannot hold")
        << QStringLiteral("Łukasz Dvořák played Chopin in Kraków and won.");
}

void tst_referencehandoff::wordProcessorReadsTheReference()
{
    QFETCH(QString, boxText);
    REQUIRE_INSTALLED(!soffice.isEmpty(), "soffice (Debian package libreoffice-writer-nogui)");

    // Named as the program names references, so LibreOffice has to recognise it by content.
    const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
    const QString reference = work.filePath(row + QStringLiteral("/rfmuezo.doc"));
    const QString outFolder = work.filePath(row + QStringLiteral("/out"));
    QVERIFY(QDir().mkpath(outFolder));
    QVERIFY(talvfiles::writeReference(reference, boxText).ok());

    QProcess convert;
    convert.setProcessChannelMode(QProcess::MergedChannels);
    convert.start(soffice,
                  {QStringLiteral("-env:UserInstallation=") +
                       QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
                   QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                   QStringLiteral("txt:Text"), QStringLiteral("--outdir"), outFolder, reference});
    QVERIFY2(convert.waitForFinished(180000), "soffice did not finish");
    const QByteArray log = convert.readAll();
    QVERIFY2(convert.exitStatus() == QProcess::NormalExit && convert.exitCode() == 0,
             log.constData());

    QFile converted(outFolder + QStringLiteral("/rfmuezo.txt"));
    QVERIFY2(converted.open(QIODevice::ReadOnly), log.constData());
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(converted.readAll());
    QVERIFY2(!utf8.hasError(), "LibreOffice's text is not UTF-8");
    // How LibreOffice ends its lines is its own affair; the paragraphs must be ours.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(text, boxText + u'\n');
}

QTEST_GUILESS_MAIN(tst_referencehandoff)
#include "tst_referencehandoff.moc"
