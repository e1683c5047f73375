#include "core/fileio.h"

#include "core/cp1252.h"
#include "core/linefile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#endif

namespace fileio {

namespace {

SaveFileMaker& saveFileMaker()
{
    static SaveFileMaker make;
    return make;
}

std::unique_ptr<SaveFile> makeSaveFile(const QString& path)
{
    return saveFileMaker() ? saveFileMaker()(path) : std::make_unique<SaveFile>(path);
}

AppendFileMaker& appendFileMaker()
{
    static AppendFileMaker make;
    return make;
}

std::unique_ptr<AppendFile> makeAppendFile(const QString& path)
{
    return appendFileMaker() ? appendFileMaker()(path) : std::make_unique<AppendFile>(path);
}

// A file or folder the teacher has marked read-only is left alone, even for a user (such as
// root) whom the system would let write it anyway.
bool readOnly(const QFileInfo& info)
{
    constexpr auto anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite));
}

QFile::Permissions permissions(Access access)
{
    constexpr QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
    return access == Access::Private
               ? owner
               : owner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther;
}

Outcome failure(Problem problem, const QString& reason)
{
    return Outcome{problem, reason};
}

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
    // A disk mounted read-only makes every file on it look read-only.
    if (QStorageInfo(folder.absoluteFilePath()).isReadOnly())
        return QStringLiteral("the disk that holds it is read-only");
    if (readOnly(info))
        return QStringLiteral("the file is read-only");
    if (readOnly(folder))
        return QStringLiteral("its folder is read-only");
    return systemError.isEmpty() ? QStringLiteral("the disk refused the write") : systemError;
}

// A file in the way of a write to `path`: a folder, or a file or folder marked read-only.
bool refused(const QFileInfo& info)
{
    return info.isDir() || readOnly(info) || readOnly(QFileInfo(info.absolutePath()));
}

// Why a write to `path` through `file` failed. `error` is the system's error number at the
// step that failed (0 when it gave none); `unwritten` how many bytes were still to go on the
// disk when the writing itself failed.
Outcome writeFailure(const QString& path, const QFileDevice& file, int error, qint64 unwritten = 0)
{
    bool full = error == ENOSPC;
#ifdef EDQUOT
    full = full || error == EDQUOT;
#endif
    // Not every system gives a full disk an error number (Windows gives none); the disk
    // itself shows it.
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    full =
        full || (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < unwritten);
    if (full)
        return failure(Problem::DiskFull, QString());
    // A device that failed without saying why gives Qt's "Unknown error", which tells the
    // teacher nothing.
    QString said = file.errorString();
    if (said == QFile().errorString())
        said = error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString();
    return failure(Problem::Unwritable, writeReason(path, said));
}

// Has the system put what `file` holds on the disk.
bool syncToDisk(QFileDevice& file)
{
    if (!file.flush())
        return false;
#if defined(Q_OS_UNIX)
    return ::fsync(file.handle()) == 0;
#elif defined(Q_OS_WIN)
    // FlushFileBuffers on the handle behind the descriptor.
    return ::_commit(file.handle()) == 0;
#else
    return true;
#endif
}

// Writes all of `bytes` to `file` after the `start` bytes it holds, and has them put on the
// disk; false, with the system's error number in `error`, when any of them did not get there.
template <class File> bool writeWhole(File& file, const QByteArray& bytes, qint64 start, int* error)
{
    errno = 0;
    qint64 written = 0;
    // A nearly full disk takes part of a write: the rest is offered again, and then refused
    // with the reason.
    while (written < bytes.size()) {
        const qint64 taken = file.write(bytes.constData() + written, bytes.size() - written);
        if (taken <= 0)
            break;
        written += taken;
    }
    // Qt keeps a small write back until the flush, and QSaveFile::commit would rename the file
    // over the old one even when that flush fails: each step is checked here, and the file's
    // size last of all.
    const bool whole =
        written == bytes.size() && file.flushToDisk() && file.size() == start + bytes.size();
    *error = whole ? 0 : errno;
    return whole;
}

} // namespace

bool SaveFile::flushToDisk()
{
    // QSaveFile syncs as it commits but does not say when that fails, as a network disk's can.
    return syncToDisk(*this);
}

bool SaveFile::replaceFile()
{
    return commit();
}

bool AppendFile::flushToDisk()
{
    return syncToDisk(*this);
}

void setSaveFileMaker(SaveFileMaker make)
{
    saveFileMaker() = std::move(make);
}

