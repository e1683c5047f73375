/*
 * Checks the word-by-word comparison of two texts: how worddiff splits them into tokens, which
 * pieces differences() returns, and how readable(), toHtml() and describe() present those pieces.
 * Fixed tables pin the exact results, written in a bracket notation by a helper. Random texts are
 * checked against rules that hold for any input and against a slow but simple count of the tokens
 * in common. The random generator is passed from helper to helper, so the order of calls decides
 * which texts arise.
 */
#include "core/worddiff.h"

#include <QRandomGenerator>
#include <QTest>

#include <vector>

using worddiff::Piece;

namespace {

// The pieces on one line: the same text as it is, "[-deleted-]" and "{+inserted+}".
QString shown(const QList<Piece>& pieces)
{
    // Nothing is escaped, so brackets in a text would look like markers; the notation is meant for
    // the tables of this test.
    QString out;
    for (const Piece& piece : pieces) {
        switch (piece.kind) {
        case Piece::Same:
            out += piece.text;
            break;
        case Piece::Deleted:
            out += QStringLiteral("[-") + piece.text + QStringLiteral("-]");
            break;
        case Piece::Inserted:
            out += QStringLiteral("{+") + piece.text + QStringLiteral("+}");
            break;
        }
    }
    return out;
}

// The text of the Same pieces and those of `kind`, in order.
QString joined(const QList<Piece>& pieces, Piece::Kind kind)
{
    // With Deleted this gives back the text before, with Inserted the text after. That makes it
    // the test that no character was lost or moved.
    QString out;
    for (const Piece& piece : pieces) {
        if (piece.kind == Piece::Same || piece.kind == kind)
            out += piece.text;
    }
    return out;
}

// The most tokens the two texts share in order, by the plain quadratic table.
qsizetype mostTokensInCommon(const QString& before, const QString& after)
{
    // The tokens are views into the two strings, so both strings must outlive the lists.
    const QList<QStringView> a = worddiff::tokens(before);
    const QList<QStringView> b = worddiff::tokens(after);
    // One row stands in for the whole table: row[j + 1] holds the best count for the tokens of a
    // read so far against the first j + 1 tokens of b. row[0] stays 0, and with b empty it is also
    // the result.
    std::vector<qsizetype> row(b.size() + 1, 0);
    for (QStringView token : a) {
        qsizetype diagonal = 0;
        for (qsizetype j = 0; j < b.size(); ++j) {
            // The old value must be saved before it is overwritten, as it is the diagonal of the
            // next column. For "a b" against "b a" the result is 1: the letters and the blank each
            // match, but no two of them in the same order.
            const qsizetype above = row[j + 1];
            row[j + 1] = token == b[j] ? diagonal + 1 : std::max(above, row[j]);
            diagonal = above;
        }
    }
    return row.back();
}

// Splitting the pieces again gives the right count only if they begin and end at token borders; a
// word cut in two would count twice.
qsizetype sameTokens(const QList<Piece>& pieces)
{
    qsizetype count = 0;
    for (const Piece& piece : pieces) {
        if (piece.kind == Piece::Same)
            count += worddiff::tokens(piece.text).size();
    }
    return count;
}

// Fragments that run together into words, blanks, line breaks and marks of every kind the
// tokens tell apart, few enough that two texts share many; the last is half a pair of surrogates.
const QStringList Fragments =
    QStringList{"Ann",    "ann",     "the", "cat",    "Ann's", "don\u2019t", "café",   "señor",
                "Łukasz", "e\u0301", "12",  " ",      " ",     " ",          "  ",     "\t",
                ".",      ",",       "!",   "'",      "-",     "(",          "\u00A0", "\n",
                "\n",     "\r\n",    "\r",  "\u2028", "😀",     "𐐷",          "<",      "&"}
    << QString(QChar(0xD83D));

// Fragments are picked by position, so the ones listed more than once, a blank and a line feed,
// turn up more often. Zero fragments give an empty text, which the tests want as well.
QString randomText(QRandomGenerator& random, qsizetype fragments)
{
    QString text;
    for (qsizetype i = 0; i < fragments; ++i)
        text += Fragments[random.bounded(int(Fragments.size()))];
    return text;
}

// `text` with a few runs taken out, put in or replaced.
QString edited(QRandomGenerator& random, QString text)
{
    // One to five edits, as the upper bound is excluded. The + 1 in the bounds below lets an edit
    // fall at the very end and keeps the bound above zero for an empty text.
    for (int edits = random.bounded(1, 6); edits > 0; --edits) {
        const auto at = qsizetype(random.bounded(int(text.size()) + 1));
        const auto removed =
            qsizetype(random.bounded(int(std::min<qsizetype>(8, text.size() - at)) + 1));
        // Positions count UTF-16 units, so an edit can split a surrogate pair or a CR LF. It can
        // also remove and insert nothing, so the result may equal the original.
        text.replace(at, removed, randomText(random, random.bounded(4)));
    }
    return text;
}

// A text of some 700 words in sentences and paragraphs, as a UCAS reference runs.
QString longText(qsizetype length)
{
    static const QStringList words{"steadily", "her",     "teachers", "speak",  "warmly",
                                   "of",       "effort",  "and",      "Ann",    "has",
                                   "worked",   "through", "the",      "year",   "in",
                                   "physics",  "where",   "results",  "improve"};
    QString text;
    for (int i = 0; text.size() < length; ++i) {
        // 7 and the 19 words have no common factor, so 19 steps visit every word once. i / 19 then
        // shifts the next round by one: i = 0 gives "steadily", i = 19 gives 134 % 19 = 1, "her".
        // The text thus does not simply repeat every 19 words.
        text += words[(i * 7 + i / 19) % words.size()];
        // The paragraph test must come first, since 59 % 12 is 11 as well. Sentences have 12 words
        // and each fifth one ends a paragraph.
        text += i % 60 == 59 ? QStringLiteral(".\n\n") : i % 12 == 11 ? QStringLiteral(". ") : " ";
    }
    return text;
}

} // namespace

