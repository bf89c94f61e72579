// One whole operator key press, window left out: read the typed text, parse
// it, compute, format, show, read the shown text back, make the key pending.
// The displays are the tests' recording ones.

#include <benchmark/benchmark.h>

#include <string>

#include "calculator/Calculator.h"
#include "support/RecordingDisplays.h"

namespace {

// Typing `typed` and pressing 掛 and 割 in turn: the running value swings
// between two values instead of growing towards an overflow.
void KeyPress(benchmark::State& state, const char* typed) {
  noruka::Calculator calculator;
  noruka::test::RecordingDisplays displays;
  bool multiply = true;
  for (auto _ : state) {
    displays.Entry = typed;
    calculator.PressOperator(multiply ? noruka::OperationCode::Multiply : noruka::OperationCode::Divide,
                             displays);
    multiply = !multiply;
    benchmark::DoNotOptimize(displays.Entry.data());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_KeyPress_Integer(benchmark::State& state) { KeyPress(state, "12"); }
void BM_KeyPress_Decimal(benchmark::State& state) { KeyPress(state, "3.14159"); }

BENCHMARK(BM_KeyPress_Integer);
BENCHMARK(BM_KeyPress_Decimal);

}  // namespace

BENCHMARK_MAIN();
