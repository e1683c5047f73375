// How long the steps of composing take that the teacher waits for: showing a sentence's
// ten wordings, taking a choice, expanding one stored wording, and a key press in a long
// reference, whose spelling, length and (once it is complete) findings follow it, with and
// without a large class list chosen.
#include "app/form1.h"
#include "app/rfmodule.h"
#include "check/checkpanel.h"
#include "compose/rf5.h"
#include "core/classlists.h"
#include "core/expansion.h"
#include "core/textrules.h"
#include "spelling/speller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

RFMODULE* module = nullptr;

// The main window's reference text, found by its name as the tests find it.
QPlainTextEdit* referenceBox()
{
    return module->form1->centralWidget()->findChild<QPlainTextEdit*>(QStringLiteral("Text1"),
                                                                      Qt::FindDirectChildrenOnly);
}

// The module with the supplied data set and a student, as after "ok - proceed with reference".
void prepare(RFMODULE& m)
{
    m.createForms();
    m.DataPath = QStringLiteral(TALV_SUPPLIED_DATA "/");
    m.SentenceCount = 10;
    m.Substitutions[1] = QStringLiteral("Hillview College");
    const auto& words = expansion::genderWords(expansion::Gender::Male);
    std::copy(words.begin(), words.end(), m.Substitutions.begin() + 5);
    m.Substitutions[15] = QStringLiteral("Ann");
    m.Substitutions[16] = QStringLiteral("Cole");
    m.GivenName = QStringLiteral("Thandiwe");
    m.FamilyName = QStringLiteral("Okonkwo");
    m.Substitutions[24] = QStringLiteral("03-07-2026");
    m.CurrentSentence = 3;
    m.form5->show();
}

void ShowSentenceChoices(benchmark::State& state)
{
    for (auto _ : state)
        module->ShowSentenceChoices();
}
BENCHMARK(ShowSentenceChoices)->Unit(benchmark::kMicrosecond);

void ChooseWording(benchmark::State& state)
{
    module->ShowSentenceChoices();
    Form1& main = *module->form1;
    for (auto _ : state) {
        state.PauseTiming();
        main.clearReferenceText();
        module->form5->showNormal();
        state.ResumeTiming();
        module->form5->Text1_Click(1);
    }
}
BENCHMARK(ChooseWording)->Unit(benchmark::kMicrosecond);

void ExpandField(benchmark::State& state)
{
    QString stored;
    while (stored.size() < 480)
        stored += QStringLiteral("|15 |16 said |05 liked |20 at |01. ");
    const QString field = textrules::fixedText(stored, 500);
    for (auto _ : state)
        benchmark::DoNotOptimize(expansion::expandField(field, module->Substitutions));
}
BENCHMARK(ExpandField);

// 10,000 characters of reference, a misspelt word and the student's names among them; in one
// paragraph, or in paragraphs of six sentences (some 940 characters) as a teacher parts them.
QString reference(bool paragraphs = false)
{
    const QString sentence = QStringLiteral(
        "Thandiwe Okonkwo has been a conscientious member of Kestrane Academy, and her "
        "recieved wisdom on the school council was valued by staff and students alike. ");
    QString text;
    for (int n = 1; text.size() < 10000; ++n)
        text += paragraphs && n % 6 == 0 ? sentence.trimmed() + u'\n' : sentence;
    return text.left(10000);
}

// A class list of `count` students chosen, whose names the spelling takes, or none.
void chooseClassOf(int count)
{
    classlists::ClassList list{QStringLiteral("year 11"), {}};
    for (int i = 0; i < count; ++i) {
        classlists::Student student;
        student.details[classlists::GivenName] = QStringLiteral("Given%1").arg(i);
        student.details[classlists::FamilyName] = QStringLiteral("Family%1").arg(i);
        list.students.append(student);
    }
    module->classLists = classlists::Lists();
    if (count > 0)
        module->classLists.replace(list);
}

void sendKey(QWidget* box, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
}

// A key press in the middle of the long reference, the reference complete and checked as
// "completed and OK" leaves it, or not.
void typeInTheMiddle(benchmark::State& state, bool checked, bool paragraphs = false)
{
    chooseClassOf(int(state.range(0)));
    QPlainTextEdit* box = referenceBox();
    module->form1->show();
    box->show();
    box->setPlainText(reference(paragraphs));
    if (checked)
        module->form1->checkPanel->check();
    QTextCursor middle(box->document());
    middle.setPosition(5000);
    box->setTextCursor(middle);
    for (auto _ : state) {
        sendKey(box, Qt::Key_A, QStringLiteral("a"));
        state.PauseTiming();
        sendKey(box, Qt::Key_Backspace, QString());
        state.ResumeTiming();
    }
    module->form1->checkPanel->clear();
}

void KeyPressInALongReference(benchmark::State& state)
{
    typeInTheMiddle(state, false);
}
// With no class list chosen, and with one of 10,000 students.
BENCHMARK(KeyPressInALongReference)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same characters in paragraphs: a key lays out only its own paragraph again.
void KeyPressInALongReferenceOfParagraphs(benchmark::State& state)
{
    typeInTheMiddle(state, false, true);
}
BENCHMARK(KeyPressInALongReferenceOfParagraphs)->Arg(0)->Unit(benchmark::kMillisecond);

// The floor of the two above: a plain QPlainTextEdit of the reference box's font and size with
// the same text, nothing checked, so what is left is Qt laying the paragraph out again.
void KeyPressInABareBox(benchmark::State& state)
{
    QPlainTextEdit box;
    box.setFont(referenceBox()->font());
    box.resize(referenceBox()->size());
    box.show();
    box.setPlainText(reference(state.range(0) != 0));
    QTextCursor middle(box.document());
    middle.setPosition(5000);
    box.setTextCursor(middle);
    for (auto _ : state) {
        sendKey(&box, Qt::Key_A, QStringLiteral("a"));
        state.PauseTiming();
        sendKey(&box, Qt::Key_Backspace, QString());
        state.ResumeTiming();
    }
}
// In one paragraph, and in paragraphs.
BENCHMARK(KeyPressInABareBox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The findings follow each key too: the class's students are the other students it looks for.
void KeyPressInACheckedReference(benchmark::State& state)
{
    typeInTheMiddle(state, true);
}
BENCHMARK(KeyPressInACheckedReference)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

void CheckALongReference(benchmark::State& state)
{
    chooseClassOf(int(state.range(0)));
    const QString text = reference();
    for (auto _ : state)
        benchmark::DoNotOptimize(module->speller->misspellings(text));
}
BENCHMARK(CheckALongReference)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

// One key press after another in the middle of those 10,000 characters, the letter typed and
// taken out again: only the sentence it touched is checked again.
void RecheckAfterAKeyPress(benchmark::State& state)
{
    chooseClassOf(int(state.range(0)));
    const QString text = reference();
    const QString typed = QString(text).insert(5000, u'a');
    Speller::Checked checked;
    module->speller->recheck(checked, text);
    bool inserted = false;
    for (auto _ : state) {
        inserted = !inserted;
        module->speller->recheck(checked, inserted ? typed : text);
        benchmark::DoNotOptimize(checked.misspelt);
    }
}
BENCHMARK(RecheckAfterAKeyPress)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RFMODULE m;
    prepare(m);
    module = &m;
    if (Speller::dictionary().isEmpty())
        qWarning("No dictionary is installed: spelling is off and nothing is checked.");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
