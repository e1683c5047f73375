/*
 * Whole files go through two functions here: readAll, which brings a file into memory, and
 * writeAll, which puts one in its place. The line-file and record functions turn those bytes into
 * values and back, so changing one record means reading the whole file and writing it all again.
 * Results travel as an Outcome, whose reason is built at the point of failure and turned into a
 * sentence by message. The only state kept between calls is the set of paths whose next write is
 * to fail.
 */
#include "datafile.h"

#include "cp1252.h"
#include "linefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

namespace datafile {

namespace {

QSet<QString>& failingWrites()
{
    static QSet<QString> paths;
    return paths;
}

// A file or folder the teacher has marked read-only is left alone, even for a user (such as
// root) whom the system would let write it anyway.
bool readOnly(const QFileInfo& info)
{
    // One write bit of any kind is enough to pass this test. A file with mode 0444 has none, so it
    // counts as read-only even where isWritable() says yes. A path that does not exist is not
    // read-only, or no new file could be made.
    constexpr auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite));
}

Outcome failure(Problem problem, const QString& reason)
{
    return Outcome{problem, reason};
}

// Looks at the path afresh after a refusal and gives the first cause that fits, the folder's
// before the file's. The system's own words serve only when none of these checks explains it.
QString writeReason(const QString& path, const QString& systemError)
{
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return QStringLiteral("its folder %1 does not exist").arg(folder.absoluteFilePath());
    if (!folder.isDir())
        return QStringLiteral("%1 is not a folder").arg(folder.absoluteFilePath());
    if (info.isDir())
        return QStringLiteral("a folder of that name is in the way");
    if (readOnly(info))
        return QStringLiteral("the file is read-only");
    if (readOnly(folder))
        return QStringLiteral("its folder is read-only");
    return systemError.isEmpty() ? QStringLiteral("the disk refused the write") : systemError;
}

} // namespace

QString message(const QString& what, const QString& path, const Outcome& outcome,
                const QString& consequence)
{
    QString verb;
    // Each problem needs its verb here, or the sentence would lack one.
    switch (outcome.problem) {
    case Problem::None:
        return QString();
    case Problem::Missing:
        verb = QStringLiteral("cannot be found");
        break;
    case Problem::Unreadable:
        verb = QStringLiteral("cannot be read");
        break;
    case Problem::Short:
        verb = QStringLiteral("is incomplete");
        break;
    case Problem::Unwritable:
        verb = QStringLiteral("could not be saved");
        break;
    case Problem::Damaged:
        verb = QStringLiteral("is damaged");
        break;
    }
    // The three texts are filled in by one call, so a "%1" or "%2" within a path is left as it is
    // and not taken for a place to fill.
    QString text =
        QStringLiteral("The %1 \"%2\" %3").arg(what, QDir::toNativeSeparators(path), verb);
    if (!outcome.reason.isEmpty())
        text += QStringLiteral(": ") + outcome.reason;
    text += QLatin1Char('.');
    if (!consequence.isEmpty())
        text += QLatin1Char(' ') + consequence;
    return text;
}

QString unusedFileMessage(const QString& what, const QString& path, const Outcome& outcome,
                          const QString& keptAs, const QString& lost)
{
    // `lost` follows a semicolon in both sentences, so it has to read on from there without a
    // capital.
    const QString consequence =
        keptAs.isEmpty()
            ? QStringLiteral("It is left as it is, and nothing will be saved over it; ") + lost
            : QStringLiteral("It has been kept as \"%1\"; %2")
                  .arg(QDir::toNativeSeparators(keptAs), lost);
    return message(what, path, outcome, consequence);
}

// Sets `outcome` on every path, so it must not be null. A failure and an empty file both give
// empty bytes; only the outcome tells them apart.
QByteArray readAll(const QString& path, Outcome* outcome)
{
    QFile file(path);
    const QFileInfo info(path);
    if (!info.exists()) {
        *outcome = failure(Problem::Missing, QString());
        return {};
    }
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        *outcome = failure(Problem::Unreadable,
                           info.isDir() ? QStringLiteral("it is a folder") : file.errorString());
        return {};
    }
    *outcome = Outcome{};
    return file.readAll();
}

Outcome writeAll(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    if (info.isDir() || readOnly(info) || readOnly(QFileInfo(info.absolutePath())))
        return failure(Problem::Unwritable, writeReason(path, QString()));
    // The temporary copy is made with the permissions of the file it replaces, so a new file
    // stands first as an empty placeholder readable by its owner alone, until the copy is
    // open: what it will hold about a student is no one else's to read, even for a moment.
    const bool isNew = !info.exists();
    if (isNew) {
        QFile placeholder(path);
        if (!placeholder.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                              QFile::ReadOwner | QFile::WriteOwner))
            return failure(Problem::Unwritable, writeReason(path, placeholder.errorString()));
    }
    QSaveFile file(path);
    const bool opened = file.open(QIODevice::WriteOnly);
    // Goes whether or not the copy could be opened, so that a failed write leaves no empty file
    // where there was none.
    if (isNew)
        QFile::remove(path);
    if (!opened)
        return failure(Problem::Unwritable, writeReason(path, file.errorString()));
    // remove() is true only when the path was in the set, and takes it out, so one write fails and
    // the next succeeds. The path must be spelt exactly as it was given. After cancelWriting,
    // commit gives false.
    if (failingWrites().remove(path)) {
        file.write(bytes.left(bytes.size() / 2));
        file.cancelWriting();
    } else {
        file.write(bytes);
    }
    // QSaveFile remembers an error in an earlier write and then refuses to commit, which is why
    // the result of write is not looked at above.
    if (!file.commit())
        return failure(Problem::Unwritable, writeReason(path, file.errorString()));
    return Outcome{};
}

