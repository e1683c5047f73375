// Builds the data set supplied with the program from its readable sources in data/:
// the line files are written with the program's own line-file writer (CR LF, Windows-1252),
// the sentence bank and the help texts with its record writer.
//
//   talv_mkdata SOURCE_FOLDER OUTPUT_FOLDER
//
// Sources are UTF-8 text with one value a line. The record sources hold blocks that start
// with a line "=== record N" (help texts) or "=== record N field F" (sentence bank); the
// lines up to the next block are the text, joined with CR LF.

#include "core/linefile.h"
#include "core/talvfiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace {

int failures = 0;

void fail(const QString& message)
{
    std::fprintf(stderr, "talv_mkdata: %s\n", qPrintable(message));
    ++failures;
}

QStringList sourceLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1").arg(path));
        return {};
    }
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

void check(const fileio::Outcome& outcome, const QString& path)
{
    if (!outcome.ok())
        fail(QStringLiteral("cannot write %1: %2").arg(path, outcome.reason));
}

void textFile(const QString& source, const QString& target, int count)
{
    const QStringList values = sourceLines(source);
    if (values.size() != count)
        fail(
            QStringLiteral("%1 holds %2 values, not %3").arg(source).arg(values.size()).arg(count));
    check(talvfiles::writeTexts(target, values), target);
}

struct Block {
    int record = 0;
    int field = 0;
    QString text;
};

QList<Block> blocks(const QString& source)
{
    static const QRegularExpression head(QStringLiteral("^=== record (\\d+)(?: field (\\d+))?$"));
    QList<Block> result;
    QStringList body;
    const auto finish = [&] {
        if (!result.isEmpty()) {
            while (!body.isEmpty() && body.last().isEmpty())
                body.removeLast();
            result.last().text = body.join(QStringLiteral("\r\n"));
        }
        body.clear();
    };
    for (const QString& line : sourceLines(source)) {
        const auto match = head.match(line);
        if (match.hasMatch()) {
            finish();
            result.append({match.captured(1).toInt(), match.captured(2).toInt(), {}});
        } else if (!result.isEmpty()) {
            body.append(line);
        } else if (!line.isEmpty() && !line.startsWith(u'#')) {
            fail(QStringLiteral("%1: text before the first block").arg(source));
        }
    }
    finish();
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: talv_mkdata SOURCE_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]) + u'/';
    const QString out = QString::fromLocal8Bit(argv[2]) + u'/';

    textFile(in + QStringLiteral("names.txt"), out + QString::fromUtf16(talvfiles::NamesFile),
             talvfiles::NamesValues);
    textFile(in + QStringLiteral("legend.txt"), out + QString::fromUtf16(talvfiles::LegendFile),
             talvfiles::LegendValues);
    textFile(in + QStringLiteral("student.txt"), out + QString::fromUtf16(talvfiles::StudentFile),
             talvfiles::StudentValues);
    textFile(in + QStringLiteral("helptopics.txt"),
             out + QString::fromUtf16(talvfiles::HelpTopicsFile), talvfiles::HelpTopicValues);

    // The settings template: lines 3 to 6 are numbers. The paths are set at first start.
    const QStringList s = sourceLines(in + QStringLiteral("settings.txt"));
    if (s.size() != talvfiles::SettingsValues) {
        fail(QStringLiteral("settings.txt must hold %1 values").arg(talvfiles::SettingsValues));
    } else {
        const talvfiles::Settings settings{
            s[0], s[1], s[2].toDouble(), s[3].toDouble(), s[4].toDouble(), s[5].toDouble(), s[6],
            s[7], s[8]};
        const QString target = out + QString::fromUtf16(talvfiles::SettingsFile);
        check(talvfiles::writeSettings(target, settings), target);
    }

    const QString bank = out + QString::fromUtf16(talvfiles::SentenceBankFile);
    QFile::remove(bank);
    QMap<int, talvfiles::SentenceFieldsArray> records;
    for (const Block& b : blocks(in + QStringLiteral("sentences.txt"))) {
        if (b.record < 1 || b.field < 1 || b.field > 10)
            fail(QStringLiteral("sentences.txt: no record %1 field %2").arg(b.record).arg(b.field));
        else if (b.text.size() > talvfiles::SentenceFieldLength)
            fail(QStringLiteral("sentences.txt: record %1 field %2 is longer than 500 characters")
                     .arg(b.record)
                     .arg(b.field));
        else
            records[b.record][b.field] = b.text;
    }
    for (auto it = records.cbegin(); it != records.cend(); ++it)
        check(talvfiles::writeSentenceRecord(bank, it.key(), it.value()), bank);

    const QString help = out + QString::fromUtf16(talvfiles::HelpTextsFile);
    QFile::remove(help);
    for (const Block& b : blocks(in + QStringLiteral("helptexts.txt"))) {
        if (b.record < 1 || b.text.size() > talvfiles::HelpRecordLength)
            fail(QStringLiteral("helptexts.txt: record %1 is out of bounds").arg(b.record));
        else
            check(talvfiles::writeHelpRecord(help, b.record, b.text), help);
    }
    return failures == 0 ? 0 : 1;
}
