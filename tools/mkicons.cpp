// Renders the program's icon at the sizes of the hicolor icon theme, for desktops that
// want pictures rather than the scalable icon, and as bare pixels for the program's windows.
//
//   talv_mkicons ICON.svg OUTPUT_FOLDER NAME PIXELS_FOLDER SIZE...
//
// writes OUTPUT_FOLDER/SIZExSIZE/apps/NAME.png and PIXELS_FOLDER/SIZE.argb (the rows of
// premultiplied 32-bit ARGB pixels, top first, as QImage holds them) for each size.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc < 6) {
        std::fprintf(stderr,
                     "usage: talv_mkicons ICON.svg OUTPUT_FOLDER NAME PIXELS_FOLDER SIZE...\n");
        return 2;
    }
    const QString icon = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    const QString pixels = QString::fromLocal8Bit(argv[4]);
    QSvgRenderer renderer(icon);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "talv_mkicons: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 5; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(output).arg(size);
        const QString file = folder + u'/' + name + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !image.save(file)) {
            std::fprintf(stderr, "talv_mkicons: cannot write %s\n", qPrintable(file));
            return 1;
        }
        QSaveFile bare(QStringLiteral("%1/%2.argb").arg(pixels).arg(size));
        if (!QDir().mkpath(pixels) || !bare.open(QIODevice::WriteOnly) ||
            bare.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) !=
                image.sizeInBytes() ||
            !bare.flush() || !bare.commit()) {
            std::fprintf(stderr, "talv_mkicons: cannot write %s\n", qPrintable(bare.fileName()));
            return 1;
        }
    }
    return 0;
}
