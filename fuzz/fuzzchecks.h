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

// The checks by the names of their folders in fuzz/regressions/.
using Check = QString (*)(const QByteArray&);
struct Named {
    const char* name;
    Check check;
};
inline constexpr Named all[] = {{"lineFile", lineFile},
                                {"recordFile", recordFile},
                                {"expansion", expansion},
                                {"roundTrip", roundTrip}};

} // namespace fuzzchecks
