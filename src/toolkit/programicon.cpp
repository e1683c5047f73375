#include "toolkit/programicon.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QResource>

QIcon programIcon(int largest)
{
    // Bare pixels, one resource a size named by it: reading a picture would have Qt load every
    // image plugin at start.
    QIcon icon;
    const QDir folder(QStringLiteral(":/icons/talv"));
    for (const QString& name : folder.entryList(QDir::Files)) {
        const int size = QFileInfo(name).baseName().toInt();
        const QResource pixels(folder.filePath(name));
        if (size <= 0 || size > largest ||
            pixels.compressionAlgorithm() != QResource::NoCompression ||
            pixels.size() != qint64(size) * size * 4)
            continue;
        icon.addPixmap(QPixmap::fromImage(
            QImage(pixels.data(), size, size, QImage::Format_ARGB32_Premultiplied)));
    }
    return icon;
}