// Each slot ending in _data fills the table for the slot of the same name without the ending.
// Several slots are named like functions of worddiff, so calls to those functions need the
// namespace.
class TestWordDiff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tokens_data();
    void tokens();
    void differences_data();
    void differences();
    void generatedTexts();
    void longTextChangedInAFewWords();
    void unrelatedPastTheLimit_data();
    void unrelatedPastTheLimit();
    void readable_data();
    void readable();
    void toHtml_data();
    void toHtml();
    void describe_data();
    void describe();
};

void TestWordDiff::tokens_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("word, blanks, hyphen, number, line break")
        << "Ann's  Year-12\r\n"
        << QStringList{"Ann's", "  ", "Year", "-", "12", "\r\n"};
    // The quotes around Jess have a letter on one side only and stand alone, while the one in
    // "Jess's" belongs to the word.
    QTest::newRow("an apostrophe only between letters")
        << "don\u2019t 'Jess' Jess's"
        << QStringList{"don\u2019t", " ", "'", "Jess", "'", " ", "Jess's"};
    // A carriage return joins only a line feed directly after it, so \r\r\n is two tokens: \r and
    // \r\n.
    QTest::newRow("each line break a token")
        << "\n\n\r\r\n\u2028\u2029" << QStringList{"\n", "\n", "\r", "\r\n", "\u2028", "\u2029"};
    QTest::newRow("blanks and tabs in one run")
        << "a \t\u00A0b" << QStringList{"a", " \t\u00A0", "b"};
    QTest::newRow("letters beyond ASCII and accents inside words")
        << "Łukasz señor e\u0301te\u0301"
        << QStringList{"Łukasz", " ", "señor", " ", "e\u0301te\u0301"};
    // Both characters take two UTF-16 units. The first is a letter and stays inside its word; the
    // emoji is a token of its own.
    QTest::newRow("characters of two halves kept whole") << "a𐐷b😀!" << QStringList{"a𐐷b", "😀", "!"};
    // Marks do not run together as blanks do: three full stops are three tokens, so one of them
    // can change alone.
    QTest::newRow("each mark alone") << "...\"(" << QStringList{".", ".", ".", "\"", "("};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestWordDiff::tokens()
{
    QFETCH(QString, text);
    QFETCH(QStringList, tokens);
    QStringList found;
    // The views are copied into strings so that the whole list can be compared, and printed on
    // failure, at once.
    for (QStringView token : worddiff::tokens(text))
        found.append(token.toString());
    QCOMPARE(found, tokens);
}

