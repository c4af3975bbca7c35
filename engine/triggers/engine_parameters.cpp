/*
 * Lets a script change engine settings by number while the game runs. SetCharacterRow first puts
 * the new value into the run's WorkValue, then reads the target number: above 10000 it addresses a
 * definition line, and from 1 to 38 it indexes the parameter table. A table entry converts and
 * stores the value, after which FollowUp brings running sounds, shots or the display into line
 * with it. StoreEngineParameter gives other callers the store alone, without those effects.
 */
#include "engine/triggers/engine_parameters.h"

#include <array>
#include <string>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/base/engine_error.h"
#include "engine/base/error_policy.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/definition_setter.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/triggers/script_value.h"
#include "engine/triggers/script_variables.h"
#include "engine/world/ambience.h"
#include "engine/world/listening.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr int32_t kDefinitionLineScale = 10000;

int32_t WeaponNumber(const Variant& v) {
    const int32_t w = ScriptInt32(v);
    // Checked before the number indexes the carried weapons, so only 0 to 30 reach the array.
    if (w < 0 || w > 30) throw EngineError(kErrSubscript, "Subscript out of range");
    return w;
}

// Store converts before it assigns, so a value the conversion refuses throws with the setting
// untouched.
struct EngineParameter {
    const char* Name;
    void (*Store)(const Variant& v);
};

using V = const Variant&;
// The position in this table is the number scripts use, so entries must not be reordered or
// inserted midway; the case labels in FollowUp depend on the same numbers. Entry 0 is a
// placeholder that makes numbering start at 1. A missing entry would still compile and leave a
// null Store at the end.
const std::array<EngineParameter, kEngineParameterCount + 1> kParameters{{
    {"", [](V) {}},
    {"Invisibility", [](V v) { Input.Invisibility = ScriptInt32(v); }},
    {"WalkThroughWalls", [](V v) { Input.WalkThroughWalls = ScriptInt32(v); }},
    {"EndlessAmmo", [](V v) { Input.EndlessAmmo = ScriptInt32(v); }},
    {"TotallyInvincible", [](V v) { Input.TotallyInvincible = ScriptInt32(v); }},
    {"WillNotBeTargeted", [](V v) { Input.WillNotBeTargeted = ScriptInt32(v); }},
    {"AllWeapons", [](V v) { World.AllWeapons = ScriptInt32(v); }},
    {"OpenAllLocks", [](V v) { Input.OpenAllLocks = ScriptInt32(v); }},
    {"FastWalker", [](V v) { Input.FastWalker = ScriptInt32(v); }},
    {"BlastWalls", [](V v) { Input.BlastWalls = ScriptInt32(v); }},
    {"UnlimitedBatteries", [](V v) { Input.UnlimitedBatteries = ScriptInt32(v); }},
    {"AddWeapon", [](V v) { World.WeaponCarried[WeaponNumber(v)] = -1; }},
    {"RemoveWeapon", [](V v) { World.WeaponCarried[WeaponNumber(v)] = 0; }},
    {"FStepSize", [](V v) { Def.FStepSize = ScriptSingle(v); }},
    {"BStepSize", [](V v) { Def.BStepSize = ScriptSingle(v); }},
    {"DetectDistance",
     [](V v) {
         // Converted once into a local, so a refused value leaves both ranges as they were instead
         // of changing one of them.
         const float d = ScriptSingle(v);
         // The ceiling and the range in force: monsters notice the player this far off.
         Def.DetectionBaseRange = d;
         Shell.Turn.DetectionRange = d;
     }},
    {"VehicleMin", [](V v) { Def.VehicleMin = ScriptSingle(v); }},
    {"VehicleMax", [](V v) { Def.VehicleMax = ScriptSingle(v); }},
    {"VehicleAcceleration", [](V v) { Def.VehicleAcceleration = ScriptSingle(v); }},
    {"VehicleIncrement", [](V v) { Def.VehicleIncrement = ScriptSingle(v); }},
    {"MonsterAlertDistance", [](V v) { Def.MonsterAlertDistance = ScriptSingle(v); }},
    {"StepEchoVolume", [](V v) { Def.StepEchoVolume = ScriptInt32(v); }},
    {"CellSize", [](V v) { Def.CellSize = ScriptInt32(v); }},
    {"PlayerVelocity", [](V v) { Def.PlayerVelocity = ScriptSingle(v); }},
    {"NonPlayerVelocity", [](V v) { Def.NonPlayerVelocity = ScriptSingle(v); }},
    {"DescriptiveOption", [](V v) { Data.DescriptiveOption = ScriptInt32(v); }},
    {"AmbientOption", [](V v) { Def.AmbientOption = ScriptInt32(v); }},
    {"StepOption", [](V v) { Def.StepOption = ScriptInt32(v); }},
    {"StepEchoOption", [](V v) { Def.StepEchoOption = ScriptInt32(v); }},
    {"JoystickOption", [](V v) { Input.JoystickOption = ScriptInt32(v); }},
    {"DisplayOption", [](V v) { Shell.Startup.DisplayOption = ScriptBoolean(v); }},
    {"NaturalTurn", [](V v) { Data.NaturalTurn = ScriptInt32(v); }},
    {"AnnounceSpeed", [](V v) { Data.AnnounceSpeed = ScriptInt32(v); }},
    {"AutoRange", [](V v) { World.AutoRange = ScriptInt32(v); }},
    {"UseDegrees", [](V v) { Data.UseDegrees = ScriptInt32(v); }},
    {"WeaponVelocity", [](V v) { Def.WeaponVelocity = ScriptSingle(v); }},
    {"NearValue", [](V v) { Def.NearValue = ScriptSingle(v); }},
    {"CruiseSpeed", [](V v) { Def.CruiseSpeed = ScriptSingle(v); }},
    {"SurroundSoundOption", [](V v) { Audio.SurroundSoundOption = ScriptInt32(v); }},
}};

