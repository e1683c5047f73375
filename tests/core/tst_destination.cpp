/*
 * Checks how a reference is counted, joined, split, framed and stored for the places it may be
 * sent to. Most checks come in pairs: a slot ending in _data fills a table, and Qt Test then runs
 * the slot of the same name once per row, where QFETCH takes the columns by name and type. Those
 * checks work on strings in memory. The two settings checks use a real file in a temporary folder
 * that goes when the test returns, so no check depends on another having run first.
 */
#include "core/destination.h"

#include "filebytes.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace destination;

namespace {

// `characters` characters of text with `breaks` line breaks among them, not counted in them.
QString textOf(int characters, int breaks)
{
    // Breaks go in at 1, 3, 5 and so on, so no two stand together: textOf(3, 2) gives x, break, x,
    // break, x. Keep `breaks` below `characters`; with as many breaks as characters the text would
    // end in one, and with more, QString::insert would pad with blanks and spoil the count.
    QString text(characters, u'x');
    for (int b = 0; b < breaks; ++b)
        text.insert(1 + b * 2, u'\n');
    return text;
}

// Two lines long, so that a sign-off has to be found above a signature of more than one line.
const QString Signature = QStringLiteral("Jo Bell\nHead of Year");

} // namespace

class TestDestination : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesReadBack();
    void ucasCount_data();
    void ucasCount();
    void ucasReferenceHoldsTheSectionsInOrder();
    void aUcasFileSplitsIntoItsSections_data();
    void aUcasFileSplitsIntoItsSections();
    void portalText_data();
    void portalText();
    void overLimit_data();
    void overLimit();
    void letterHasOneSalutationAndOneSignOff_data();
    void letterHasOneSalutationAndOneSignOff();
    void settingsReadBack();
    void damagedSettingsAreKeptAside();
};

void TestDestination::namesReadBack()
{
    // Relies on the destinations running from 0 to Count - 1, so one added before Count is covered
    // without a change here.
    for (int d = 0; d < Count; ++d)
        QCOMPARE(named(nameOf(Destination(d))), Destination(d));
    // An older file's row has no destination.
    QCOMPARE(named(QString()), AsTheBankWritesIt);
    // Names are matched by case: "ucas" is not "UCAS" and falls back as an unknown name does.
    QCOMPARE(named(QStringLiteral("ucas")), AsTheBankWritesIt);
}

void TestDestination::ucasCount_data()
{
    QTest::addColumn<QString>("section1");
    QTest::addColumn<QString>("section2");
    QTest::addColumn<QString>("section3");
    // QFETCH needs the column's exact type, hence the qsizetype casts in the rows.
    QTest::addColumn<qsizetype>("count");

    // A section costs its heading, 2 for the break after it, its characters and 2 for each break
    // inside. Here that is 1031 + 2048 = 3079.
    QTest::newRow("worked example") << textOf(1000, 4) << QString() << textOf(2000, 9)
                                    << qsizetype((21 + 2 + 1000 + 8) + (28 + 2 + 2000 + 18));
    // 25 + 30 + 31 = 86. The blank line that ucasReference puts between sections is not in the
    // count.
    QTest::newRow("every section")
        << QStringLiteral("ab") << QStringLiteral("c d") << QStringLiteral("e")
        << qsizetype((21 + 2 + 2) + (25 + 2 + 3) + (28 + 2 + 1));
    QTest::newRow("a blank section is left out with its heading")
        << QString() << QStringLiteral(" \n ") << QStringLiteral("e") << qsizetype(28 + 2 + 1);
    // Two letters and one break make 4; counting CR and LF apart would give more.
    QTest::newRow("CR LF is one line break")
        << QString() << QString() << QStringLiteral("a\r\nb") << qsizetype(28 + 2 + 4);
    QTest::newRow("nothing") << QString() << QString() << QString() << qsizetype(0);
}

void TestDestination::ucasCount()
{
    QFETCH(QString, section1);
    QFETCH(QString, section2);
    QFETCH(QString, section3);
    QFETCH(qsizetype, count);
    // The namespace is spelt out because inside this slot the bare name means the slot itself.
    QCOMPARE(destination::ucasCount({section1, section2, section3}), count);
}

void TestDestination::ucasReferenceHoldsTheSectionsInOrder()
{
    // The break ending section 1 and the blank opening section 3 are trimmed, and the empty
    // section 2 leaves neither a heading nor a gap.
    QCOMPARE(ucasReference({QStringLiteral("We are a school.\n"), QString(),
                            QStringLiteral(" Ann is kind.\nShe works.")}),
             QStringLiteral("Establishment details\nWe are a school.\n\n"
                            "Other supportive information\nAnn is kind.\nShe works."));
    QCOMPARE(ucasReference({QStringLiteral("S"), QStringLiteral("E"), QStringLiteral("O")}),
             QStringLiteral("Establishment details\nS\n\nExtenuating circumstances\nE\n\n"
                            "Other supportive information\nO"));
}