void setAppendFileMaker(AppendFileMaker make)
{
    appendFileMaker() = std::move(make);
}

QString message(const QString& what, const QString& path, const Outcome& outcome,
                const QString& consequence)
{
    const QString file = QDir::toNativeSeparators(path);
    QString verb;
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
    case Problem::DiskFull:
        break;
    case Problem::Damaged:
        verb = QStringLiteral("is damaged");
        break;
    }
    QString text;
    if (outcome.problem == Problem::DiskFull) {
        text = QStringLiteral("The disk that holds \"%1\" is full, so it was not saved; the file "
                              "as it was is kept. Free some space and try again.")
                   .arg(file);
    } else {
        text = QStringLiteral("The %1 \"%2\" %3").arg(what, file, verb);
        if (!outcome.reason.isEmpty())
            text += QStringLiteral(": ") + outcome.reason;
        text += QLatin1Char('.');
    }
    if (!consequence.isEmpty())
        text += QLatin1Char(' ') + consequence;
    return text;
}

QString unusedFileMessage(const QString& what, const QString& path, const Outcome& outcome,
                          const QString& keptAs, const QString& lost)
{
    const QString consequence =
        keptAs.isEmpty()
            ? QStringLiteral("It is left as it is, and nothing will be saved over it; ") + lost
            : QStringLiteral("It has been kept as \"%1\"; %2")
                  .arg(QDir::toNativeSeparators(keptAs), lost);
    return message(what, path, outcome, consequence);
}

QByteArray readAll(const QString& path, Outcome* outcome, qint64 most)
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
    return most < 0 ? file.readAll() : file.read(most);
}

Outcome writeAll(const QString& path, const QByteArray& bytes, Access access)
{
    const QFileInfo info(path);
    if (refused(info))
        return failure(Problem::Unwritable, writeReason(path, QString()));
    const std::unique_ptr<SaveFile> file = makeSaveFile(path);
    errno = 0;
    if (!file->open(QIODevice::WriteOnly))
        return writeFailure(path, *file, errno);
    // The copy of a file that exists takes that file's permissions. A new file's copy is made
    // as the umask allows, and narrowed to what `access` grants before a byte is in it, so
    // nothing stands at `path` until the whole file does. A disk without owner, group and
    // others (a FAT memory stick) refuses the change; its files are as it makes them.
    if (!info.exists())
        file->setPermissions(file->permissions() & permissions(access));
    int error = 0;
    if (!writeWhole(*file, bytes, 0, &error)) {
        const Outcome failed = writeFailure(path, *file, error, bytes.size() - file->size());
        file->cancelWriting();
        return failed;
    }
    errno = 0;
    if (!file->replaceFile())
        return writeFailure(path, *file, errno);
    return Outcome{};
}

namespace {

// The six letters QSaveFile puts after the dot of its copy, and not a word.
bool randomLetters(QStringView letters)
{
    const auto letter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    };
    if (letters.size() != 6 || !std::all_of(letters.begin(), letters.end(), letter))
        return false;
    const QStringView rest = letters.mid(1);
    const bool restLower =
        std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.isLower(); });
    const bool allUpper =
        std::all_of(letters.begin(), letters.end(), [](QChar c) { return c.isUpper(); });
    return !restLower && !allUpper;
}

} // namespace

QStringList removeLeftovers(const QString& folder,
                            const std::function<bool(const QString& name)>& ours)
{
    constexpr qsizetype tail = 7; // ".qWzKpa"
    QStringList removed;
    // Names alone: the start lists each folder once and reads no file.
    QDirIterator entries(folder, QDir::Files | QDir::NoSymLinks);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        if (name.size() <= tail || name.at(name.size() - tail) != u'.' ||
            !randomLetters(QStringView(name).right(tail - 1)) || !ours(name.chopped(tail)))
            continue;
        if (QFile::remove(entries.filePath()))
            removed.append(entries.filePath());
    }
    return removed;
}

Outcome writeNew(const QString& path, const QByteArray& bytes, Access access)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions(access))) {
        if (QFileInfo::exists(path))
            return failure(Problem::Unwritable, QStringLiteral("it exists already"));
        return writeFailure(path, file, errno);
    }
    errno = 0;
    if (file.write(bytes) != bytes.size() || !syncToDisk(file)) {
        const Outcome failed = writeFailure(path, file, errno, bytes.size());
        file.remove();
        return failed;
    }
    file.close();
    return Outcome{};
}

