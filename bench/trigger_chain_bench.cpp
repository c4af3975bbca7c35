/*
 * Times the trigger interpreter on one long chain of linked rows that alternate arithmetic and
 * comparisons. The chain is built once in the global trigger table, and each timed pass clears the
 * variables and runs it from row 1. The reset has to come before the build and before variable 100
 * is set, since all of them use global state.
 */
#include <benchmark/benchmark.h>

#include "engine/data/data_state.h"
#include "engine/data/row_types.h"
#include "engine/platform/headless.h"
#include "engine/start/engine_state.h"
#include "engine/triggers/run_trigger.h"
#include "engine/triggers/trigger_state.h"

namespace {

using namespace vorrik;

constexpr int32_t kChainRows = 10000;

TriggerRecord Row(int32_t type, double v1, double v2, double v3, const char* op) {
    TriggerRecord t;
    t.TriggerType = type;
    t.TriggerValue1 = v1;
    t.TriggerValue2 = v2;
    t.TriggerValue3 = v3;
    t.TriggerText2 = op;
    return t;
}

// A chain of 10,000 rows in groups of four: add a literal, a comparison that holds, subtract
// a variable, a comparison of two variables; every row links to the next.
void BuildChain() {
    Data.TriggerTable.Resize(kChainRows);
    Data.TriggerCount = kChainRows;
    for (int32_t r = 1; r <= kChainRows; ++r) {
        // Cycles through variables 1 to 40. As 40 is a multiple of 4, calculating and comparing
        // rows never share a variable: row 1 adds to variable 2, row 2 compares variable 3, and
        // row 41 adds to variable 2 again.
        const int32_t v = r % 40 + 1;
        TriggerRecord t;
        switch (r % 4) {
            case 1:
                t = Row(RowType::kCalculate, v, 3, 0, "+");
                break;
            case 2:
                t = Row(RowType::kIf, v, 1e9, 0, "<_");
                break;
            case 3:
                t = Row(RowType::kCalculate, v, 0, 100, "-");
                break;
            default:
                t = Row(RowType::kIf, v, 0, 100, "<>");
                break;
        }
        t.TriggerNext = r < kChainRows ? r + 1 : 0;
        // Both links lead to the same row, so a comparison's outcome cannot shorten the chain. The
        // last row links to 0.
        t.TriggerElse = r < kChainRows ? r + 1 : 0;
        Data.TriggerTable[r] = t;
    }
}

void BM_TriggerChainOfArithmeticAndConditions(benchmark::State& state) {
    ResetEngineState();
    platform::UseHeadless();
    BuildChain();
    Triggers.ScriptVariables[100] = Variant::Integer(2);
    for (auto _ : state) {
        // Clearing stops sums from carrying over between passes. Variable 100, the operand of the
        // variable rows, lies outside this range and keeps its 2.
        for (int32_t v = 1; v <= 40; ++v) Triggers.ScriptVariables[v] = Variant::Integer(0);
        RunTrigger(1, kSourcePlayer, 0, 0);
        benchmark::DoNotOptimize(Triggers.ScriptVariables[1]);
    }
    state.SetItemsProcessed(state.iterations() * kChainRows);
    // Seconds per row (shown with an SI prefix: 60n is 60 nanoseconds).
    state.counters["per_row"] = benchmark::Counter(
        kChainRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TriggerChainOfArithmeticAndConditions)->Unit(benchmark::kMicrosecond);

}  // namespace