void TestDestination::aUcasFileSplitsIntoItsSections_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ucas");
    // Three texts when the file is split, with an empty one for a section that is absent. Where
    // `ucas` is false the list is not looked at.
    QTest::addColumn<QStringList>("sections");
    QTest::newRow("all three") << "Establishment details\nA college.\n\nExtenuating circumstances\n"
                                  "Ill in Year 10.\n\nOther supportive information\nAnn is able.\n"
                                  "She leads.\r\n"
                               << true
                               << QStringList{"A college.", "Ill in Year 10.",
                                              "Ann is able.\nShe leads."};
    QTest::newRow("without section 2")
        << "Establishment details\r\nA college.\r\n\r\nOther supportive information\r\nAnn." << true
        << QStringList{"A college.", "", "Ann."};
    // The heading's words fill a whole line here, but they come after the heading of section 3 and
    // with no blank line before them, so they remain text.
    QTest::newRow("a heading's words inside a section stay there")
        << "Other supportive information\nAnn wrote on\nExtenuating circumstances\nin her essay."
        << true << QStringList{"", "", "Ann wrote on\nExtenuating circumstances\nin her essay."};
    // Text without the headings gives no value at all, which differs from three empty sections.
    QTest::newRow("a letter") << "To whom it may concern\n\nAnn is able." << false << QStringList();
    QTest::newRow("empty") << "" << false << QStringList();
}

void TestDestination::aUcasFileSplitsIntoItsSections()
{
    QFETCH(QString, text);
    QFETCH(bool, ucas);
    QFETCH(QStringList, sections);
    const std::optional<SectionTexts> split = ucasSections(text);
    QCOMPARE(bool(split), ucas);
    // A failed QCOMPARE has already returned, so an empty `split` here was expected. Going on
    // would dereference an optional without a value.
    if (!split)
        return;
    QCOMPARE(QStringList(split->begin(), split->end()), sections);
    // What ucasReference puts together splits back as it was.
    QCOMPARE(ucasSections(ucasReference(*split)), split);
}

void TestDestination::portalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pasted");
    // The tab, the bullet mark and the blanks around the text go, and CR LF becomes LF.
    QTest::newRow("bullets and tabs") << QStringLiteral("\t\u2022 Chess club \r\n- Choir\n* Drama")
                                      << QStringLiteral("Chess club\nChoir\nDrama");
    // The tab turns into a blank beside the one already there, which gives two. The blank line
    // between paragraphs stays.
    QTest::newRow("paragraphs kept, ends trimmed")
        << QStringLiteral("\n\nAnn is kind.\t She works.\n\nShe sings.  \n\n")
        << QStringLiteral("Ann is kind.  She works.\n\nShe sings.");
    QTest::newRow("a dash inside a line stays")
        << QStringLiteral("Year 10 - 11") << QStringLiteral("Year 10 - 11");
}

void TestDestination::portalText()
{
    QFETCH(QString, text);
    QFETCH(QString, pasted);
    QCOMPARE(destination::portalText(text), pasted);
}

void TestDestination::overLimit_data()
{
    // Held as an int and cast back to Destination in overLimit.
    QTest::addColumn<int>("destination");
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("told");

    // 4312 - 4000 = 312. The limit is told with a thousands separator, and UCAS is named where the
    // college's message says "the limit".
    QTest::newRow("UCAS over") << int(Ucas) << qsizetype(4312) << 4000
                               << QStringLiteral("312 characters over UCAS's 4,000");
    // A count equal to the limit is not over it, so nothing is told.
    QTest::newRow("UCAS at") << int(Ucas) << qsizetype(4000) << 4000 << QString();
    QTest::newRow("college over by one") << int(SixthFormOrCollege) << qsizetype(2001) << 2000
                                         << QStringLiteral("1 character over the limit of 2,000");
    // A limit of 0 means no limit; taken as a number, it would put all 9000 characters over.
    QTest::newRow("no limit") << int(AsTheBankWritesIt) << qsizetype(9000) << 0 << QString();
}

void TestDestination::overLimit()
{
    QFETCH(int, destination);
    QFETCH(qsizetype, count);
    QFETCH(int, limit);
    QFETCH(QString, told);
    QCOMPARE(destination::overLimit(Destination(destination), count, limit), told);
}

