/*
 * Checks which earlier students are listed against each wording while a new reference is being
 * written. A history is built oldest first, wordingmarks::marks() picks the references that count,
 * and shown() turns its result into sorted text rows that can be compared. One test varies the
 * class list over a fixed history; the other varies the destination over a history of its own.
 */
#include "core/wordingmarks.h"
#include "historyentry.h"

#include <QTest>

#include <map>

namespace {

// Oldest first. Fay's reference lies beyond the last 30, Gus is in no class, Dev is the
// student whose reference is being written, and Ann's second reference replaces her first.
QList<history::Entry> written()
{
    QList<history::Entry> h;
    h << historyEntry("Fay", "Gill", {{8, 8}});
    // These fillers use no wordings and only take up places. With them 33 entries follow Fay's,
    // and 31 would remain even without Dev's and Ann's first, so Fay is beyond the last 30 either
    // way.
    for (int i = 1; i <= 27; ++i)
        h << historyEntry(QStringLiteral("Pupil"), QString::number(i), {});
    h << historyEntry("Gus", "Hale", {{4, 4}});
    // Variant 0 stands for no wording: Cara's {2, 0} below leaves no "2.0" row in the expected
    // marks.
    h << historyEntry("Ann", "Cole", {{1, 4}, {2, 7}, {3, 0}});
    h << historyEntry("Ben", "Dale", {{1, 4}, {2, 7}});
    h << historyEntry("Dev", "Fox", {{6, 6}});
    // Case and the trailing blank do not make this another student. Ann's 1.4 gives way to 1.3, so
    // 1.4 is left to Ben alone, and the rows show the newer spelling.
    h << historyEntry("ann ", "COLE", {{1, 3}, {2, 7}, {3, 5}});
    h << historyEntry("Cara", "Eng", {{1, 1}, {2, 0}});
    return h;
}

// Each marked wording as "type.variant: the students", in the order of the wordings.
QStringList shown(const wordingmarks::Marks& found)
{
    // The map sorts by type and then variant as numbers, whatever order the marks are walked in.
    std::map<std::pair<int, int>, QString> sorted;
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        QStringList names;
        for (const StudentName& name : it.value())
            names.append(name.full());
        sorted[{it.key().type, it.key().variant}] = names.join(QStringLiteral(", "));
    }
    QStringList rows;
    for (const auto& [wording, names] : sorted)
        rows.append(QStringLiteral("%1.%2: %3").arg(wording.first).arg(wording.second).arg(names));
    return rows;
}

} // namespace

class TestWordingMarks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void marks_data();
    void marks();
    void onlyReferencesToTheSameDestination_data();
    void onlyReferencesToTheSameDestination();
};

void TestWordingMarks::marks_data()
{
    QTest::addColumn<StudentNames>("classList");
    // Each marked wording as "type.variant: the students".
    QTest::addColumn<QStringList>("marks");
    // Dev is in the class in lower case, yet his 6.6 must not appear, because the reference being
    // written is his own.
    const StudentNames tenB{
        {"Ann", "Cole"}, {"Ben", "Dale"}, {"Cara", "Eng"}, {"dev", "fox"}, {"Fay", "Gill"}};
    // Fay's 8.8 is listed, since the limit of 30 does not apply to a class list. Ben precedes Ann
    // in 2.7 because his reference is older than her second one.
    QTest::newRow("the class list, whenever its references were written")
        << tenB << QStringList{"1.1: Cara Eng",           "1.3: ann COLE", "1.4: Ben Dale",
                               "2.7: Ben Dale, ann COLE", "3.5: ann COLE", "8.8: Fay Gill"};
    QTest::newRow("no class list: the last 30 references")
        << StudentNames{}
        << QStringList{"1.1: Cara Eng",           "1.3: ann COLE", "1.4: Ben Dale",
                       "2.7: Ben Dale, ann COLE", "3.5: ann COLE", "4.4: Gus Hale"};
    // A class list without a match gives no marks; it does not fall back to the last 30
    // references.
    QTest::newRow("a class with no references yet")
        << StudentNames{{"Hal", "Ivy"}} << QStringList{};
}

void TestWordingMarks::marks()
{
    QFETCH(StudentNames, classList);
    QFETCH(QStringList, marks);
    QCOMPARE(shown(wordingmarks::marks(written(), classList, StudentName{"Dev", "Fox"})), marks);
}

void TestWordingMarks::onlyReferencesToTheSameDestination_data()
{
    QTest::addColumn<int>("goingTo");
    QTest::addColumn<QStringList>("marks");
    // Ann's 1.4 still counts here although she has a later reference to UCAS: a newer one replaces
    // an older one only within the same destination.
    QTest::newRow("the bank's own")
        << int(destination::AsTheBankWritesIt) << QStringList{"1.4: Ann Cole"};
    QTest::newRow("UCAS, past 30 references of the bank's")
        << int(destination::Ucas) << QStringList{"1.4: Ben Dale", "2.7: Ann Cole"};
    QTest::newRow("a destination never written to")
        << int(destination::ApprenticeshipOrEmployment) << QStringList{};
}

void TestWordingMarks::onlyReferencesToTheSameDestination()
{
    QFETCH(int, goingTo);
    QFETCH(QStringList, marks);
    // Works on a copy of the entry; entries that do not pass through here keep the destination
    // historyEntry() gave them.
    const auto to = [](history::Entry entry, destination::Destination d) {
        entry.destination = d;
        return entry;
    };
    QList<history::Entry> h;
    h << historyEntry("Ben", "Dale", {{1, 4}}) << historyEntry("Ann", "Cole", {{1, 4}});
    h.first().destination = destination::Ucas;
    h << to(historyEntry("Cara", "Eng", {{1, 4}}), destination::SixthFormOrCollege);
    h << to(historyEntry("Ann", "Cole", {{2, 7}}), destination::Ucas);
    // Ben's reference lies 31 references back, but among the last 30 to UCAS.
    for (int i = 1; i <= 28; ++i)
        h << historyEntry(QStringLiteral("Pupil"), QString::number(i), {});
    // The class list is empty, so the limit of 30 applies, counted within the chosen destination.
    QCOMPARE(shown(wordingmarks::marks(h, {}, StudentName{"Dev", "Fox"},
                                       destination::Destination(goingTo))),
             marks);
}

QTEST_GUILESS_MAIN(TestWordingMarks)
#include "tst_wordingmarks.moc"
