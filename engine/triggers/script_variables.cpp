/*
 * Gives scripts one numbered range of variables over two kinds of storage: slots in
 * Triggers.ScriptVariables and live fields of the engine and the current run. Values pass through
 * run.WorkValue: GetScriptVariable fills it, SetScriptVariable stores it, and OperandValue uses it
 * to resolve a field that refers to a variable. Bound numbers go through one switch for reading
 * and one for writing, and a number in both must mean the same field. TriggerStep catches
 * conversion and range errors, so they abandon a single read or store.
 */
#include "engine/triggers/script_variables.h"

#include <cmath>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/triggers/run_trigger.h"
#include "engine/triggers/script_value.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// The ammunition count of the weapon in hand.
int32_t& AmmoOfCurrentWeapon() {
    // The reference returned serves both directions of variable 260. It follows the weapon in
    // hand, so a script that changes variable 254 first reaches the count of the new weapon.
    const int32_t ammoType = RoundToInt32(Data.WeaponTable[World.CurrentWeapon].AmmoType);
    return World.AmmoCounts[ammoType];
}

// The bound value of a system variable; false for a number that is not bound.
bool ReadSystemVariable(const TriggerRun& run, int32_t n, Variant& out) {
    // Each value keeps the kind of its field, because ScriptText formats by kind: a single is
    // written by its float text, and a boolean that is true as -1.
    switch (n) {
        case 250:
            out = Variant::Integer(World.Points);
            return true;
        case 251:
            out = Variant::Integer(Shell.Game.ExperienceLevel);
            return true;
        case 252:
            out = Variant::Single(World.HitPoints);
            return true;
        case 253:
            out = Variant::Single(World.MaxHitPoints);
            return true;
        case 254:
            out = Variant::Integer(World.CurrentWeapon);
            return true;
        case 255:
            out = Variant::Integer(Data.CurrentArmour);
            return true;
        case 257:
            out = Variant::Integer(Shell.Game.TrainingMode);
            return true;
        case 258:
            out = Variant::Single(World.StepSize);
            return true;
        case 259:
            out = Variant::Single(World.DirectionFacing);
            return true;
        case 260:
            out = Variant::Integer(AmmoOfCurrentWeapon());
            return true;
        case 261:
            out = Variant::Integer(Shell.Game.CurrentLevel);
            return true;
        case 262:
            out = Variant::Integer(run.TriggeringMonster);
            return true;
        case 263:
            out = Variant::Integer(run.TriggeringObject);
            return true;
        case 264:
            out = Variant::Single(World.PlayerX);
            return true;
        case 265:
            out = Variant::Single(World.PlayerY);
            return true;
        case 266:
            out = Variant::Integer(Def.MaxExperienceLevel);
            return true;
        case 267:
            out = Variant::Boolean(World.ScopeOn);
            return true;
        case 268:
            out = Variant::Integer(Audio.SongOn);
            return true;
        case 269:
            out = Variant::Boolean(Shell.Game.GamePlayOn);
            return true;
        case 270:
            out = Variant::Integer(Data.NoHighScore);
            return true;
        case 271:
            out = Variant::Single(run.TriggeringX);
            return true;
        case 272:
            out = Variant::Single(run.TriggeringY);
            return true;
        case 273:
            out = Variant::Single(Triggers.Result);
            return true;
        case 274:
            out = Variant::Single(World.PlayerZ);
            return true;
        case 275:
            out = Variant::Boolean(Def.VehicleMode);
            return true;
        case 276:
            out = Variant::Integer(Data.MonsterCount);
            return true;
        case 277:
            out = Variant::Integer(Data.ObjectCount);
            return true;
        case 278:
            out = Variant::Integer(Shell.Turn.OrientationFlag);
            return true;
        case 279:
            out = Variant::Single(Shell.Turn.Orientation);
            return true;
        case 280:
            out = Variant::Single(World.GroundHeight);
            return true;
        case 281:
            out = Variant::Integer(World.ObjectLocatorOn);
            return true;
        default:
            return false;
    }
}

