#include "core/worddiff.h"

#include "core/textrules.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace worddiff {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool isBlank(QChar c)
{
    return c.isSpace() && !isLineBreak(c);
}

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

bool isWordCharacter(char32_t c)
{
    // Most of a reference is ASCII, which needs no look-up in Qt's tables and has no accents.
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// Where the token that starts at `i` ends.
qsizetype tokenEnd(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c == u'\r')
        return i + 1 < text.size() && text[i + 1] == u'\n' ? i + 2 : i + 1;
    if (isLineBreak(c))
        return i + 1;
    if (isBlank(c)) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        return i;
    }
    qsizetype size = 0;
    if (!isWordCharacter(textrules::codePointAt(text, i, &size)))
        return i + size;
    i += size;
    while (i < text.size()) {
        const qsizetype next = isApostrophe(text[i]) ? i + 1 : i;
        if (next == text.size() || !isWordCharacter(textrules::codePointAt(text, next, &size)))
            break;
        i = next + size;
    }
    return i;
}

// A text with where each of its tokens starts, and the text's end after the last.
struct Tokenized {
    QStringView text;
    QList<qsizetype> starts;

    explicit Tokenized(QStringView t) : text(t)
    {
        starts.reserve(t.size() / 3 + 2);
        for (qsizetype i = 0; i < t.size(); i = tokenEnd(t, i))
            starts.append(i);
        starts.append(t.size());
    }
    qsizetype count() const { return starts.size() - 1; }
    QStringView at(qsizetype i) const { return span(i, i + 1); }
    // Tokens `from` to `to`, the last left out.
    QStringView span(qsizetype from, qsizetype to) const
    {
        return text.sliced(starts[from], starts[to] - starts[from]);
    }
};

// Tokens `a` to `a + length` of the one text are tokens `b` to `b + length` of the other.
struct Run {
    qsizetype a = 0;
    qsizetype b = 0;
    qsizetype length = 0;
};

// The shortest edit from one list of token numbers to another, found as in Myers, "An O(ND)
// difference algorithm and its variations" (1986), in linear space: a search from both ends at
// once finds a point halfway along the edit, and the parts before and after it are found the
// same way. What it gives are the runs of tokens the two lists share, in order.
class Matcher {
public:
    Matcher(const std::vector<int>& a, const std::vector<int>& b) : a_(a), b_(b) {}

    // The runs shared between a[aFrom..aTo) and b[bFrom..bTo), none when the shortest edit
    // between them is longer than `limit`.
    void match(qsizetype aFrom, qsizetype aTo, qsizetype bFrom, qsizetype bTo, qsizetype limit)
    {
        qsizetype head = 0;
        while (aFrom + head < aTo && bFrom + head < bTo && a_[aFrom + head] == b_[bFrom + head])
            ++head;
        add(aFrom, bFrom, head);
        aFrom += head;
        bFrom += head;
        qsizetype tail = 0;
        while (aFrom < aTo - tail && bFrom < bTo - tail && a_[aTo - tail - 1] == b_[bTo - tail - 1])
            ++tail;
        aTo -= tail;
        bTo -= tail;
        if (aFrom < aTo && bFrom < bTo) {
            if (const auto half = halfway(aFrom, aTo, bFrom, bTo, limit)) {
                // Neither part's edit is longer than the whole one, which is within the limit.
                const qsizetype aHalf = aFrom + half->first;
                const qsizetype bHalf = bFrom + half->second;
                match(aFrom, aHalf, bFrom, bHalf, aTo - aFrom + bTo - bFrom);
                match(aHalf, aTo, bHalf, bTo, aTo - aFrom + bTo - bFrom);
            }
        }
        add(aTo, bTo, tail);
    }

    const QList<Run>& runs() const { return runs_; }

private:
    void add(qsizetype a, qsizetype b, qsizetype length)
    {
        if (length == 0)
            return;
        if (!runs_.isEmpty() && runs_.back().a + runs_.back().length == a &&
            runs_.back().b + runs_.back().length == b)
            runs_.back().length += length;
        else
            runs_.append({a, b, length});
    }

