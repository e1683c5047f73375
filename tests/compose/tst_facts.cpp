// The student's facts, slots 25 to 30, typed in the panel of additions: filled into the
// wordings, kept in a file of their own, and marked where a wording needs one left empty.
#include "classlist/classlistwindow.h"
#include "classlist/importpanel.h"
#include "compose/additionspanel.h"
#include "composefixture.h"
#include "heardlog.h"

#include <QLabel>
#include <QTableWidget>

namespace {

// Slots 25 to 28 take the first four facts in panel order, so "Law" fills |25 and "the University
// of Leeds" fills |26. The "~" still shows at the end of a wording on the choice form, and the
// tests expect it there.
const QString Applies = QStringLiteral("|15 has applied for |25 at |26. ~");
const QString Facts = QStringLiteral("With |27, |15 has an attendance of |28. ~");

} // namespace

class TestFacts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void factsFillTheWordingsAndTheirFile();
    void aFactLeftEmptyIsMarked();
    void factsComeFromAnImportedClassList();

private:
    // "write new reference", Ann Cole, the facts typed in the panel, "ok - proceed".
    void begin(const QStringList& facts);
    ComposeFixture f;
};

void TestFacts::init()
{
    // One sentence with two wordings, so both are offered at once, as rows 0 and 1 of the same
    // choice form.
    f.start(1, {{Applies, Facts}});
    activate(&f.main());
}

void TestFacts::cleanup()
{
    f.m.reset();
    f.home.reset();
}

// Facts are typed in box order from the first. A shorter list leaves the remaining boxes
// untouched, and an empty one only opens and closes the panel.
void TestFacts::begin(const QStringList& facts)
{
    f.main().newref->trigger();
    rf4& p = f.prep();
    activate(&p);
    for (const auto& [box, text] : {std::pair{rf4::GivenName, QStringLiteral("ann")},
                                    std::pair{rf4::FamilyName, QStringLiteral("cole")}}) {
        click(p.Text1[box]);
        retype(p.Text1[box], text);
        QTest::keyClick(p.Text1[box], Qt::Key_Tab);
    }
    press(Qt::Key_D, Qt::AltModifier); // "destination and details..."
    AdditionsPanel& panel = *p.additions;
    // Activation arrives through the event loop, and the keys that follow need the panel to have
    // the focus, so wait for it.
    QTRY_VERIFY(panel.isActiveWindow());
    // One Tab for each fact, so the loop checks the tab order too: the first Tab must land on box
    // 0, the next on box 1. What is heard there must begin with the fact's name.
    for (int i = 0; i < facts.size(); ++i) {
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), panel.factBoxes[i]);
        QCOMPARE(heard(panel.factBoxes[i]).section(QStringLiteral(" | "), 0, 0),
                 studentfacts::factName(i));
        typeHere(facts[i]);
    }
    press(Qt::Key_Escape);
    QVERIFY(!panel.isVisible());
    activate(&p);
    click(p.Command1);
    QVERIFY(f.choice().isVisible());
}

void TestFacts::factsFillTheWordingsAndTheirFile()
{
    const QString facts = f.home->dataFolder() + QStringLiteral("talvfacts.csv");
    begin({});
    // Taken while no fact has been given. The same names are typed again below, so a later
    // difference could come only from the facts.
    const QByteArray details = fileBytes(f.studentFile());
    QVERIFY(!QFileInfo::exists(facts)); // none given, no file

    // Four of the six facts. The bare "96" must come out as "96%" in both the wording and the
    // file.
    begin({"Law", "the University of Leeds", "A* in History", "96"});
    rf5& c = f.choice();
    QVERIFY(c.Text1[0]->toPlainText().startsWith(
        QStringLiteral("Ann has applied for Law at the University of Leeds. ~")));
    QVERIFY(c.Text1[1]->toPlainText().startsWith(
        QStringLiteral("With A* in History, Ann has an attendance of 96%. ~")));
    // The second heading holds a comma and so is quoted. The two facts not given still keep their
    // columns, hence the ",," that ends the row.
    QCOMPARE(fileBytes(facts),
             QByteArray("course or post applied for,\"university, college or employer\","
                        "subjects and grades,attendance,achievements and awards,work experience\r\n"
                        "Law,the University of Leeds,A* in History,96%,,\r\n"));
    // The student details file holds its values alone, as it always did.
    QCOMPARE(fileBytes(f.studentFile()), details);

    // "review last reference" brings them back; "write new reference" begins without them.
    f.main().lastref->trigger();
    QCOMPARE(f.prep().additions->factBoxes[0]->text(), QStringLiteral("Law"));
    f.main().newref->trigger();
    QCOMPARE(f.prep().additions->factBoxes[0]->text(), QString());
}

void TestFacts::aFactLeftEmptyIsMarked()
{
    // Only |25 is filled: the first wording lacks |26 alone, the second both |27 and |28. The name
    // in |15 is given, so neither mark lists it.
    begin({"Law"});
    rf5& c = f.choice();
    QVERIFY(QTest::qWaitForWindowActive(&c));
    QCOMPARE(c.emptyDetails[0]->toolTip(),
             QStringLiteral("This wording uses details that are empty: university, college or "
                            "employer"));
    QCOMPARE(c.emptyDetails[1]->toolTip(),
             QStringLiteral("This wording uses details that are empty: subjects and grades, "
                            "attendance"));
}

void TestFacts::factsComeFromAnImportedClassList()
{
    const QString path = f.home->path() + QStringLiteral("/13a.csv");
    writeBytes(path, "Forename,Surname,Course Applied For,University,Predicted Grades,"
                     "Attendance %\r\nAnn,Cole,Law,Leeds,\"History A*, English A\",96\r\n"
                     "Bob,Day,,,,\r\n");
    f.main().classlist->trigger();
    ClassListWindow& w = *f.m->classListWindow;
    w.chooseFile = [path] { return path; };
    click(w.importButton);
    click(w.importer->importButton);

    activate(&w);
    w.students->setFocus();
    QTest::keyClick(w.students, Qt::Key_Return); // the first student
    // The list gives no gender: the teacher is asked for the words to write with.
    f.m->choose = [](const QString&, const QStringList& answers, int) {
        return int(answers.indexOf(QStringLiteral("F")));
    };
    click(f.prep().Command1);
    rf5& c = f.choice();
    QVERIFY(c.isVisible());
    QVERIFY(c.Text1[0]->toPlainText().startsWith(
        QStringLiteral("Ann has applied for Law at Leeds. ~")));
    QVERIFY(c.Text1[1]->toPlainText().startsWith(
        QStringLiteral("With History A*, English A, Ann has an attendance of 96%. ~")));
    click(c.Text1[0]);
    click(command6(f.main()));
    click(command1(f.main()));

    // The next student has none of them.
    click(w.nextButton);
    QCOMPARE(f.prep().Text1[rf4::GivenName]->text(), QStringLiteral("Bob"));
    for (const QLineEdit* fact : f.prep().additions->factBoxes)
        QCOMPARE(fact->text(), QString());
}

QTEST_MAIN(TestFacts)
#include "tst_facts.moc"
