// Windows: the reference file is written in the ANSI code page, which word processors of
// Windows read as it stands; a character the code page lacks keeps the file from being
// written instead of turning into "?" or a look-alike letter.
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
    void referenceIsWrittenInTheAnsiCodePage_data();
    void referenceIsWrittenInTheAnsiCodePage();
};

void TestAnsiReference::initTestCase()
{
    QVERIFY2(GetACP() == 1252, "the tests expect the code page of Western European Windows");
}

void TestAnsiReference::referenceIsWrittenInTheAnsiCodePage_data()
{
    QTest::addColumn<QString>("edited");  // the reference as the teacher leaves it
    QTest::addColumn<QByteArray>("file"); // empty: nothing written
    QTest::newRow("letters, quotes, dashes and the euro sign")
        << QStringLiteral("Zoë Müller-Niño was “well liked” – and €5 richer.\nThe end.")
        << QByteArray("Zo\xeb M\xfcller-Ni\xf1o was \x93well liked\x94 \x96 and \x80"
                      "5 richer.\r\nThe end.\r\n");
    QTest::newRow("a letter the code page lacks")
        << QStringLiteral("Łukasz was here.") << QByteArray();
    QTest::newRow("a letter with a look-alike in the code page")
        << QStringLiteral("Dvořák was here.") << QByteArray();
}

void TestAnsiReference::referenceIsWrittenInTheAnsiCodePage()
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
    clickWording(f.choice().Text1[0]);
    QCOMPARE(main.Text1->toPlainText(),
             QStringLiteral("Zoë Müller was a student at St Mary's College. "));
    click(main.Command6);
    main.Text1->setPlainText(edited);
    click(main.Command1);

    const QString saved = f.m->ReferenceFileName;
    QVERIFY(saved.startsWith(f.savePath()));
    if (file.isEmpty()) {
        QCOMPARE(f.home->messages.size(), 1);
        QVERIFY2(f.home->messages.first().contains(saved), qPrintable(f.home->messages.first()));
        QVERIFY(f.home->messages.first().contains(u"cannot be stored in this system's encoding"));
        QVERIFY(!QFileInfo::exists(saved));
        QCOMPARE(main.Text1->toPlainText(), edited);
    } else {
        QCOMPARE(f.home->messages, QStringList());
        QCOMPARE(fileBytes(saved), file);
        QCOMPARE(fromAnsi(fileBytes(saved)),
                 QString(edited).replace(u'\n', QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
}

QTEST_MAIN(TestAnsiReference)
#include "tst_ansireference.moc"