    // A point on a shortest edit between the two spans, which differ in their first and in
    // their last tokens, as offsets into them; none when they share no token or when the edit
    // is longer than `limit`. The search takes a step from each end for every two tokens of
    // the edit, so the limit bounds the work to some limit² / 2 diagonals visited.
    std::optional<std::pair<qsizetype, qsizetype>>
    halfway(qsizetype aFrom, qsizetype aTo, qsizetype bFrom, qsizetype bTo, qsizetype limit) const
    {
        const int* a = a_.data() + aFrom;
        const int* b = b_.data() + bFrom;
        const qsizetype n = aTo - aFrom;
        const qsizetype m = bTo - bFrom;
        const qsizetype steps = std::min((n + m + 1) / 2, (limit + 1) / 2 + 1);
        // How far along a each diagonal k = x - y reaches, from the start and from the end;
        // -1 where no path has reached yet.
        const qsizetype offset = steps + 1;
        const qsizetype width = 2 * offset + 1;
        std::vector<qsizetype> forward(width, -1);
        std::vector<qsizetype> backward(width, -1);
        forward[offset + 1] = 0;
        backward[offset + 1] = 0;
        const qsizetype delta = n - m;
        // With an odd difference in length the two searches meet during a forward step.
        const bool odd = delta % 2 != 0;
        // Diagonals that have run off an edge are searched no more.
        qsizetype forwardLow = 0, forwardHigh = 0, backwardLow = 0, backwardHigh = 0;
        for (qsizetype d = 0; d < steps; ++d) {
            for (qsizetype k = -d + forwardLow; k <= d - forwardHigh; k += 2) {
                const qsizetype i = offset + k;
                qsizetype x = k == -d || (k != d && forward[i - 1] < forward[i + 1])
                                  ? forward[i + 1]
                                  : forward[i - 1] + 1;
                qsizetype y = x - k;
                while (x < n && y < m && a[x] == b[y]) {
                    ++x;
                    ++y;
                }
                forward[i] = x;
                if (x > n) {
                    forwardHigh += 2;
                } else if (y > m) {
                    forwardLow += 2;
                } else if (odd) {
                    const qsizetype j = offset + delta - k;
                    if (j >= 0 && j < width && backward[j] != -1 && x >= n - backward[j]) {
                        if (2 * d - 1 > limit)
                            return std::nullopt;
                        return std::pair(x, y);
                    }
                }
            }
            for (qsizetype k = -d + backwardLow; k <= d - backwardHigh; k += 2) {
                const qsizetype i = offset + k;
                qsizetype x = k == -d || (k != d && backward[i - 1] < backward[i + 1])
                                  ? backward[i + 1]
                                  : backward[i - 1] + 1;
                qsizetype y = x - k;
                while (x < n && y < m && a[n - x - 1] == b[m - y - 1]) {
                    ++x;
                    ++y;
                }
                backward[i] = x;
                if (x > n) {
                    backwardHigh += 2;
                } else if (y > m) {
                    backwardLow += 2;
                } else if (!odd) {
                    const qsizetype j = offset + delta - k;
                    if (j >= 0 && j < width && forward[j] != -1 && forward[j] >= n - x) {
                        if (2 * d > limit)
                            return std::nullopt;
                        return std::pair(forward[j], forward[j] - (j - offset));
                    }
                }
            }
        }
        return std::nullopt;
    }

    const std::vector<int>& a_;
    const std::vector<int>& b_;
    QList<Run> runs_;
};

void append(QList<Piece>* pieces, Piece::Kind kind, QStringView text)
{
    if (text.isEmpty())
        return;
    if (!pieces->isEmpty() && pieces->back().kind == kind)
        pieces->back().text += text;
    else
        pieces->append({kind, text.toString()});
}

QString htmlOf(const QString& text)
{
    QString html;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i]))
            continue;
        html += text.sliced(from, i - from).toHtmlEscaped() + QStringLiteral("<br>");
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        from = i + 1;
    }
    return html + text.sliced(from).toHtmlEscaped();
}

QString spoken(const QString& text)
{
    QString words = text.simplified();
    if (!words.isEmpty())
        return words;
    return std::any_of(text.begin(), text.end(), isLineBreak) ? QStringLiteral("line break")
                                                              : QStringLiteral("space");
}

} // namespace

QList<QStringView> tokens(QStringView text)
{
    QList<QStringView> found;
    for (qsizetype i = 0, end = 0; i < text.size(); i = end) {
        end = tokenEnd(text, i);
        found.append(text.sliced(i, end - i));
    }
    return found;
}

