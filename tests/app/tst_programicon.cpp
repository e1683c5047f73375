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
    QTest::addColumn<int>("largest"); // the largest picture the icon is drawn from
    QTest::addColumn<int>("size");
    QTest::newRow("title bar") << WindowIconLargest << 16;
    QTest::newRow("task switcher") << WindowIconLargest << 64;
    QTest::newRow("About box") << std::numeric_limits<int>::max() << 36;
    QTest::newRow("About box at 400 %") << std::numeric_limits<int>::max() << 144;
}

void tst_programicon::drawsAtTheSizesWindowsAskFor()
{
    QFETCH(int, largest);
    QFETCH(int, size);
    const QImage image = programIcon(largest).pixmap(size).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    // The sheet fills the middle; the corners around it stay clear.
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 3)), 255);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

QTEST_MAIN(tst_programicon)
#include "tst_programicon.moc"
