// How long the steps of composing take that the teacher waits for: showing a sentence's
// ten wordings, taking a choice, and expanding one stored wording.
#include "expansion.h"
#include "form1.h"
#include "rf5.h"
#include "rfmodule.h"
#include "textrules.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

RFMODULE* module = nullptr;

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
        main.Text1->clear();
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RFMODULE m;
    prepare(m);
    module = &m;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
