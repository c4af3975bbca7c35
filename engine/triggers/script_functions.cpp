/*
 * Runs the numbered function of a trigger row: high scores, saved settings, measurements from the
 * player, and resets of variables or timers. ExecuteFunctionRow reads the number from
 * TriggerValue1, then runs one branch inside a second TriggerStep, so an error from that branch is
 * reported instead of breaking the chain. Measurements leave their answer in Triggers.Result,
 * while settings travel through run.WorkValue. A number with no branch, such as 15 or 9.5, does
 * nothing.
 */
#include "engine/triggers/script_functions.h"

#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/high_scores.h"
#include "engine/data/parse_number.h"
#include "engine/data/user_options.h"
#include "engine/input/high_score_menus.h"
#include "engine/shell/settings_store.h"
#include "engine/shell/shell_state.h"
#include "engine/triggers/event_timers.h"
#include "engine/triggers/player_options.h"
#include "engine/triggers/score_posting.h"
#include "engine/triggers/script_value.h"
#include "engine/triggers/script_variables.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/deaths.h"
#include "engine/world/geometry.h"
#include "engine/world/pickups.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// Functions 6, 7 and 8 must use the same section, or a value saved by one could not be read or
// deleted by the others.
const char* const kSettingsSection = "UserSettings";

// The point functions 9, 11 and 12 measure against: the triggering monster or object.
// None when the run has no such row, so that Result keeps its value.
bool MeasuringPoint(const TriggerRun& run, const TriggerRecord& row, float& x, float& y) {
    if (row.TriggerOwnerKind == 1) {
        // Row 0 is the blank row and would give a position that means nothing, so it is turned
        // away before the lookup.
        if (run.TriggeringMonster <= 0) return false;
        const MonsterRecord& m = MonsterRow(run.TriggeringMonster);
        x = m.PositionX;
        y = m.PositionY;
        return true;
    }
    if (run.TriggeringObject <= 0) return false;
    const ObjectRecord& o = ObjectRow(run.TriggeringObject);
    x = o.PositionX;
    y = o.PositionY;
    return true;
}

}  // namespace

void ExecuteFunctionRow(TriggerRun& run, TriggerRecord& row) {
    double function = 0;
    // Converted in a step of its own: a text that is no number is reported and no function runs.
    if (!TriggerStep(run, [&] { function = ScriptNumber(row.TriggerValue1); })) return;
    const std::string& title = Def.GameTitle;
    TriggerStep(run, [&] {
        float x = 0;
        float y = 0;
        if (function == 1) {
            // PostScore takes references, so it gets local copies and cannot change the engine's
            // own points or level.
            int32_t points = World.Points;
            int32_t difficulty = ScriptInt32(OperandValue(run, row.TriggerValue2));
            int32_t level = Shell.Game.CurrentLevel;
            PostScore(points, difficulty, level);
        } else if (function == 2) {
            PostHighScore(Triggers.Result);
        } else if (function == 3) {
            ReviewHighScores();
        } else if (function == 4) {
            SaveUserOptions();
        } else if (function == 5) {
            LoadUserOptions();
        } else if (function == 6) {
            // A positive TriggerValue3 names the variable to save; otherwise TriggerValue2 itself
            // is saved. With 5 in TriggerValue3 the value of variable 5 is written, with 0 there
            // and 7 in TriggerValue2 the text is "7".
            if (ScriptNumber(row.TriggerValue3) > 0)
                GetScriptVariable(run, ScriptInt32(row.TriggerValue3));
            else
                run.WorkValue = row.TriggerValue2;
            SaveSetting(title, kSettingsSection, row.TriggerText1, ScriptText(run.WorkValue));
        } else if (function == 7) {
            // A setting that does not exist reads as "0", so the variable becomes 0 instead of
            // keeping its old value.
            run.WorkValue = ParseNumber(GetSetting(title, kSettingsSection, row.TriggerText1, "0"));
            SetScriptVariable(run, ScriptInt32(row.TriggerValue2));
        } else if (function == 8) {
            DeleteSetting(title, kSettingsSection, row.TriggerText1);
        } else if (function == 9) {
            // Points far out of the map are no distance apart that a single holds.
            if (MeasuringPoint(run, row, x, y))
                Triggers.Result = ToSingle(Distance3D(World.PlayerX, World.PlayerY, x, y, 0, 0));
        } else if (function == 10) {
            // What the monster carries falls where it stands; its death chain does not run.
            if (run.TriggeringMonster > 0) MonsterKilled(run.TriggeringMonster, false);
        } else if (function == 11) {
            if (MeasuringPoint(run, row, x, y))
                Triggers.Result = ToSingle(BearingDegrees(x - World.PlayerX, y - World.PlayerY));
        } else if (function == 12) {
            if (MeasuringPoint(run, row, x, y))
                Triggers.Result = ToSingle(AngleDifference(
                    World.DirectionFacing, BearingDegrees(x - World.PlayerX, y - World.PlayerY)));
        } else if (function == 13) {
            for (int32_t n = 1; n <= kScriptVariableCount; ++n)
                if (n < 250 || n > 299) Triggers.ScriptVariables[n] = Variant::Integer(0);
        } else if (function == 14) {
            for (long slot = 1; slot <= kEventTimerSlots; ++slot) {
                EventTimerSlot& t = Triggers.EventTimers[slot];
                t.DueTime = 1000000.0f;
                t.Trigger = 0;
            }
        } else if (function == 50) {
            ScatterItemCounts();
        }
    });
}

}  // namespace vorrik