// Stores a converted value into a writable system variable with its follow-up; false for
// a number that is not writable. Throws where the conversion fails.
bool WriteSystemVariable(TriggerRun& run, int32_t n, const Variant& v) {
    // In these cases the conversion runs before the assignment, so a value that cannot be
    // converted leaves the old one in place.
    switch (n) {
        case 250:
            World.Points = ScriptInt32(v);
            return true;
        case 251:
            Shell.Game.ExperienceLevel = ScriptInt32(v);
            return true;
        case 252:
            World.HitPoints = ScriptSingle(v);
            return true;
        case 253:
            World.MaxHitPoints = ScriptSingle(v);
            return true;
        case 254:
            World.CurrentWeapon = ScriptInt32(v);
            return true;
        case 255:
            Data.CurrentArmour = ScriptInt32(v);
            return true;
        case 257:
            Shell.Game.TrainingMode = ScriptInt32(v);
            return true;
        case 258:
            World.StepSize = ScriptSingle(v);
            // The target speed is derived from the step size and has to be set with it, or the
            // vehicle would keep aiming for the speed of the old step.
            World.VehicleTargetSpeed = VehicleSpeedForStep(World.StepSize);
            return true;
        case 259:
            World.DirectionFacing = ScriptSingle(v);
            return true;
        case 260: {
            // Converted before the slot is looked up, so a bad value fails without touching the
            // ammunition counts.
            const int32_t count = ScriptInt32(v);
            AmmoOfCurrentWeapon() = count;
            return true;
        }
        case 261:
            Shell.Game.CurrentLevel = ScriptInt32(v);
            return true;
        case 262: {
            const int32_t monster = ScriptInt32(v);
            // The run takes on the new monster before its row is looked up, so these three fields
            // change even when the lookup fails. Monster 7 gives sound source -7, since the sign
            // tells monsters from objects.
            run.TriggeringMonster = monster;
            run.TriggeringSoundSource = -monster;
            run.SourceKind = kSourceMonster;
            // A row outside the table leaves the position as it was.
            TriggerStep(run, [&] {
                // The inner step handles its own error, so a bad row is reported here and the
                // store still counts as done.
                const MonsterRecord& m = MonsterRow(monster);
                run.TriggeringX = m.PositionX;
                run.TriggeringY = m.PositionY;
            });
            return true;
        }
        case 263: {
            const int32_t object = ScriptInt32(v);
            run.TriggeringObject = object;
            // Object rows keep their plus sign: object 7 gives sound source 7.
            run.TriggeringSoundSource = object;
            // A number above the count skips the lookup without an error report; position and
            // source kind then stay those of the earlier source.
            if (object <= Data.ObjectCount) {
                TriggerStep(run, [&] {
                    const ObjectRecord& o = ObjectRow(object);
                    run.TriggeringX = o.PositionX;
                    run.TriggeringY = o.PositionY;
                    // Set last, so the source kind turns to object only after the row was found,
                    // unlike the monster case above.
                    run.SourceKind = kSourceObject;
                });
            }
            return true;
        }
        case 264:
            World.PlayerX = ScriptSingle(v);
            return true;
        case 265:
            World.PlayerY = ScriptSingle(v);
            return true;
        case 266:
            Def.MaxExperienceLevel = ScriptInt32(v);
            return true;
        case 267:
            World.ScopeOn = ScriptBoolean(v);
            return true;
        case 268:
            Audio.SongOn = ScriptInt32(v);
            // Any value but -1 stops the song, as the game loop reads SongOn.
            if (Audio.SongOn != -1) DeleteSound(Audio.SongHandle);
            return true;
        case 269:
            Shell.Game.GamePlayOn = ScriptBoolean(v);
            return true;
        case 270:
            Data.NoHighScore = ScriptInt32(v);
            return true;
        case 271:
            run.TriggeringX = ScriptSingle(v);
            return true;
        case 272:
            run.TriggeringY = ScriptSingle(v);
            return true;
        case 273:
            Triggers.Result = ScriptSingle(v);
            return true;
        case 274:
            World.PlayerZ = ScriptSingle(v);
            return true;
        case 275:
            Def.VehicleMode = ScriptBoolean(v);
            return true;
        case 278:
            Shell.Turn.OrientationFlag = ScriptInt32(v);
            // The listener's facing now differs, so the next game step orients it anew.
            Shell.Turn.LastListenerFacing += 0.5f;
            return true;
        case 279:
            Shell.Turn.Orientation = ScriptSingle(v);
            // Changing the orientation needs the same nudge as changing its flag.
            Shell.Turn.LastListenerFacing += 0.5f;
            return true;
        case 280:
            World.GroundHeight = ScriptSingle(v);
            return true;
        case 281:
            World.ObjectLocatorOn = ScriptInt32(v);
            return true;
        default:
            return false;
    }
}

