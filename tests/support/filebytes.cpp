/*
 * Moves test files to and from disk as raw bytes and turns line files into lists of lines and
 * back. withLine() goes through fileLines() and joins again, so both must agree on CR LF endings.
 */
#include "filebytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray linesOf(const QStringList& values)
{
    QByteArray bytes;
    for (const QString& value : values)
        bytes += value.toLatin1() + "\r\n";
    return bytes;
}

QByteArrayList fileLines(const QByteArray& bytes)
{
    // A closing line break leaves an empty last piece, which is dropped; empty input therefore
    // gives no lines.
    QByteArrayList lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

QByteArray withLine(const QByteArray& bytes, int number, const QByteArray& line)
{
    QByteArrayList lines = fileLines(bytes);
    // `number` must lie between 1 and the count of lines.
    lines[number - 1] = line;
    return lines.join("\r\n") + "\r\n";
}

QString fileMode(const QString& path)
{
    return fileMode(QFile::permissions(path));
}

QString fileMode(QFile::Permissions permissions)
{
    const QFile::Permission bits[] = {QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner,
                                      QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup,
                                      QFile::ReadOther, QFile::WriteOther, QFile::ExeOther};
    int mode = 0;
    // Owner's read bit comes first and ends up highest: rw-r----- gives 110100000, printed as
    // "0640". Three padded digits keep leading zeros.
    for (const QFile::Permission bit : bits)
        mode = mode << 1 | (permissions.testFlag(bit) ? 1 : 0);
    return QStringLiteral("0%1").arg(mode, 3, 8, QLatin1Char('0'));
}
