#include "engine/triggers/event_timers.h"

#include "engine/data/data_state.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/triggers/run_trigger.h"
#include "engine/triggers/script_value.h"
#include "engine/triggers/script_variables.h"

namespace vorrik {

namespace {

constexpr float kFreeDueTime = 1000000.0f;

// The first free slot that no running chain holds; 0 when all are busy.
long FreeSlot() {
    for (long i = 1; i <= kEventTimerSlots; ++i)
        if (Triggers.EventTimers[i].Trigger == 0 && Triggers.FiringTimerSlots[i] == 0) return i;
    return 0;
}

void WaitRow(TriggerRecord& row, const bool delayRead, float seconds) {
    // An old row that keeps its continuation in the else link gets it moved for good.
    if (row.TriggerNext == 0) {
        row.TriggerNext = row.TriggerElse;
        row.TriggerElse = 0;
    }
    // A delay that is no number was a failing step: there is nothing to wait.
    if (!delayRead) return;
    // The wait may let keys run chains that load a level: `row` is not used after it.
    if (row.TriggerValue2.Number == 1) {
        WaitSeconds(seconds, false);
    } else {
        WaitSeconds(seconds, true);
        Triggers.Result = static_cast<float>(Shell.Keys.InterruptKey);
    }
}

void TimerRow(TriggerRun& run, TriggerRecord& row, const bool delayRead, const float seconds) {
    // An old row that names its target in the next link: the target moves to the else link
    // for good, and the chain ends after arming it.
    if (row.TriggerElse == 0) {
        row.TriggerElse = row.TriggerNext;
        row.TriggerNext = 0;
    }
    const long slot = FreeSlot();
    if (slot == 0) {
        if (Settings.DeveloperMode)
            AskMsgBox("Insufficient Event timers. Check the Timer stack for the problem.",
                      platform::kMbCritical, "Error.");
        return;
    }
    // A delay that is no number arms nothing: such a timer could only fire at a time no
    // game reaches.
    if (!delayRead) return;
    EventTimerSlot& t = Triggers.EventTimers[slot];
    t.DueTime = Shell.Time.GameClock + seconds;
    t.Trigger = row.TriggerElse;
    t.SourceKind = run.SourceKind;
    t.Monster = run.TriggeringMonster;
    t.Object = run.TriggeringObject;
    t.Attribute = run.Attribute;
    if (row.TriggerNext == 0) run.RowPassed = false;
}

}  // namespace

void WaitSecondsRow(TriggerRun& run, TriggerRecord& row) {
    float seconds = 0;
    const bool delayRead = TriggerStep(run, [&] {
        run.WorkValue = OperandValue(run, row.TriggerValue1);
        seconds = ScriptSingle(run.WorkValue);
    });
    if (row.TriggerValue2.IsNumber() && row.TriggerValue2.Number >= 1) {
        WaitRow(row, delayRead, seconds);
        return;
    }
    TimerRow(run, row, delayRead, seconds);
}

bool FireEventTimer(long i) {
    const EventTimerSlot slot = Triggers.EventTimers[i];
    // Spent before its chain runs: a save the chain writes keeps it free, and whatever the
    // chain clears or arms stays as the chain left it. Its number is held until the chain
    // ends, so the chain's own timers take other slots; the context lasts as long.
    Triggers.EventTimers[i].DueTime = kFreeDueTime;
    Triggers.EventTimers[i].Trigger = 0;
    struct Firing {
        long i;
        explicit Firing(long slot) : i(slot) { ++Triggers.FiringTimerSlots[i]; }
        ~Firing() {
            --Triggers.FiringTimerSlots[i];
            Triggers.CurrentMonster = 0;
            Triggers.CurrentObject = 0;
        }
        Firing(const Firing&) = delete;
        Firing& operator=(const Firing&) = delete;
    } firing(i);
    Triggers.CurrentMonster = slot.Monster;
    Triggers.CurrentObject = slot.Object;
    const int32_t source = slot.SourceKind == kSourceMonster ? slot.Monster : slot.Object;
    const LevelLoadWatch watch;
    RunTrigger(slot.Trigger, slot.SourceKind, source, slot.Attribute);
    return !watch.LevelLoaded();
}

void FireDueEventTimers() {
    for (long i = 1; i <= kEventTimerSlots; ++i) {
        const EventTimerSlot& slot = Triggers.EventTimers[i];
        if (slot.Trigger <= 0 || !(slot.DueTime < Shell.Time.GameClock)) continue;
        // A level load has replaced the table: nothing of the old level fires any more, and
        // the slots that a saved game brought wait for the next pass.
        if (!FireEventTimer(i)) return;
    }
}

}  // namespace vorrik