void TestWordDiff::differences_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // "[-deleted-]", "{+inserted+}", the same text as it is.
    QTest::addColumn<QString>("pieces");
    QTest::newRow("identical") << "Ann works hard."
                               << "Ann works hard."
                               << "Ann works hard.";
    QTest::newRow("both empty") << ""
                                << ""
                                << "";
    QTest::newRow("empty before") << ""
                                  << "Ann works."
                                  << "{+Ann works.+}";
    QTest::newRow("empty after") << "Ann works."
                                 << ""
                                 << "[-Ann works.-]";
    // The full stop is its own token, so it stays common although the word before it changes.
    QTest::newRow("one word replaced") << "Ann works hard."
                                       << "Ann works steadily."
                                       << "Ann works [-hard-]{+steadily+}.";
    QTest::newRow("a word and a mark replaced") << "Ann works hard."
                                                << "Ann worked hard!"
                                                << "Ann [-works-]{+worked+} hard[-.-]{+!+}";
    // The blanks between the words are common tokens and keep the three replacements apart.
    QTest::newRow("every word replaced, the deletions first")
        << "the cat sat"
        << "a dog ran"
        << "[-the-]{+a+} [-cat-]{+dog+} [-sat-]{+ran+}";
    QTest::newRow("a word inserted at the start") << "works hard"
                                                  << "Ann works hard"
                                                  << "{+Ann +}works hard";
    QTest::newRow("in the middle") << "Ann works hard"
                                   << "Ann works very hard"
                                   << "Ann works {+very +}hard";
    QTest::newRow("at the end") << "Ann works"
                                << "Ann works hard."
                                << "Ann works{+ hard.+}";
    QTest::newRow("punctuation") << "Ann."
                                 << "Ann!"
                                 << "Ann[-.-]{+!+}";
    QTest::newRow("a line break added") << "Ann works hard. She reads."
                                        << "Ann works hard.\nShe reads."
                                        << "Ann works hard.[- -]{+\n+}She reads.";
    QTest::newRow("a paragraph break added") << "one\r\ntwo"
                                             << "one\r\n\r\ntwo"
                                             << "one\r\n{+\r\n+}two";
    // CR LF is one token and differs from a lone line feed, so nothing of it is kept.
    QTest::newRow("a line break of two characters replaced whole") << "one\r\ntwo"
                                                                   << "one\ntwo"
                                                                   << "one[-\r\n-]{+\n+}two";
    // Deleting either "the" would leave as many tokens in common. The expected result keeps the
    // first, and the next row does the same for an insertion.
    QTest::newRow("a repeated word taken out") << "the the cat"
                                               << "the cat"
                                               << "the [-the -]cat";
    QTest::newRow("a word repeated") << "the cat"
                                     << "the the cat"
                                     << "the {+the +}cat";
    QTest::newRow("a change of case") << "ann works"
                                      << "Ann works"
                                      << "[-ann-]{+Ann+} works";
    QTest::newRow("letters beyond ASCII inside words")
        << "señora Mała café"
        << "señor Małe cafés"
        << "[-señora-]{+señor+} [-Mała-]{+Małe+} [-café-]{+cafés+}";
    // A run of blanks is one token, so two blanks are replaced by one and not shortened by one.
    QTest::newRow("blanks changed") << "Ann  works"
                                    << "Ann works"
                                    << "Ann[-  -]{+ +}works";
}

void TestWordDiff::differences()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, pieces);
    QCOMPARE(shown(worddiff::differences(before, after)), pieces);
}

