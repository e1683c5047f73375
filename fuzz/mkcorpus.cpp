// Makes the fuzz targets' seed corpus from the supplied data set, read with the program's
// own readers:  talv_fuzz_corpus <data folder> <corpus folder>
// The corpus folder gets one folder a check, named as in fuzz/regressions/.
#include "core/classlists.h"
#include "core/cp1252.h"
#include "core/expansion.h"
#include "core/fileio.h"
#include "core/history.h"
#include "core/linefile.h"
#include "core/referencerecord.h"
#include "core/talvfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <iterator>

namespace {

// Set once by main, before the first call of seed, which builds every path from it.
QString corpus;

// Writes one input as <corpus>/<check>/seed-<number>. A second call with the same check and number
// replaces the first file, so each caller keeps its numbers distinct within a check. A failure
// ends the program, so callers need not test for one.
void seed(const char* check, int number, const QByteArray& bytes)
{
    const QString folder = corpus + u'/' + QLatin1String(check);
    // Makes the missing parent folders too. If it cannot, the open below fails and reports the
    // path.
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/seed-%1").arg(number));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", file.fileName().toLocal8Bit().constData());
        std::exit(1);
    }
}

// Two bytes a code unit in the machine's own byte order, with no byte order mark and no
// terminator. The constructor copies the bytes, so the text may be a temporary.
QByteArray utf16(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

int main(int argc, char** argv)
{
    // A wrong call returns 2; a file that cannot be read or written ends the program with 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: talv_fuzz_corpus <data folder> <corpus folder>\n");
        return 2;
    }
    // The slash belongs to the folder here, as bytesOf joins folder and name with nothing between
    // them.
    const QString data = QString::fromLocal8Bit(argv[1]) + u'/';
    corpus = QString::fromLocal8Bit(argv[2]);
    // Gives the whole file or ends the program with the reader's message, so what follows never
    // works on a partly read file.
    auto bytesOf = [](const QString& folder, const char16_t* name) {
        const QString path = folder + QString::fromUtf16(name);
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
        // Marks the files whose values are added to the list of the same name below.
        bool slotValues;
    } lineFiles[] = {{talvfiles::SettingsFile, talvfiles::SettingsValues, true},
                     {talvfiles::NamesFile, talvfiles::NamesValues, false},
                     {talvfiles::LegendFile, talvfiles::LegendValues, false},
                     {talvfiles::StudentFile, talvfiles::StudentValues, true},
                     {talvfiles::HelpTopicsFile, talvfiles::HelpTopicValues, false}};
    // The empty first entry shifts the rest by one: with all 9 settings and 14 student values
    // read, the settings take slots 1 to 9 and the student's details 10 to 23.
    QStringList slotValues{QString()}; // slot 0 names nothing
    for (int i = 0; i < 5; ++i) {
        const QByteArray bytes = bytesOf(data, lineFiles[i].name);
        // The index is byte 0, by which lineFile picks the layout, so the order of the table above
        // must stay that of the layouts.
        seed("lineFile", i, char(i) + bytes);
        const QStringList values = linefile::readValues(cp1252::decode(bytes), lineFiles[i].count);
        // The leading U+001F is the code unit roundTrip takes as its separator; the values a and b
        // become U+001F a U+001F b.
        seed("roundTrip", i, utf16(u'\x1f' + values.join(u'\x1f')));
        if (lineFiles[i].slotValues)
            slotValues += values;
    }

    // Two whole records and a short third of each record file.
    const QByteArray bank = bytesOf(data, talvfiles::SentenceBankFile);
    const QByteArray help = bytesOf(data, talvfiles::HelpTextsFile);
    for (int record = 0; record < 4; ++record) {
        // Byte 1 counts from 0 but records from 1, so the four seeds ask for records 1 to 4 of two
        // and a half: two whole ones, the cut one and one past the end.
        seed("recordFile", record,
             QByteArray(1, 0) + char(record) + bank.left(talvfiles::SentenceRecordLength * 5 / 2));
        // Numbers 4 to 7 keep these from replacing the sentence bank's seeds 0 to 3.
        seed("recordFile", 4 + record,
             QByteArray(1, 1) + char(record) + help.left(talvfiles::HelpRecordLength * 5 / 2));
    }

    // Every wording of the sentence bank with the slot values of the supplied data set; the
    // first wording of each sentence, expanded, makes a reference.
    QByteArray slots;
    expansion::SlotTable table;
    // Each value is put after a NUL, so the first NUL ends the field text that is set in front
    // later. The values "", "A" and "B" give NUL NUL A NUL B, the last ended by the end of the
    // input. The limit of 31 is the most values the expansion check takes.
    for (qsizetype i = 0; i < slotValues.size() && i < 31; ++i) {
        slots += '\0' + slotValues[i].toUtf8();
        table[i] = slotValues[i];
    }
    // Runs on across the records, so that each wording gets a file of its own.
    int number = 0;
    QString reference;
    for (int record = 1; record <= 10; ++record) {
        const QString text = fileio::recordText(bank, talvfiles::SentenceRecordLength, record);
        // Starts at 1, so field 0 of a record is not used as a wording.
        for (int field = 1; field < talvfiles::SentenceFields; ++field) {
            const QString wording =
                text.mid(field * talvfiles::SentenceFieldLength, talvfiles::SentenceFieldLength);
            seed("expansion", number++, cp1252::encode(wording) + slots);
            // Expanded with the same values as the seeds carry; the space keeps the sentences
            // apart.
            if (field == 1)
                reference += expansion::expandField(wording, table) + u' ';
        }
    }
    const QString withNames[] = {
        reference,
        reference + QStringLiteral("\n\nHis work with Ben Dale was the the best. |15 ~"),
    };
    for (int i = 0; i < 2; ++i) {
        // No separator here: the words check takes its whole input as text.
        seed("words", i, utf16(withNames[i]));
        // The order is fixed by referenceCheck: the text, the student Ann Cole, then the others,
        // Ben Dale and Cara O'Neil. U+001F is odd, so both seeds pick the same gender.
        seed(
            "referenceCheck", i,
            utf16(u'\x1f' + QStringList{withNames[i], QStringLiteral("Ann"), QStringLiteral("Cole"),
                                        QStringLiteral("Ben"), QStringLiteral("Dale"),
                                        QStringLiteral("Cara"), QStringLiteral("O'Neil")}
                                .join(u'\x1f')));
    }

    // Tables as schools export them, and as a spreadsheet's rows are copied.
    const QByteArray exports[] = {
        "\xEF\xBB\xBF\"UPN\",\"Legal Surname\",\"Forename\",\"Gender\",\"Reg Group\","
        "\"Admission Date\",\"Clubs\"\r\nA1,Cole,Ann,Female,10B,01/09/2019,\"chess, choir\"\r\n"
        "A2,Day,Bob,M,10B,2019-09-02,\r\n,Nameless,,,,,\r\n",
        "Pr\xE9nom;Nom;Sexe;Classe\r\nJos\xE9;Dupr\xE9;M;7C\r\nZo\xEB;\"Br\xFBl\xE9; Jr\";F;7C\r\n",
        "Forename,Surname\r\xC5\x81ukasz,Dvo\xC5\x99\xC3\xA1k\rAnn,Co\xE9le\r",
        "\xFF\xFE" + utf16(QStringLiteral("Forename\tSurname\r\nAnn\tCole\r\n")),
    };
    for (int i = 0; i < int(std::size(exports)); ++i)
        seed("csvFile", i, exports[i]);
    // Clipboard text has no byte order mark. This seed has no heading row; the next has one, and
    // quoted cells.
    seed("csvPaste", 0, utf16(QStringLiteral("Ann\tCole\tF\t10B\r\nBob\tDay\tM\t10B\r\n")));
    seed("csvPaste", 1, utf16(QStringLiteral("First name\tLast name\n\"Zo\u00EB\"\t\"O'Day\"\n")));

    // Our own files, as the program writes them.
    const QTemporaryDir folder;
    const QString own = folder.path() + u'/';
    classlists::Student ann;
    ann.details[classlists::GivenName] = QStringLiteral("Ann");
    // The comma here, and the quotes and line break in the clubs, need CSV quoting to come back
    // unchanged.
    ann.details[classlists::FamilyName] = QStringLiteral("=Cole, Jr");
    ann.details[classlists::Clubs] = QStringLiteral("chess \"A\"\r\nchoir");
    ann.referenceFile = QStringLiteral("/refs/rfcoan.doc");
    ann.written = QDate(2026, 3, 7);
    classlists::Lists lists;
    lists.replace({QStringLiteral("10B"), {ann}});
    lists.columns[classlists::GivenName] = QStringLiteral("Forename");
    classlists::write(own, lists, QString());
    history::Entry entry;
    entry.date = QDate(2026, 3, 7);
    entry.student = {QStringLiteral("Ann"), QStringLiteral("-Cole")};
    entry.className = QStringLiteral("10B");
    entry.file = ann.referenceFile;
    entry.sentences[0] = {1, 4, false};
    entry.sentences[1] = {2, 7, true};
    history::append(own + QString::fromUtf16(history::FileName), entry);
    const char16_t* ownFiles[] = {classlists::ListsFile, classlists::ChoicesFile,
                                  history::FileName};
    // Indexes 0 and 1 double as byte 0 of classLists, even for the lists and odd for the choices,
    // so the order of ownFiles matters. The files must have been written above, or bytesOf ends
    // the program.
    for (int i = 0; i < 3; ++i) {
        const QByteArray bytes = bytesOf(own, ownFiles[i]);
        seed("ownTable", i, bytes);
        if (i < 2)
            seed("classLists", i, char(i) + bytes);
        else
            seed("history", 0, bytes);
    }

    // Records of references, as write makes them: one begun, one saved twice with values a
    // spreadsheet would run, and one of a later layout with a value this one does not know.
    referencerecord::Record record;
    record.details.GivenName = QStringLiteral("Ann");
    record.details.FamilyName = QStringLiteral("-Cole");
    record.details.StudentGender = QStringLiteral("F");
    record.className = QStringLiteral("10B");
    record.file = ann.referenceFile;
    record.sentence = 2;
    record.sentences = 10;
    record.wordings[0] = QStringLiteral("Ann joined Hillview College in 2019. ");
    record.choices[0] = {1, 4, false};
    record.text = record.wordings[0];
    record.begun = QDateTime(QDate(2027, 1, 5), QTime(9, 30, 12));
    record.changed = record.begun.addSecs(60);
    // Taken as the record stands now. The same object is then filled further for seed 1, which
    // keeps whatever is not set again.
    seed("referenceRecord", 0, referencerecord::bytes(record));
    record.sentence = 0;
    record.taken = true;
    record.wordings[1] = QStringLiteral("She is, \"by far\",\r\nthe best =1+1 ");
    record.choices[1] = {2, 0, true};
    record.text = record.wordings[0] + record.wordings[1];
    record.destination = destination::Ucas;
    record.section1 = QStringLiteral("We are a sixth form college of 900 students.");
    record.section2 = QString::fromUtf8("Zoë reads widely.");
    record.facts = {"Law", "University of Leeds", "History A*, English A", "96%", "", "-"};
    record.stage = referencerecord::Stage::Written;
    // Versions are kept from oldest to newest: this one at 09:31:42, the saved text at 09:32:12.
    record.keepVersion(record.wordings[0], record.begun.addSecs(90));
    record.saved = record.begun.addSecs(120);
    record.keepVersion(record.text, record.saved);
    seed("referenceRecord", 1, referencerecord::bytes(record));
    seed(
        "referenceRecord", 2,
        "field,value,when\r\ngiven name,Ann,\r\nreviewed by,Mr Dale,2027-02-01T10:00:00\r\n"
        "state,awaiting approval,\r\nsentence,3,\r\nversion,Ann is kind.,2027-02-01T09:00:00Z\r\n");
    return 0;
}
