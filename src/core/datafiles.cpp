/*
 * Converts between the lines and fixed-width records of the data files and the values the program
 * works with. The readers pass the outcome of the file access on without acting on it, so a caller
 * has to look at it before relying on the values. Settings are known by position alone, so
 * readSettings and writeSettings must keep the same order.
 */
#include "datafiles.h"

#include "linefile.h"
#include "textrules.h"

namespace datafiles {

SettingsRead readSettings(const QString& path)
{
    const datafile::Lines lines = datafile::readLines(path, SettingsValues);
    // The indexes below run to 8 with no size check and before anyone looks at the outcome, so the
    // list must hold nine entries even after a failed read.
    const QStringList& v = lines.values;
    SettingsRead read;
    read.outcome = lines.outcome;
    Settings& s = read.settings;
    s.SchoolName = v[0];
    s.WriterName = v[1];
    s.SettingsValue3 = textrules::numericValue(v[2]);
    s.SentenceCount = textrules::numericValue(v[3]);
    s.VariantCount = textrules::numericValue(v[4]);
    s.SettingsValue6 = textrules::numericValue(v[5]);
    s.DataPath = v[6];
    s.SavePath = v[7];
    s.SignatureName = v[8];
    return read;
}

datafile::Outcome writeSettings(const QString& path, const Settings& s)
{
    const QString lines = linefile::textLine(s.SchoolName) + linefile::textLine(s.WriterName) +
                          linefile::numberLine(s.SettingsValue3) +
                          linefile::numberLine(s.SentenceCount) +
                          linefile::numberLine(s.VariantCount) +
                          linefile::numberLine(s.SettingsValue6) + linefile::textLine(s.DataPath) +
                          linefile::textLine(s.SavePath) + linefile::textLine(s.SignatureName);
    return datafile::writeLines(path, lines);
}

datafile::Outcome writeTexts(const QString& path, const QStringList& values)
{
    QString lines;
    for (const QString& value : values)
        lines += linefile::textLine(value);
    return datafile::writeLines(path, lines);
}

SentenceFieldsArray readSentenceRecord(const QString& path, int record, datafile::Outcome* outcome)
{
    const QString text = datafile::readRecord(path, SentenceRecordLength, record, outcome);
    SentenceFieldsArray fields;
    // A text that ends early gives shortened or empty fields here, as mid() stops at the end.
    for (int i = 0; i < SentenceFields; ++i)
        fields[i] = text.mid(i * SentenceFieldLength, SentenceFieldLength);
    return fields;
}

datafile::Outcome writeSentenceRecord(const QString& path, int record,
                                      const SentenceFieldsArray& fields)
{
    QString text;
    text.reserve(SentenceRecordLength);
    // Nothing separates the fields in the record, so one of the wrong length would shift all those
    // after it.
    for (const QString& field : fields)
        text += textrules::fixedText(field, SentenceFieldLength);
    return datafile::writeRecord(path, SentenceRecordLength, record, text);
}

datafile::Outcome writeReference(const QString& path, const QString& boxText)
{
    return datafile::writeSystemText(path, textrules::toFileText(boxText) + QStringLiteral("\r\n"));
}

} // namespace datafiles
