#include "toolkit/programicon.h"

#include <QTest>

// The icon is compiled in as pictures of fixed sizes; a size between them is drawn from the
// nearest, and none may come out empty.
class tst_programicon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawsAtTheSizesWindowsAskFor_data();
    void drawsAtTheSizesWindowsAskFor();
};

void tst_programicon::drawsAtTheSizesWindowsAskFor_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("title bar") << 16;
    QTest::newRow("About box") << 36;
    QTest::newRow("task switcher") << 256;
}

void tst_programicon::drawsAtTheSizesWindowsAskFor()
{
    QFETCH(int, size);
    const QImage image = programIcon().pixmap(size).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    // The sheet fills the middle; the corners around it stay clear.
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 3)), 255);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

QTEST_MAIN(tst_programicon)
#include "tst_programicon.moc"