Outcome append(const QString& path, const QByteArray& bytes)
{
    if (refused(QFileInfo(path)))
        return failure(Problem::Unwritable, writeReason(path, QString()));
    const std::unique_ptr<AppendFile> file = makeAppendFile(path);
    errno = 0;
    // A file gone since the caller looked at it is not made anew here: it would begin with
    // `bytes`.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly |
                    QIODevice::Unbuffered))
        return writeFailure(path, *file, errno);
    const qint64 size = file->size();
    int error = 0;
    if (!writeWhole(*file, bytes, size, &error)) {
        const Outcome failed = writeFailure(path, *file, error, size + bytes.size() - file->size());
        // What the disk took of them is cut off again. Should even that fail, the part left
        // shows as damage when the file is next read.
        if (file->resize(size))
            file->flushToDisk();
        return failed;
    }
    return Outcome{};
}

Lines readLines(const QString& path, int count, int longest)
{
    Lines lines;
    // Each character takes at most four bytes, a line end two, and a byte-order mark may begin
    // the file: `count` values within the limit lie wholly in these first bytes.
    const qint64 most = longest > 0 ? qint64(count) * (4 * qint64(longest) + 2) + 3 : -1;
    QByteArray bytes = readAll(path, &lines.outcome, most < 0 ? -1 : most + 1);
    const bool cut = most >= 0 && bytes.size() > most;
    if (cut) {
        // Back to the last line end, so that no character is cut in two and the UTF-8 stays
        // UTF-8.
        bytes.truncate(most);
        const qsizetype end = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
        bytes.truncate(end + 1);
    }
    const QString text = linefile::decode(bytes);
    QList<qsizetype> starts;
    lines.values = linefile::readValues(text, count, &starts);
    if (longest > 0) {
        for (qsizetype i = 0; i < lines.values.size() && lines.tooLongLine == 0; ++i) {
            QStringView taken = QStringView(text).sliced(starts[i], starts[i + 1] - starts[i]);
            if (taken.endsWith(u"\r\n"))
                taken.chop(2);
            else if (taken.endsWith(u'\r') || taken.endsWith(u'\n') || taken.endsWith(u','))
                taken.chop(1);
            if (taken.size() > longest)
                lines.tooLongLine = linefile::lineAt(text, starts[i]);
        }
        // The values within the limit would all have been read before the cut: the one that
        // runs past it is longer.
        if (lines.tooLongLine == 0 && cut && lines.values.size() < count)
            lines.tooLongLine = linefile::lineAt(text, text.size());
    }
    if (lines.tooLongLine > 0) {
        lines.values.clear();
        if (lines.outcome.ok()) {
            lines.outcome =
                failure(Problem::Unreadable,
                        QStringLiteral("line %1 holds a value of more than %2 characters")
                            .arg(lines.tooLongLine)
                            .arg(QLocale(QLocale::English).toString(longest)));
        }
    }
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
    fixed = fixed.leftJustified(recordLength, ' ', true);

    Outcome read;
    QByteArray bytes = readAll(path, &read);
    if (read.problem == Problem::Unreadable)
        return failure(Problem::Unwritable, read.reason);
    const qint64 start = qint64(record - 1) * recordLength;
    if (bytes.size() < start + recordLength)
        bytes = bytes.leftJustified(start + recordLength, ' ');
    bytes.replace(start, recordLength, fixed);
    return writeAll(path, bytes);
}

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
    const QByteArray bytes = system.encode(text);
    // Qt writes a character that the ANSI code page of Windows lacks as "?" or as a look-alike
    // letter without telling: only a text that reads back the same is stored whole.
    QStringDecoder decoder(QStringConverter::System);
    if (!system.hasError() && QString(decoder.decode(bytes)) == text)
        return writeAll(path, bytes);
    // UTF-8 holds every character; the byte-order mark tells word processors that it is UTF-8.
    QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
    const QByteArray whole = utf8.encode(text);
    if (utf8.hasError())
        return failure(Problem::Unwritable,
                       QStringLiteral("some characters cannot be stored in a text file"));
    return writeAll(path, whole);
}

QString readSystemText(const QString& path, Outcome* outcome)
{
    QByteArray bytes = readAll(path, outcome);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError())
        return asUtf8;
    QStringDecoder system(QStringConverter::System);
    const QString asSystem = system.decode(bytes);
    if (!system.hasError())
        return asSystem;
    return QStringDecoder("windows-1252").decode(bytes);
}

} // namespace fileio