void TestDestination::letterHasOneSalutationAndOneSignOff_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<QString>("letter");

    const QString body = QStringLiteral("Ann joined us in 2019.\n\nShe is kind.");
    // The expected form: opening, body, closing and signature with one blank line between them and
    // no break at the end.
    const QString framed = QStringLiteral("To whom it may concern\n\nAnn joined us in 2019.\n\n"
                                          "She is kind.\n\nYours faithfully\n\n") +
                           Signature;
    const QString opening = QStringLiteral("To whom it may concern");
    const QString closing = QStringLiteral("Yours faithfully");
    // The closing goes between body and signature, not at the end of the text.
    QTest::newRow("wordings without a frame")
        << body + QStringLiteral("\n\n") + Signature + u'\n' << opening << closing << framed;
    QTest::newRow("wordings with the same frame")
        << QStringLiteral("To whom it may concern\n\n") + body +
               QStringLiteral("\n\nYours faithfully\n\n") + Signature
        << opening << closing << framed;
    // The old salutation and sign-off differ from the wanted ones and are still replaced, not
    // added to. Line ends come out as LF.
    QTest::newRow("wordings with another frame, CR LF")
        << QStringLiteral("Dear Sir or Madam,\r\n\r\n") + body +
               QStringLiteral("\r\n\r\nYours sincerely,\r\n\r\n") + Signature
        << opening << closing << framed;
    // Matched whatever its case, and only that line is taken out: the sentence after the single
    // break stays.
    QTest::newRow("salutation on the opening's first line")
        << QStringLiteral("to whom it may concern\nAnn joined us in 2019.\n\nShe is kind.\n\n") +
               Signature
        << opening << closing << framed;
    QTest::newRow("the school's own frame")
        << QStringLiteral("To whom it may concern\n\n") + body +
               QStringLiteral("\n\nYours faithfully\n\n") + Signature
        << QStringLiteral("Dear Admissions Tutor") << QStringLiteral("Yours sincerely")
        << QStringLiteral("Dear Admissions Tutor\n\n") + body +
               QStringLiteral("\n\nYours sincerely\n\n") + Signature;
    // The signature is passed in but not added: a text that lacks it ends with the closing.
    QTest::newRow("sign-off last, no signature")
        << body + QStringLiteral("\n\nYours sincerely") << opening << closing
        << opening + QStringLiteral("\n\n") + body + QStringLiteral("\n\n") + closing;
    // "dear" inside a line is no salutation, and "Yours truly" with more words after it on its
    // line is no sign-off, so both stay and the frame goes around them.
    QTest::newRow("a dear in the body stays")
        << QStringLiteral("Ann is dear to us.\n\nYours truly, Ann's tutor") << opening << closing
        << opening + QStringLiteral("\n\nAnn is dear to us.\n\nYours truly, Ann's tutor\n\n") +
               closing;
}

void TestDestination::letterHasOneSalutationAndOneSignOff()
{
    QFETCH(QString, text);
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    QFETCH(QString, letter);
    QCOMPARE(destination::letter(text, opening, closing, Signature), letter);
}

void TestDestination::settingsReadBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf16(FileName));
    // No file: the usual frame, UCAS's own limit and no statement.
    const Read none = read(path);
    // A missing file is no problem: read reports success with the default settings.
    QVERIFY(none.outcome.ok());
    QCOMPARE(none.settings, Settings{});
    QCOMPARE(none.settings.limits[Ucas], 4000);

    Settings settings;
    // The comma, the quotes and the line break force the value to be quoted in the CSV file.
    settings.schoolStatement =
        QStringLiteral("St Mary's is a school of 900, \"mixed\".\n-Sixth form");
    settings.opening = QStringLiteral("Dear Admissions Tutor");
    settings.closing = QStringLiteral("Yours sincerely");
    settings.limits[SixthFormOrCollege] = 2000;
    QVERIFY(write(path, settings).ok());
    // Settings left at their defaults are written too, such as the limits of 0 and 4000. Rows end
    // in CR LF, while the break inside the statement stays LF and its quotes are doubled.
    QCOMPARE(fileBytes(path),
             QByteArray("setting,value\r\nschool statement,\"St Mary's is a school of 900, "
                        "\"\"mixed\"\".\n-Sixth form\"\r\nopening,Dear Admissions Tutor\r\n"
                        "closing,Yours sincerely\r\nlimit as the bank writes it,0\r\n"
                        "limit UCAS,4000\r\nlimit sixth form or college,2000\r\n"
                        "limit apprenticeship or employment,0\r\n"));
    const Read back = read(path);
    QVERIFY(back.outcome.ok());
    QCOMPARE(back.settings, settings);
}

void TestDestination::damagedSettingsAreKeptAside()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf16(FileName));
    // Lacks the "setting,value" heading that write puts first.
    writeBytes(path, "opening\r\nDear Sir\r\n");
    const Read damaged = read(path);
    QCOMPARE(damaged.outcome.problem, fileio::Problem::Damaged);
    // None of the damaged file is used: the settings are the defaults, as for a missing file.
    QCOMPARE(damaged.settings, Settings{});
    QVERIFY(!damaged.keptAs.isEmpty());
    QCOMPARE(fileBytes(damaged.keptAs), QByteArray("opening\r\nDear Sir\r\n"));
    // read moves the file rather than copying it, so a later write at this path cannot overwrite
    // the damaged bytes.
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_APPLESS_MAIN(TestDestination)
#include "tst_destination.moc"