QList<Piece> differences(const QString& before, const QString& after)
{
    const Tokenized a(before);
    const Tokenized b(after);
    // The same beginning and end, compared as text: most versions differ in a few words, and
    // only the tokens between need numbers.
    qsizetype head = 0;
    while (head < a.count() && head < b.count() && a.at(head) == b.at(head))
        ++head;
    qsizetype tail = 0;
    while (head < a.count() - tail && head < b.count() - tail &&
           a.at(a.count() - tail - 1) == b.at(b.count() - tail - 1))
        ++tail;
    const qsizetype aEnd = a.count() - tail;
    const qsizetype bEnd = b.count() - tail;

    // Each token a number of its own, from 1; 0 is a token not yet seen.
    QHash<QStringView, int> numbers;
    numbers.reserve(aEnd - head + bEnd - head);
    const auto numbered = [&numbers](const Tokenized& t, qsizetype from, qsizetype to) {
        std::vector<int> out;
        out.reserve(to - from);
        for (qsizetype i = from; i < to; ++i) {
            int& number = numbers[t.at(i)];
            if (number == 0)
                number = int(numbers.size());
            out.push_back(number);
        }
        return out;
    };
    const std::vector<int> aNumbers = numbered(a, head, aEnd);
    const std::vector<int> bNumbers = numbered(b, head, bEnd);
    Matcher matcher(aNumbers, bNumbers);
    matcher.match(0, qsizetype(aNumbers.size()), 0, qsizetype(bNumbers.size()), MostChanges);

    QList<Piece> pieces;
    append(&pieces, Piece::Same, a.span(0, head));
    qsizetype i = 0;
    qsizetype j = 0;
    const auto changedUpTo = [&](qsizetype aTo, qsizetype bTo) {
        append(&pieces, Piece::Deleted, a.span(head + i, head + aTo));
        append(&pieces, Piece::Inserted, b.span(head + j, head + bTo));
    };
    for (const Run& run : matcher.runs()) {
        changedUpTo(run.a, run.b);
        append(&pieces, Piece::Same, a.span(head + run.a, head + run.a + run.length));
        i = run.a + run.length;
        j = run.b + run.length;
    }
    changedUpTo(aEnd - head, bEnd - head);
    append(&pieces, Piece::Same, a.span(aEnd, a.count()));
    return pieces;
}

QList<Piece> readable(const QList<Piece>& pieces)
{
    const auto changed = [&pieces](qsizetype i) {
        return i >= 0 && i < pieces.size() && pieces[i].kind != Piece::Same;
    };
    const auto wordless = [](const QString& text) {
        return std::none_of(text.cbegin(), text.cend(),
                            [](QChar c) { return c.isLetterOrNumber(); });
    };
    QList<Piece> joined;
    QString deleted;
    QString inserted;
    const auto endChange = [&] {
        if (!deleted.isEmpty())
            joined.append({Piece::Deleted, std::exchange(deleted, QString())});
        if (!inserted.isEmpty())
            joined.append({Piece::Inserted, std::exchange(inserted, QString())});
    };
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        const bool between = changed(i - 1) && changed(i + 1) && wordless(piece.text);
        if (piece.kind == Piece::Same && !between) {
            endChange();
            joined.append(piece);
            continue;
        }
        if (piece.kind != Piece::Inserted)
            deleted += piece.text;
        if (piece.kind != Piece::Deleted)
            inserted += piece.text;
    }
    endChange();
    return joined;
}

QString toHtml(const QList<Piece>& pieces)
{
    // Blanks as typed, so that a deleted or doubled blank shows.
    QString html = QStringLiteral("<span style=\"white-space: pre-wrap\">");
    for (const Piece& piece : pieces) {
        switch (piece.kind) {
        case Piece::Same:
            html += htmlOf(piece.text);
            break;
        case Piece::Deleted:
            html += QStringLiteral("<s>") + htmlOf(piece.text) + QStringLiteral("</s>");
            break;
        case Piece::Inserted:
            html += QStringLiteral("<u>") + htmlOf(piece.text) + QStringLiteral("</u>");
            break;
        }
    }
    return html + QStringLiteral("</span>");
}

QString describe(const QList<Piece>& pieces)
{
    QString said;
    Piece::Kind last = Piece::Same;
    for (const Piece& piece : pieces) {
        if (piece.kind == Piece::Same) {
            said += piece.text;
        } else {
            if (last != Piece::Same)
                said += u' ';
            said += (piece.kind == Piece::Deleted ? QStringLiteral("[deleted: ")
                                                  : QStringLiteral("[inserted: ")) +
                    spoken(piece.text) + u']';
        }
        last = piece.kind;
    }
    return said;
}

} // namespace worddiff
