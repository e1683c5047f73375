#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the 8-bit encoding of the data files: one character is one byte, so a
// field of 500 characters is 500 bytes. The five bytes the code page leaves unassigned
// decode to the control characters of the same number, so any file reads and writes back
// byte for byte.
namespace cp1252 {

QString decode(const QByteArray& bytes);

// Characters the code page cannot hold are written as "?"; `ok` (when given) tells
// whether every character was held.
QByteArray encode(QStringView text, bool* ok = nullptr);

} // namespace cp1252
