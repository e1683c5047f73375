// Windows: the reference file is written in the ANSI code page, which word processors of
// Windows read as it stands. A reference with a character the code page lacks is written in
// UTF-8 with a byte-order mark instead of turning the character into "?" or a look-alike.
#include "composefixture.h"

#include <QAction>
#include <QFileInfo>

#include <windows.h>

namespace {

QString fromAnsi(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    const int length =
        MultiByteToWideChar(CP_ACP, 0, bytes.constData(), int(bytes.size()),
                            reinterpret_cast<wchar_t*>(text.data()), int(text.size()));
    text.resize(length);
    return text;
}

} // namespace

class TestAnsiReference : public QObject {
    Q_OBJECT

    ComposeFixture f;

private Q_SLOTS:
    void initTestCase();
    void referenceIsWrittenAsWindowsReadsIt_data();
    void referenceIsWrittenAsWindowsReadsIt();
};

void TestAnsiReference::initTestCase()
{
    QVERIFY2(GetACP() == 1252, "the tests expect the code page of Western European Windows");
}

void TestAnsiReference::referenceIsWrittenAsWindowsReadsIt_data()
{
    QTest::addColumn<QString>("edited"); // the reference as the teacher leaves it
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("letters, quotes, dashes and the euro sign")
        << QStringLiteral("Zoë Müller-Niño was “well liked” – and €5 richer.\nThe end.")
        << QByteArray("Zo\xeb M\xfcller-Ni\xf1o was \x93well liked\x94 \x96 and \x80"
                      "5 richer.\r\nThe end.\r\n");
    QTest::newRow("a letter the code page lacks: UTF-8")
        << QStringLiteral("Łukasz was here.")
        << QByteArray("\xef\xbb\xbf\xc5\x81ukasz was here.\r\n");
    QTest::newRow("a letter with a look-alike in the code page: UTF-8")
        << QStringLiteral("Dvořák was here.")
        << QByteArray("\xef\xbb\xbf"
                      "Dvo\xc5\x99\xc3\xa1k was here.\r\n");
}

void TestAnsiReference::referenceIsWrittenAsWindowsReadsIt()
{
    QFETCH(QString, edited);
    QFETCH(QByteArray, file);
    f.start(1, {{QStringLiteral("|15 |16 was a student at |01. ~")}});
    Form1& main = f.main();
    main.show();
    main.newref->trigger();
    rf4& p = f.prep();
    p.Text1[5]->setText(QStringLiteral("Zoë"));
    p.Text1[6]->setText(QStringLiteral("Müller"));
    click(p.Command1);
    click(f.choice().Text1[0]);
    QCOMPARE(text1(main)->toPlainText(),
             QStringLiteral("Zoë Müller was a student at St Mary's College. "));
    click(command6(main));
    text1(main)->setPlainText(edited);
    click(command1(main));

    const QString saved = f.m->ReferenceFileName;
    QVERIFY(saved.startsWith(f.savePath()));
    QCOMPARE(f.home->messages, QStringList());
    const QByteArray bytes = fileBytes(saved);
    QCOMPARE(bytes, file);
    // Read back as Windows reads it: by its byte-order mark, else in the ANSI code page.
    const QString read =
        bytes.startsWith("\xef\xbb\xbf") ? QString::fromUtf8(bytes.mid(3)) : fromAnsi(bytes);
    QCOMPARE(read, QString(edited).replace(u'\n', QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QTEST_MAIN(TestAnsiReference)
#include "tst_ansireference.moc"
