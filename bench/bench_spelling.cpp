// How long checking the spelling takes while the teacher types: a key press in a reference of
// 10,000 characters, one paragraph, so the whole text is checked again; and the check alone.
#include "form1.h"
#include "rfmodule.h"
#include "speller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

namespace {

// Null until main points it at the module it has built. The BENCHMARK lines register their
// functions before main starts, but the functions run only in RunSpecifiedBenchmarks, after the
// pointer is set.
RFMODULE* module = nullptr;

// 10,000 characters of reference, a misspelt word and the student's names among them.
QString reference()
{
    const QString sentence = QStringLiteral(
        "Thandiwe Okonkwo has been a conscientious member of Kestrane Academy, and her "
        "recieved wisdom on the school council was valued by staff and students alike. ");
    QString text;
    // The sentence has 156 characters, so 65 copies make 10,140. The cut to 10,000 leaves 64 whole
    // sentences and the first 16 characters of another, "Thandiwe Okonkwo".
    while (text.size() < 10000)
        text += sentence;
    return text.left(10000);
}

void sendKey(QWidget* box, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    // sendEvent returns only after the box has handled the event, so that work falls inside the
    // caller's timing and the events can live on the stack.
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
}

void KeyPressInALongReference(benchmark::State& state)
{
    QPlainTextEdit* box = module->form1->Text1;
    box->setPlainText(reference());
    QTextCursor middle(box->document());
    middle.setPosition(5000);
    box->setTextCursor(middle);
    for (auto _ : state) {
        sendKey(box, Qt::Key_A, QStringLiteral("a"));
        // The letter is taken out again off the clock, so each pass starts with 10,000 characters
        // and the cursor at 5000.
        state.PauseTiming();
        sendKey(box, Qt::Key_Backspace, QString());
        state.ResumeTiming();
    }
}
BENCHMARK(KeyPressInALongReference)->Unit(benchmark::kMillisecond);

void CheckALongReference(benchmark::State& state)
{
    const QString text = reference();
    for (auto _ : state)
        benchmark::DoNotOptimize(module->speller->misspellings(text));
}
BENCHMARK(CheckALongReference)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication is constructed, which picks the platform then; a platform set
    // by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RFMODULE m;
    m.createForms();
    m.GivenName = QStringLiteral("Thandiwe");
    m.FamilyName = QStringLiteral("Okonkwo");
    m.form1->show();
    m.form1->Text1->show();
    module = &m;
    if (Speller::dictionary().isEmpty())
        qWarning("No dictionary is installed: spelling is off and nothing is checked.");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