// Expects the parameter to have been stored already: the ambient and display cases read the
// setting itself, not the value passed in.
void FollowUp(int32_t p, const Variant& value) {
    switch (p) {
        case 5:  // WillNotBeTargeted off: no shot stays in flight
            // Only a value that is not text and equals 0 clears the shots. Setting a projectile's
            // X to 0 is what marks it as gone.
            if (CompareScriptValues(value, Variant(0.0)) == 0 && !value.IsText())
                for (long s = 1; s <= World.ProjectileX.UpperBound(); ++s) World.ProjectileX[s] = 0;
            break;
        case 26:  // AmbientOption: the loops follow at once
            // Here -1 means on; any other number, 1 included, stops the loops.
            if (Def.AmbientOption != -1) {
                for (int32_t k = 1; k <= static_cast<int32_t>(kAmbientSlots); ++k) {
                    if (!World.AmbientPlaying[k]) continue;
                    // A buffer that fails to stop is ignored, so its flag is still cleared and the
                    // remaining slots are still handled.
                    IgnoreErrors([&] { StopPlay(Data.AmbientBuffer[k]); });
                    World.AmbientPlaying[k] = false;
                }
            } else {
                FindOpenDirections(World.DirectionFacing, World.PlayerX, World.PlayerY);
                UpdateAmbientSounds(false);
            }
            break;
        case 30:  // DisplayOption: the map or the title shows at once
            // Uses the stored boolean, so the display follows the converted value even when the
            // script gave a number or a text.
            if (Shell.Startup.DisplayOption)
                ShowMapDisplay();
            else
                ShowTitleDisplay();
            break;
        default:
            break;
    }
}

}  // namespace

const char* EngineParameterName(int32_t p) {
    // Numbers outside the table, the placeholder 0 included, give an empty name and never index
    // the array.
    return p >= 1 && p <= kEngineParameterCount ? kParameters[p].Name : "";
}

void StoreEngineParameter(int32_t p, const Variant& value) {
    // A number outside 1 to 38 is ignored without an error; errors come only from the conversion.
    if (p >= 1 && p <= kEngineParameterCount) kParameters[p].Store(value);
}

void SetCharacterRow(TriggerRun& run, TriggerRecord& row) {
    TriggerStep(run, [&] {
        // The third value tells where the new value comes from: 0 takes the first value, -1 takes
        // the row's first text, and any other number names a script variable, which
        // GetScriptVariable reads into WorkValue.
        const double from = ScriptNumber(row.TriggerValue3);
        if (from == 0)
            run.WorkValue = row.TriggerValue1;
        else if (from == -1)
            run.WorkValue = Variant(row.TriggerText1);
        else
            GetScriptVariable(run, ScriptInt32(row.TriggerValue3));
    });
    double p = 0;
    // Without a readable target number there is nothing to set, so the row ends here.
    if (!TriggerStep(run, [&] { p = ScriptNumber(row.TriggerValue2); })) return;
    // Strictly above the scale: exactly 10000 falls through to the parameter range below and is
    // ignored there.
    if (p > kDefinitionLineScale) {
        TriggerStep(run, [&] {
            // The part number comes from the row's second text. If that cannot be converted, the
            // step fails before the definition is touched.
            const int32_t part = ScriptInt16(Variant(row.TriggerText2));
            const float line = static_cast<float>(p / kDefinitionLineScale);
            // Text is handed on as text and everything else as a number, so the setter sees the
            // kind of value the script supplied.
            const ScriptSetting value = run.WorkValue.IsText()
                                            ? ScriptSetting(run.WorkValue.Text)
                                            : ScriptSetting(ScriptNumber(run.WorkValue));
            SetDefinitionValue(line, value, part);
        });
        return;
    }
    // Fractions such as 5.5 are ignored, not rounded to a neighbouring parameter. The range tests
    // come first so that a huge number is never cast to an integer.
    if (p < 1 || p > kEngineParameterCount || p != static_cast<int32_t>(p)) return;
    const int32_t parameter = static_cast<int32_t>(p);
    TriggerStep(run, [&] { StoreEngineParameter(parameter, run.WorkValue); });
    // A step of its own, run whether or not the store succeeded. After a refused value the ambient
    // and display cases simply reapply the setting still in force.
    TriggerStep(run, [&] { FollowUp(parameter, run.WorkValue); });
}

}  // namespace vorrik
