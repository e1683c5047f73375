#include "core/textchange.h"

#include <algorithm>
#include <cstring>

namespace {

// Compared a block at a time, as memcmp does it fastest: a key press in a long text leaves
// thousands of characters alike on either side.
constexpr qsizetype Block = 64;

bool sameBlock(const QChar* a, const QChar* b)
{
    return std::memcmp(a, b, Block * sizeof(QChar)) == 0;
}

} // namespace

TextChange changeBetween(QStringView before, QStringView after)
{
    const QChar* a = before.data();
    const QChar* b = after.data();
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head + Block <= shorter && sameBlock(a + head, b + head))
        head += Block;
    while (head < shorter && a[head] == b[head])
        ++head;
    // The same ends, but never reaching back into the same beginning.
    const qsizetype room = shorter - head;
    const QChar* aEnd = a + before.size();
    const QChar* bEnd = b + after.size();
    qsizetype tail = 0;
    while (tail + Block <= room && sameBlock(aEnd - tail - Block, bEnd - tail - Block))
        tail += Block;
    while (tail < room && aEnd[-tail - 1] == bEnd[-tail - 1])
        ++tail;
    return {head, before.size() - head - tail, after.size() - head - tail};
}