// Texts edited at random and texts unrelated: the pieces give back both texts, keep as many
// tokens as any comparison could, and are laid out as promised.
void TestWordDiff::generatedTexts()
{
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 600; ++round) {
        // The first 500 rounds use up to 39 fragments, the last 100 up to 799. Every fourth round
        // compares with an unrelated text, the others with an edited copy.
        const QString before = randomText(random, random.bounded(round < 500 ? 40 : 800));
        const QString after =
            round % 4 == 3 ? randomText(random, random.bounded(40)) : edited(random, before);
        const QList<Piece> pieces = worddiff::differences(before, after);
        // This is only the message for a failure. The checks compare the strings themselves, as
        // half a surrogate pair does not survive in UTF-8.
        const QByteArray context = (before + QStringLiteral(" -> ") + after).toUtf8();
        QVERIFY2(joined(pieces, Piece::Deleted) == before, context);
        QVERIFY2(joined(pieces, Piece::Inserted) == after, context);
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            QVERIFY2(!pieces[i].text.isEmpty(), context);
            if (i > 0) {
                // Neighbours of the same kind must have been merged, and no deletion may directly
                // follow an insertion. Together this leaves at most one deletion and then one
                // insertion between two Same pieces.
                QVERIFY2(pieces[i].kind != pieces[i - 1].kind, context);
                QVERIFY2(pieces[i].kind != Piece::Deleted || pieces[i - 1].kind != Piece::Inserted,
                         context);
            }
        }
        // Deleting all and inserting all would pass the checks above; this one demands the largest
        // possible common part. The table costs the product of both token counts, hence the limit.
        // It is enough to bound the text before, since edits add at most 15 fragments and
        // unrelated texts have at most 39.
        if (before.size() < 400)
            QVERIFY2(sameTokens(pieces) == mostTokensInCommon(before, after), context);
    }
}

// Length alone never makes a text a new one: three words changed in 10,000 characters are
// three words changed.
void TestWordDiff::longTextChangedInAFewWords()
{
    const QString before = longText(10000);
    QStringList tokens;
    for (QStringView token : worddiff::tokens(before))
        tokens.append(token.toString());
    QStringList changes;
    // None of these words occurs in longText(), so each can only show up as an insertion.
    const QStringList newWords{"kindly", "often", "greatly"};
    qsizetype at = 0;
    for (const QString& word : newWords) {
        // Three steps of a quarter stay within the list, with a quarter left for the few tokens
        // skipped to reach a word.
        at += tokens.size() / 4;
        while (!tokens[at].front().isLetter())
            ++at;
        // The old word must be recorded before it is overwritten. Old then new is also the order
        // in which the pieces have to come.
        changes << tokens[at] << word;
        tokens[at] = word;
    }
    QStringList found;
    for (const Piece& piece : worddiff::differences(before, tokens.join(QString()))) {
        if (piece.kind != Piece::Same)
            found.append(piece.text);
    }
    QCOMPARE(found, changes);
}

void TestWordDiff::unrelatedPastTheLimit_data()
{
    QTest::addColumn<qsizetype>("words");
    QTest::addColumn<bool>("wordByWord");
    // Each word replaced is one token deleted and one inserted.
    QTest::newRow("at the limit") << worddiff::MostChanges / 2 << true;
    QTest::newRow("one word past it") << worddiff::MostChanges / 2 + 1 << false;
}

// Between the same beginning and end, a run of words of which none is left.
void TestWordDiff::unrelatedPastTheLimit()
{
    QFETCH(qsizetype, words);
    QFETCH(bool, wordByWord);
    // The two runs share only the blanks between their words, and the texts around them are the
    // same.
    const QString deleted = QStringList(words, QStringLiteral("a")).join(u' ');
    const QString inserted = QStringList(words, QStringLiteral("b")).join(u' ');
    const QList<Piece> pieces = worddiff::differences("Dear Ann, " + deleted + ". Yours",
                                                      "Dear Ann, " + inserted + ". Yours");
    if (wordByWord) {
        // One piece before, two for each word, words - 1 blanks between them and one piece after:
        // 1 + 2 * words + (words - 1) + 1 = 3 * words + 1.
        QCOMPARE(pieces.size(), 3 * words + 1);
        QCOMPARE(shown(pieces.mid(0, 6)), "Dear Ann, [-a-]{+b+} [-a-]{+b+}");
    } else {
        // Past the limit the shared blanks are given up and the run becomes one deletion and one
        // insertion, yet the common beginning and end are kept. The extra parentheses keep the
        // macro from splitting its arguments at the commas in the braces.
        QCOMPARE(pieces, (QList<Piece>{{Piece::Same, "Dear Ann, "},
                                       {Piece::Deleted, deleted},
                                       {Piece::Inserted, inserted},
                                       {Piece::Same, ". Yours"}}));
    }
}