void failNextWriteForTests(const QString& path)
{
    failingWrites().insert(path);
}

Lines readLines(const QString& path, int count)
{
    Lines lines;
    const QByteArray bytes = readAll(path, &lines.outcome);
    lines.values = linefile::readValues(linefile::decode(bytes), count);
    // Short is set only after a sound read, so that Missing or Unreadable is not hidden by it.
    // With 3 values of 5, the outcome is Short and two empty texts are added below.
    if (lines.outcome.ok() && lines.values.size() < count) {
        lines.outcome = failure(
            Problem::Short,
            QStringLiteral("it holds %1 of its %2 values").arg(lines.values.size()).arg(count));
    }
    while (lines.values.size() < count)
        lines.values.append(QString());
    return lines;
}

Outcome writeLines(const QString& path, const QString& lines)
{
    return writeAll(path, linefile::encode(lines));
}

QString readRecord(const QString& path, int recordLength, int record, Outcome* outcome)
{
    if (record < 1) {
        *outcome =
            failure(Problem::Unreadable, QStringLiteral("there is no record %1").arg(record));
        return QString(recordLength, QLatin1Char(' '));
    }
    const QByteArray bytes = readAll(path, outcome);
    // A record wholly beyond the end is one not written yet; a file that holds nothing, or
    // ends inside the record, has lost what it held.
    const qint64 start = qint64(record - 1) * recordLength;
    // With records of 10, record 3 starts at byte 20: a file of 20 bytes gives blanks and no
    // problem, one of 25 gives Short, one of 30 holds it whole.
    if (outcome->ok() && bytes.isEmpty())
        *outcome = failure(Problem::Short, QStringLiteral("it holds no records"));
    else if (outcome->ok() && start < bytes.size() && bytes.size() < start + recordLength)
        *outcome = failure(Problem::Short,
                           QStringLiteral("it ends part way through record %1").arg(record));
    return recordText(bytes, recordLength, record);
}

QString recordText(const QByteArray& bytes, int recordLength, int record)
{
    QString text;
    // Widened before multiplying, since a record number times its length can pass what an int
    // holds.
    const qint64 start = qint64(record - 1) * recordLength;
    if (start < bytes.size())
        text = cp1252::decode(bytes.mid(start, recordLength));
    return text.leftJustified(recordLength, QLatin1Char(' '));
}

Outcome writeRecord(const QString& path, int recordLength, int record, const QString& text)
{
    if (record < 1)
        return failure(Problem::Unwritable, QStringLiteral("there is no record %1").arg(record));
    bool held = true;
    QByteArray fixed = cp1252::encode(text.left(recordLength), &held);
    if (!held) {
        return failure(Problem::Unwritable,
                       QStringLiteral("it cannot hold some of the characters typed (only "
                                      "Western European letters can be stored)"));
    }
    // Pads or cuts to exactly recordLength bytes, so that the replacement below never shifts the
    // records after it.
    fixed = fixed.leftJustified(recordLength, ' ', true);

    Outcome read;
    QByteArray bytes = readAll(path, &read);
    // A missing file goes on with no bytes and is created by the write. An unreadable one must
    // stop here, or its other records would be replaced by blanks.
    if (read.problem == Problem::Unreadable)
        return failure(Problem::Unwritable, read.reason);
    const qint64 start = qint64(record - 1) * recordLength;
    // Writing record 3 of length 10 to a file of 12 bytes first pads it to 30, then replaces bytes
    // 20 to 29.
    if (bytes.size() < start + recordLength)
        bytes = bytes.leftJustified(start + recordLength, ' ');
    bytes.replace(start, recordLength, fixed);
    return writeAll(path, bytes);
}

// Only the last suffix is set apart, so "a.b.csv" becomes "a.b-damaged.csv". The first free name
// is tried once; if the rename fails, or all 999 names are taken, the file stays where it is.
QString keepAside(const QString& path)
{
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + u'/' + info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 1; n < 1000; ++n) {
        const QString aside = stem + QStringLiteral("-damaged") +
                              (n > 1 ? u'-' + QString::number(n) : QString()) + suffix;
        if (QFileInfo::exists(aside))
            continue;
        return QFile::rename(path, aside) ? aside : QString();
    }
    return QString();
}

Outcome writeSystemText(const QString& path, const QString& text)
{
    QStringEncoder system(QStringConverter::System);
    // Encoding happens as the result is turned into a QByteArray, so hasError() means something
    // only after this line.
    const QByteArray bytes = system.encode(text);
    // Qt writes a character that the ANSI code page of Windows lacks as "?" or as a look-alike
    // letter without telling: only a text that reads back the same is stored whole.
    QStringDecoder decoder(QStringConverter::System);
    if (!system.hasError() && QString(decoder.decode(bytes)) == text)
        return writeAll(path, bytes);
    // UTF-8 holds every character; the byte-order mark tells word processors that it is UTF-8.
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
    const QByteArray whole = utf8.encode(text);
    // Half of a surrogate pair standing alone is no character, so even UTF-8 cannot hold it;
    // nothing is written then.
    if (utf8.hasError())
        return failure(Problem::Unwritable,
                       QStringLiteral("some characters cannot be stored in a text file"));
    return writeAll(path, whole);
}

} // namespace datafile