// A number that is no number (infinite, or not a number at all) never becomes a value that
// a script sees: storing or reading it is a failing step.
void CheckFinite(const Variant& v) {
    // Texts pass unchecked, as they may be stored in a script's own variable and are parsed only
    // when a number is wanted.
    if (v.IsNumber() && !std::isfinite(v.Number)) ThrowOverflow();
}

}  // namespace

bool IsUserVariable(int32_t n) {
    // The gap from 250 to 299 is wider than the bound range, so 282 to 299 are neither the
    // script's own nor bound.
    return (n >= 1 && n <= 249) || (n >= 300 && n <= 1000);
}

void GetScriptVariable(TriggerRun& run, int32_t n) {
    if (IsUserVariable(n)) {
        // Copied with its kind, so a text stays a text. The finite check was made when
        // SetScriptVariable stored the value.
        run.WorkValue = Triggers.ScriptVariables[n];
        return;
    }
    // Numbers such as 0, 290 or 1001 end here without an error.
    if (n < kFirstSystemVariable || n > kLastSystemVariable) return;
    TriggerStep(run, [&] {
        // Read into a local first, so that a value failing the finite check does not replace
        // WorkValue.
        Variant value;
        if (!ReadSystemVariable(run, n, value)) return;
        CheckFinite(value);
        run.WorkValue = std::move(value);
    });
}

void SetScriptVariable(TriggerRun& run, int32_t n) {
    if (IsUserVariable(n)) {
        TriggerStep(run, [&] {
            // Checked before the store, so the slot keeps its old value when the check fails.
            CheckFinite(run.WorkValue);
            Triggers.ScriptVariables[n] = run.WorkValue;
        });
        return;
    }
    if (n < kFirstSystemVariable || n > kLastSystemVariable) return;
    // These are the monster and object counts, which bound the table rows in use, so scripts can
    // read but not set them. The attempt is shown in developer mode and otherwise ignored.
    if (n == 276 || n == 277) {
        if (Settings.DeveloperMode) {
            std::string line;
            // The row is looked up only if the table contains it; otherwise the message appears
            // with an empty line text.
            if (Data.TriggerTable.Contains(run.Row)) line = Data.TriggerTable[run.Row].TriggerLine;
            AskMsgBox("Variable can not be changed. Line: " + line, 0, Settings.ProgramTitle);
        }
        return;
    }
    const Variant value = run.WorkValue;  // a follow-up must not see a changed WorkValue
    TriggerStep(run, [&] {
        CheckFinite(value);
        // The returned false is not needed: for 256, which is in range but not bound, nothing has
        // been stored.
        WriteSystemVariable(run, n, value);
    });
}

Variant OperandValue(TriggerRun& run, const Variant& field) {
    // Only a negative number is a reference: -262 reads the triggering monster's row number. Zero
    // and the text "-5" are literals, and a negative literal cannot be given directly.
    if (field.IsNumber() && field.Number < 0) {
        int32_t n = 0;
        // If the number is too large to round, WorkValue is returned as it stood before the call.
        if (!TriggerStep(run, [&] { n = RoundToInt32(-field.Number); })) return run.WorkValue;
        // This overwrites WorkValue, so a caller that still needs the old one must copy it first.
        // For an unbound number it stays, and the operand is then that earlier value.
        GetScriptVariable(run, n);
        return run.WorkValue;
    }
    return LiteralValue(field);
}

float VehicleSpeedForStep(float stepSize) {
    const float increment = Def.VehicleIncrement;
    // With steps from 10 to 30 by 10, a step size of 15 passes 10 and returns 20. A size of 35
    // passes 10, 20 and 30, the loop ends at 40, and 35 comes back unchanged.
    float s = Def.VehicleMin;
    // The sign of the increment picks the end test, so a negative increment counts down to
    // VehicleMax instead of running past it.
    while (increment >= 0 ? s <= Def.VehicleMax : s >= Def.VehicleMax) {
        if (stepSize <= s) return s;
        const float next = s + increment;
        // A zero increment, or one too small to move s, would never reach the end.
        if (next == s) break;
        s = next;
    }
    return stepSize;
}

}  // namespace vorrik