void TestWordDiff::toHtml_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("html");
    // The text is escaped but the tags added around it are not. Only the letter is marked, as the
    // angle brackets are tokens of their own.
    QTest::newRow("escaped, struck through and underlined")
        << "Ann <b> & \"co\""
        << "Ann <i> & \"co\""
        << "Ann &lt;<s>b</s><u>i</u>&gt; &amp; &quot;co&quot;";
    // CR LF gives a single <br>, so the two inserted breaks give two.
    QTest::newRow("line breaks, of two characters too")
        << "one\ntwo"
        << "one\r\n\r\ntwo three"
        << "one<s><br></s><u><br><br></u>two<u> three</u>";
    QTest::newRow("blanks as typed") << "Ann  works"
                                     << "Ann works"
                                     << "Ann<s>  </s><u> </u>works";
    QTest::newRow("nothing") << ""
                             << ""
                             << "";
}

void TestWordDiff::toHtml()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, html);
    // The pre-wrap style is part of the result: without it a browser would show runs of blanks as
    // one.
    QCOMPARE(worddiff::toHtml(worddiff::differences(before, after)),
             "<span style=\"white-space: pre-wrap\">" + html + "</span>");
}

void TestWordDiff::readable_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("said");
    // By tokens alone the blank in "all six" would also be common and cut the phrase in two.
    // readable() gives it up, but keeps the full stop at the end.
    QTest::newRow("a phrase rewritten") << "Freya did 1. Freya did 4. Freya did 5."
                                        << "Freya did all six."
                                        << "Freya did [deleted: 1. Freya did 4. Freya did 5] "
                                           "[inserted: all six].";
    // Between two changes a common word is enough to keep them apart, where a mere blank was not.
    QTest::newRow("a word between changes stays common") << "a big cat"
                                                         << "one big dog"
                                                         << "[deleted: a] [inserted: one] big "
                                                            "[deleted: cat] [inserted: dog]";
    QTest::newRow("blanks beside one change stay") << "Ann works hard."
                                                   << "Ann worked hard."
                                                   << "Ann [deleted: works] [inserted: worked] "
                                                      "hard.";
}

void TestWordDiff::readable()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, said);
    const QList<worddiff::Piece> pieces = worddiff::readable(worddiff::differences(before, after));
    QCOMPARE(worddiff::describe(pieces), said);
    // Joining pieces may move common text into both a deletion and an insertion, but both full
    // texts must still come out.
    QString was;
    QString now;
    for (const worddiff::Piece& piece : pieces) {
        if (piece.kind != worddiff::Piece::Inserted)
            was += piece.text;
        if (piece.kind != worddiff::Piece::Deleted)
            now += piece.text;
    }
    QCOMPARE(was, before);
    QCOMPARE(now, after);
}

void TestWordDiff::describe_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("said");
    QTest::newRow("words and marks")
        << "Ann works hard."
        << "Ann worked hard!"
        << "Ann [deleted: works] [inserted: worked] hard[deleted: .] [inserted: !]";
    // A change made only of blanks or breaks is named, as it could not be seen in brackets. The
    // blank between the two brackets is added by describe() and belongs to neither text.
    QTest::newRow("blanks named") << "one two"
                                  << "one\ntwo"
                                  << "one[deleted: space] [inserted: line break]two";
    // The deleted piece begins with the line break, which is left out here because the piece also
    // has words to show.
    QTest::newRow("a change over lines read as one") << "Ann works.\nShe reads. Then"
                                                     << "Ann works. Then"
                                                     << "Ann works.[deleted: She reads.] Then";
    QTest::newRow("all new") << ""
                             << "Ann"
                             << "[inserted: Ann]";
}

void TestWordDiff::describe()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, said);
    QCOMPARE(worddiff::describe(worddiff::differences(before, after)), said);
}

// This main creates a QCoreApplication but no GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TestWordDiff)
#include "tst_worddiff.moc"
