#include "toolkit/programicon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

#include <cstring>

QIcon programIcon()
{
    // Bare pixels, one file a size named by it: reading a picture would have Qt load every
    // image plugin at start.
    QIcon icon;
    const QDir folder(QStringLiteral(":/icons/talv"));
    for (const QString& name : folder.entryList(QDir::Files)) {
        const int size = QFileInfo(name).baseName().toInt();
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray pixels = file.readAll();
        if (size <= 0 || pixels.size() != qsizetype(size) * size * 4)
            continue;
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        std::memcpy(image.bits(), pixels.constData(), size_t(pixels.size()));
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
