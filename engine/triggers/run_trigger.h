#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/engine_error.h"
#include "engine/base/variant.h"
#include "engine/data/data_state.h"
#include "engine/data/world_tables.h"
#include "engine/shell/upcalls.h"

namespace vorrik {

// Runs the trigger chain that starts at the row, for a source (a monster or object row, or
// none), with the attribute bit whose event set it off. Does nothing in level-building mode.
void RunTrigger(int32_t trigger, int32_t sourceKind, int32_t sourceRow, int32_t attribute);

// What the row behaviours (one file per group of row types) share with the chain engine.

// The most CALL rows one run can have waiting for their RETURN.
constexpr int32_t kMaxCallDepth = 25;

// What the row behaviour asks of the chain engine once it is done.
enum class RowFlow {
    Links,     // the link selection picks the next row
    End,       // the run ends at once, without the view refresh
    Continue,  // the run goes on at ContinueAt, without the link selection
    BadType,   // the row has no behaviour (yet): a bad row type
};

// The state of one call of RunTrigger; nothing of it is shared with another run.
struct TriggerRun {
    int32_t Row = 0;  // the row being executed
    int32_t Attribute = 0;
    int32_t SourceIndex = 0;

    // The triggering context.
    int32_t SourceKind = 0;
    int32_t TriggeringMonster = 0;
    int32_t TriggeringObject = 0;
    float TriggeringX = 0;
    float TriggeringY = 0;
    float TriggeringZ = 0;
    int32_t TriggeringSoundSource = 0;  // minus a monster row, plus an object row, 0 the player

    bool RowPassed = true;
    int32_t ConditionResult = 0;  // 0 no decision, 1 held, 2 failed
    bool ViewRefreshPending = false;
    Variant WorkValue;

    std::array<int32_t, kMaxCallDepth + 1> CallStack{};  // slot 0 unused
    int32_t CallDepth = 0;

    std::string TraceLabel;  // the monster or object prefix of the value trace lines

    RowFlow Flow = RowFlow::Links;
    int32_t ContinueAt = 0;

    LevelLoadWatch RowLoads;  // made as the current row began
};

// A row type's behaviour. `row` is the current row, and it lives in the trigger table,
// which a level load replaces. So a behaviour copies what it needs of the row before any
// call that can run window events or another chain (a wait that keys may end, a menu, a
// key, a blast, a level change) and uses only its copies afterwards; once a level was
// loaded during the row (LevelLoadedDuringRow) it leaves the new level's tables alone.
// The run itself ends after such a row: it takes no link.
using RowBehaviour = void (*)(TriggerRun& run, TriggerRecord& row);

// The behaviour of a row type (RowType, row_types.h); nullptr for a bad row type.
RowBehaviour RowBehaviourOf(int32_t type);

// True once a level load has begun since the run's current row began.
bool LevelLoadedDuringRow(const TriggerRun& run);

// The run goes on at `row` instead of the link selection; a row outside the trigger table
// ends it.
void ContinueAt(TriggerRun& run, int32_t row);

// A failing step of a row: abandoned, shown in designer mode with the row's label and
// source line ("Error! "), and the run goes on with the next step.
void ReportFailingStep(const TriggerRun& run, const EngineError& error);

// Runs one step of a row; false when it failed (and was reported).
template <class F>
bool TriggerStep(const TriggerRun& run, F&& step) {
    try {
        step();
        return true;
    } catch (const EngineError& e) {
        ReportFailingStep(run, e);
        return false;
    }
}

// The row of the monster and object tables, read-checked against the counts: a row
// number above the count raises a subscript error (row 0 is the blank row).
MonsterRecord& MonsterRow(int32_t row);
ObjectRecord& ObjectRow(int32_t row);

}  // namespace vorrik
