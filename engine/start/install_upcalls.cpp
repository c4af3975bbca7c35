/*
 * Fills the table Up with functions of the higher layers, so that the shell and other lower code
 * can reach audio, triggers, scripts and level saving without including them. Most entries take an
 * existing function as it is; short lambdas adapt the rest or read shared state such as Def and
 * Triggers. Two local helpers answer when the sound next needs a pass and what to rebuild after a
 * sound reset. InstallUpcalls must run before the first call through an entry it sets.
 */
#include "engine/start/install_upcalls.h"

#include "engine/audio/audio_state.h"
#include "engine/audio/ogg_library.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/streams.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/key_dispatch.h"
#include "engine/platform/platform.h"
#include "engine/platform/speech_output.h"
#include "engine/script/builder_map_tools.h"
#include "engine/script/script_editing.h"
#include "engine/script/script_loader.h"
#include "engine/script/script_tables.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"
#include "engine/start/events.h"
#include "engine/start/level_save.h"
#include "engine/start/level_start_work.h"
#include "engine/start/main_window.h"
#include "engine/triggers/player_options.h"
#include "engine/triggers/run_trigger.h"
#include "engine/triggers/timer_dump.h"
#include "engine/triggers/trace.h"
#include "engine/triggers/trigger_lookup.h"
#include "engine/triggers/trigger_state.h"
#include "engine/triggers/weapon_hit_rules.h"
#include "engine/world/ambience.h"
#include "engine/world/listening.h"
#include "engine/world/random_placement.h"
#include "engine/world/surroundings.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

// Streams keep about a second of sound queued; a queued sound or speech waits for the one
// before it to end.
double SoundPassDue() {
    constexpr double kStreamPass = 0.05;
    auto* speech = platform::Plat().speech;
    // Waiting speech or queued sounds are tested first, so kWatchPass is the answer even when
    // streams also want feeding. Unequal read and write indexes mean the queue still holds
    // entries, and speech may be null on a platform without it.
    if ((speech && speech->Speaking()) || Audio.QueueWriteIndex != Audio.QueueReadIndex)
        return kWatchPass;
    // 1e9 stands for no pass in any foreseeable time: nothing is waiting and no stream is hungry.
    return StreamsNeedFeeding() ? kStreamPass : 1e9;
}

// The player's view and the open directions are worked out again before the ambience is updated.
// The level's own reset trigger comes last, after a short wait, and only when its number is above
// 0.
void RestoreAfterSoundReset() {
    RefreshPlayerView(true);
    FindOpenDirections(World.DirectionFacing, World.PlayerX, World.PlayerY);
    UpdateAmbientSounds(false);
    WaitSeconds(0.1, false);
    if (Data.ResetSoundTrigger > 0) RunTrigger(Data.ResetSoundTrigger, kSourcePlayer, 0, 0);
}

}  // namespace

void InstallUpcalls() {
    // Def.ErrorSound is read at each call, not at installation, so a definition loaded later still
    // takes effect.
    Up.PlayErrorSound = [] { PlaySound(Def.ErrorSound, 0, -1, 0, 0, 0); };
    Up.FeedSound = [] {
        PumpSoundQueue();
        UpdateOgg();
    };
    Up.SoundPassDue = SoundPassDue;
    Up.PumpEvents = PumpWindowEvents;
    Up.EnsureMainWindow = OpenMainWindow;
    Up.ShutdownForm1 = ShutdownForm1;
    Up.MainWindowClosed = MainWindowClosed;
    Up.BuilderWorkUnsaved = BuilderWorkUnsaved;
    Up.AfterSoundReset = RestoreAfterSoundReset;
    Up.SaveLevel = SaveLevel;
    Up.RunTrigger = RunTrigger;
    Up.KeyDown = Form_KeyDown;
    Up.FindTriggerByName = FindTriggerByName;
    Up.SaveUserOptions = SaveUserOptions;
    // Answers whether variable n is on, meaning not 0 after rounding; a value that is no number
    // counts as 0. Without toggle the variable is left untouched.
    Up.SwitchScriptVariable = [](int32_t n, bool toggle) {
        Variant& v = Triggers.ScriptVariables[n];
        int32_t value = v.IsNumber() ? RoundToInt32Clamped(v.Number) : 0;
        if (toggle) {
            // The bitwise complement swaps 0 and -1, the off and on values. Any other number stays
            // on: 5 becomes -6, which is still not 0.
            value = ~value;
            v = Variant::Integer(value);
        }
        return value != 0;
    };
    Up.SetResult = [](float value) { Triggers.Result = value; };
    Up.SetShotImpact = [](float x, float y, float z) {
        Triggers.RegionHitX = x;
        Triggers.RegionHitY = y;
        Triggers.RegionHitZ = z;
    };
    Up.BlastWallAhead = BlastWallAhead;
    Up.AddWallAhead = AddWallAhead;
    Up.SpeakCellCoordinates = SpeakCellCoordinates;
    Up.RunSetupModule = RunSetupModule;
    Up.TraceLevel = [] { return Triggers.DebugLevel; };
    Up.OpenTrace = OpenTrace;
    Up.CloseTrace = CloseTrace;
    Up.DumpEventTimers = DumpEventTimers;
    Up.TraceAttributeName = AttributeNameOfBit;
    Up.EditScriptFile = EditScriptFile;
    Up.ReloadScriptCommand = ReloadScriptCommand;
    Up.ApplyWeaponHitRule = ApplyWeaponHitRule;
    Up.FindWeaponHitRule = FindWeaponHitRule;
    Up.StopLevelPlay = StopLevelPlay;
    Up.DeleteSound = [](int32_t& handle) { DeleteSound(handle); };
    Up.PlaceStoredPoints = PlaceStoredPointsAtRandom;
    Up.PlaceObjects = PlaceObjectsAtRandom;
    Up.PlaceMonsters = PlaceMonstersAtRandom;
    Up.CarryInventory = CarryInventory;
    Up.KeepCarriedChains = KeepCarriedChains;
    Up.StartPlay = StartPlay;
}

}  // namespace vorrik
