// Makes the fuzz targets' seed corpus from the supplied data set, read with the program's
// own readers:  talv_fuzz_corpus <data folder> <corpus folder>
// The corpus folder gets one folder a check, named as in fuzz/regressions/.
#include "core/cp1252.h"
#include "core/fileio.h"
#include "core/linefile.h"
#include "core/talvfiles.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

QString corpus;

void seed(const char* check, int number, const QByteArray& bytes)
{
    const QString folder = corpus + u'/' + QLatin1String(check);
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/seed-%1").arg(number));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", file.fileName().toLocal8Bit().constData());
        std::exit(1);
    }
}

QByteArray utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: talv_fuzz_corpus <data folder> <corpus folder>\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]) + u'/';
    corpus = QString::fromLocal8Bit(argv[2]);
    auto bytesOf = [&](const char16_t* name) {
        const QString path = data + QString::fromUtf16(name);
        fileio::Outcome outcome;
        const QByteArray bytes = fileio::readAll(path, &outcome);
        if (!outcome.ok()) {
            const QString message = fileio::message(QStringLiteral("data file"), path, outcome);
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
            std::exit(1);
        }
        return bytes;
    };

    // The line files, in the order of the layouts lineFile picks from.
    // The settings and the student's details give the expansion seeds plausible slot values.
    const struct {
        const char16_t* name;
        int count;
        bool slotValues;
    } lineFiles[] = {{talvfiles::SettingsFile, talvfiles::SettingsValues, true},
                     {talvfiles::NamesFile, talvfiles::NamesValues, false},
                     {talvfiles::LegendFile, talvfiles::LegendValues, false},
                     {talvfiles::StudentFile, talvfiles::StudentValues, true},
                     {talvfiles::HelpTopicsFile, talvfiles::HelpTopicValues, false}};
    QStringList slotValues{QString()}; // slot 0 names nothing
    for (int i = 0; i < 5; ++i) {
        const QByteArray bytes = bytesOf(lineFiles[i].name);
        seed("lineFile", i, char(i) + bytes);
        const QStringList values = linefile::readValues(cp1252::decode(bytes), lineFiles[i].count);
        seed("roundTrip", i, utf16(u'\x1f' + values.join(u'\x1f')));
        if (lineFiles[i].slotValues)
            slotValues += values;
    }

    // Two whole records and a short third of each record file.
    const QByteArray bank = bytesOf(talvfiles::SentenceBankFile);
    const QByteArray help = bytesOf(talvfiles::HelpTextsFile);
    for (int record = 0; record < 4; ++record) {
        seed("recordFile", record,
             QByteArray(1, 0) + char(record) + bank.left(talvfiles::SentenceRecordLength * 5 / 2));
        seed("recordFile", 4 + record,
             QByteArray(1, 1) + char(record) + help.left(talvfiles::HelpRecordLength * 5 / 2));
    }

    // Every wording of the sentence bank with the slot values of the supplied data set.
    QByteArray slots;
    for (const QString& value : slotValues.mid(0, 31))
        slots += '\0' + value.toUtf8();
    int number = 0;
    for (int record = 1; record <= 10; ++record) {
        const QString text = fileio::recordText(bank, talvfiles::SentenceRecordLength, record);
        for (int field = 1; field < talvfiles::SentenceFields; ++field) {
            const QString wording =
                text.mid(field * talvfiles::SentenceFieldLength, talvfiles::SentenceFieldLength);
            seed("expansion", number++, cp1252::encode(wording) + slots);
        }
    }
    return 0;
}
