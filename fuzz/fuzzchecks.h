#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The properties the fuzz targets check, one function a target. Each takes any bytes and
// returns what went wrong, or an empty text; the regression test replays the inputs kept in
// fuzz/regressions/<name>/ through the same functions.
namespace fuzzchecks {

// Byte 0 picks the layout (9, 125, 25, 14 or 30 values); the rest is a line file's bytes.
// What is read must come back unchanged when it is written as a file and read again, the
// settings file's numbers included.
QString lineFile(const QByteArray& input);

// Byte 0 picks the record length (0: the sentence bank's, 1: the help texts', n: n), byte 1
// the record (1 + the byte); the rest is a record file.
QString recordFile(const QByteArray& input);

// Windows-1252 field text up to the first NUL, then up to 31 slot values in UTF-8, each
// ended by a NUL. The expansion must agree with a plain character-by-character reading of
// the rule.
QString expansion(const QByteArray& input);

// The input as bytes must decode and encode back unchanged. As UTF-16 its first code unit
// separates values: every list of values written as lines reads back unchanged, as text and
// through the bytes of a file.
QString roundTrip(const QByteArray& input);

// The rest of the CSV readers, each as the program meets its input.
//
// A file brought in as a class list: the table must keep to the import's limits, its rows
// in the order of their lines, and the students it gives must each have both names.
QString csvFile(const QByteArray& input);

// Rows copied from a spreadsheet: the input as UTF-16 text, read as the clipboard's is, then
// checked as csvFile checks a file.
QString csvPaste(const QByteArray& input);

// A file of our own: what reads as one must read back unchanged once written again.
QString ownTable(const QByteArray& input);

// The history file: one that is read whole must keep its rows byte for byte when a reference
// is added, and read back with that reference after them; a damaged one is kept aside as it
// was.
QString history(const QByteArray& input);

// The record of a reference: one that is read must be written and read back the same, but for
// the oldest versions it gives up only when the record would not keep to MostBytes with them,
// and written again byte for byte; a damaged one is kept aside as it was.
QString referenceRecord(const QByteArray& input);

// Byte 0 picks the file (even: the class lists, odd: the choices); the rest is its bytes. The
// lists read must be written and read back unchanged, and written again byte for byte; a
// damaged file is kept aside as it was.
QString classLists(const QByteArray& input);

// UTF-16 text whose first code unit separates the reference, the student's given and family
// names and the other students' names, given and family in turn; its parity picks the
// gender. Every finding must lie in the text, in order, with a one-line context that holds
// it; the length must count no more characters than the text has, nor more words. Followed
// through a few edits, the findings and the length must be those a fresh check gives.
QString referenceCheck(const QByteArray& input);

// UTF-16 text split into the spelling's words: each in the text, after the one before, with
// no digit, begun and ended by a letter, a mark or a number, and never part of a longer run.
// After a few edits, the words beyond the sentences around each edit must be those of the
// text before it.
QString words(const QByteArray& input);

// The checks by the names of their folders in fuzz/regressions/.
using Check = QString (*)(const QByteArray&);
struct Named {
    const char* name;
    Check check;
};
inline constexpr Named all[] = {{"lineFile", lineFile},
                                {"recordFile", recordFile},
                                {"expansion", expansion},
                                {"roundTrip", roundTrip},
                                {"csvFile", csvFile},
                                {"csvPaste", csvPaste},
                                {"ownTable", ownTable},
                                {"history", history},
                                {"referenceRecord", referenceRecord},
                                {"classLists", classLists},
                                {"referenceCheck", referenceCheck},
                                {"words", words}};

} // namespace fuzzchecks
