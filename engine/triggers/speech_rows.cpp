/*
 * Carries out the trigger rows that speak, press or switch keys, and open a scripted menu. Work
 * that can fail runs inside TriggerStep, which returns false on failure, and the code after a step
 * goes on unless that result is tested. Values pass between steps through run.WorkValue, where
 * GetScriptVariable leaves what it read and the speaking steps pick it up. The menu row instead
 * goes straight to the script variable slots.
 */
#include "engine/triggers/speech_rows.h"

#include <cmath>
#include <optional>

#include "engine/audio/audio_state.h"
#include "engine/audio/number_speech.h"
#include "engine/audio/speech.h"
#include "engine/base/error_policy.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/parse_number.h"
#include "engine/input/input_state.h"
#include "engine/input/key_dispatch.h"
#include "engine/input/script_menu.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/triggers/script_value.h"
#include "engine/triggers/script_variables.h"
#include "engine/triggers/trigger_state.h"

namespace vorrik {

namespace {

// A value as the player hears it: the number's text with the user's decimal separator.
std::string SpokenValue(const Variant& v) {
    std::string text = ScriptText(v);
    if (v.IsNumber() && Shell.Startup.DecimalComma)
        for (char& c : text)
            if (c == '.') c = ',';
    return text;
}

// A row with a second text is a debugging aid: it speaks only while DebugLevel is above 0. A row
// without one is never silenced here.
bool DebugOnlyRowSilent(const TriggerRecord& row) {
    return !row.TriggerText2.empty() && Triggers.DebugLevel <= 0;
}

}  // namespace

void ExecuteKeystrokeRow(TriggerRun& run, TriggerRecord& row) {
    const Variant how = row.TriggerValue2;
    const Variant activity = row.TriggerValue1;
    TriggerStep(run, [&] {
        // Mode 0 presses the activity's key once; the other modes treat the same value as a
        // binding reference to switch on or off.
        if (ScriptNumber(how) == 0) {
            AutoKeyPress(ScriptInt16(activity), kShiftActivity);
            return;
        }
        // Mode 1 gives 0 and enables, mode 2 gives -1 and disables. The 1 stands for any other
        // mode and leaves the bindings alone.
        const int32_t mark = ScriptNumber(how) == 1 ? 0 : ScriptNumber(how) == 2 ? -1 : 1;
        if (mark == 1) return;
        const double ref = ScriptNumber(activity);
        // There is no break, because several bindings may share one reference and all of them must
        // change together.
        for (int32_t k = 1; k <= Def.KeyBindingCount; ++k)
            if (Def.KeyBindings[k].KeyBindingRef == ref)
                Def.KeyBindings[k].KeyBindingDisabled = mark;
    });
}

void SayVariableRow(TriggerRun& run, TriggerRecord& row) {
    TriggerStep(run, [&] { GetScriptVariable(run, ScriptInt32(row.TriggerValue1)); });
    TriggerStep(
        run, [&] { SayNumber(ScriptInt32(run.WorkValue), ScriptInt16(row.TriggerValue2), -1, 0); });
}

void UserMenuRow(TriggerRun& run, TriggerRecord& row) {
    Input.InMenu = true;
    const std::string text = row.TriggerText2;
    int32_t resultVariable = 0;
    int32_t maskVariable = 0;
    // Each number is converted in its own step, so one that fails stays 0 without stopping the
    // other from being read.
    TriggerStep(run, [&] { resultVariable = ScriptInt32(row.TriggerValue1); });
    TriggerStep(run, [&] { maskVariable = ScriptInt32(row.TriggerValue2); });
    WaitSeconds(0.1, false);

    // The menu reads and writes the variables' own slots, outside the system bindings.
    auto slot = [](int32_t n) -> Variant* {
        // A number outside 1 to 1000 has no slot, so a result variable of 0 is neither read for
        // the start item nor written afterwards.
        return n >= 1 && n <= kScriptVariableCount ? &Triggers.ScriptVariables[n] : nullptr;
    };
    int32_t start = 0;
    if (Variant* r = slot(resultVariable)) IgnoreErrors([&] { start = ScriptInt32(*r); });
    std::optional<int64_t> mask;
    // Variable 0 leaves the mask unset, which differs from a mask of 0. Any other number without a
    // slot, such as 1001, keeps the mask at 0.
    if (maskVariable != 0) {
        // A mask that is no whole number offers nothing.
        mask = 0;
        if (Variant* m = slot(maskVariable)) IgnoreErrors([&] { mask = ScriptInt32(*m); });
    }
    const std::optional<int32_t> chosen = RunScriptMenu(text, start, mask);
    // When the menu returns no choice, the result variable keeps its old value.
    if (Variant* r = slot(resultVariable); r && chosen) *r = Variant::Integer(*chosen);
}

void TextSpeechRow(TriggerRun& run, TriggerRecord& row) {
    int32_t routine = 0;
    if (!TriggerStep(run, [&] { routine = ScriptInt32(row.TriggerValue1); })) return;
    switch (routine) {
        case 1:  // TYPE
            TriggerStep(run, [&] {
                // A negative value names a variable: -12 takes the mode from script variable 12,
                // while 2 is itself the mode.
                if (ScriptNumber(row.TriggerValue2) < 0)
                    GetScriptVariable(run, ScriptInt32(-ScriptNumber(row.TriggerValue2)));
                else
                    run.WorkValue = row.TriggerValue2;
                Audio.SecondarySpeechMode = ScriptInt32(run.WorkValue);
            });
            TTSSetup(Audio.SecondarySpeechMode, true);
            break;
        case 2:  // SAYVALUE
            if (DebugOnlyRowSilent(row)) return;
            // Fetching, rounding and speaking are separate steps, so a failed rounding still lets
            // the value be spoken.
            TriggerStep(run, [&] {
                if (ScriptNumber(row.TriggerValue3) > 0)
                    GetScriptVariable(run, ScriptInt32(row.TriggerValue3));
                else
                    run.WorkValue = row.TriggerValue2;
            });
            TriggerStep(run, [&] {
                // A negative number of places skips rounding. With 1 place, 0.25 becomes 2.5,
                // rounds to 2 and is spoken as 0.2.
                const double places = ParseNumber(row.TriggerText1);
                if (places < 0) return;
                const double scale = std::pow(10.0, RoundToInt32(places));
                // The default rounding mode sends a half to the even digit.
                const double rounded = std::nearbyint(ScriptNumber(run.WorkValue) * scale) / scale;
                // More places than a double holds leave no number: the value stays unrounded.
                if (!std::isfinite(rounded)) ThrowOverflow();
                run.WorkValue = rounded;
            });
            TriggerStep(run, [&] { speak(SpokenValue(run.WorkValue), true); });
            break;
        case 3:  // SAYTEXT, SAYSTRING
            if (DebugOnlyRowSilent(row)) return;
            TriggerStep(run, [&] {
                if (ScriptNumber(row.TriggerValue2) > 0) {
                    GetScriptVariable(run, ScriptInt32(row.TriggerValue2));
                    speak(SpokenValue(run.WorkValue), true);
                } else {
                    // The row's own text is spoken as written, without the decimal comma that a
                    // variable's number may get.
                    speak(row.TriggerText1, true);
                }
            });
            break;
        case 4:  // STOP
            TriggerStep(run, [] { StopSpeech(false); });
            break;
        default:
            break;
    }
}

}  // namespace vorrik
