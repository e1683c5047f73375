/*
 * Converts between text and Windows-1252 bytes, using one table for the range where the code page
 * and Unicode differ: decoding indexes it and encoding searches it.
 */
#include "core/cp1252.h"

#include <array>

namespace cp1252 {

namespace {

// Characters of the bytes 0x80 to 0x9F; every other byte is the character of its number.
constexpr std::array<char16_t, 32> high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int byteFor(char16_t c)
{
    // Outside 0x80 to 0x9F character and byte have the same number. Within it the table decides:
    // U+20AC is entry 0 and gives 0x80, while U+0080 is not in the table and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (high[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QString decode(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        // A plain char may be signed, and a byte from 0x80 up would then be negative and index
        // outside the table.
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar(u >= 0x80 && u < 0xA0 ? high[u - 0x80] : char16_t(u));
    }
    return text;
}

QByteArray encode(QStringView text, bool* ok)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bool all = true;
    char* out = bytes.data();
    // Goes by UTF-16 unit, so a character made of a surrogate pair becomes two question marks and
    // the length stays the same.
    for (const QChar c : text) {
        const int b = byteFor(c.unicode());
        all = all && b >= 0;
        *out++ = static_cast<char>(b >= 0 ? b : '?');
    }
    if (ok)
        *ok = all;
    return bytes;
}

} // namespace cp1252
