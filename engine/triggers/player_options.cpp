/*
 * Carries the player's options between the engine's state and the options file by way of a
 * UserOptionValues record. BindOptions holds the one list of pairs, and its flag picks the
 * direction. Loading runs it both ways around the file read; saving runs it once and then writes.
 */
#include "engine/triggers/player_options.h"

#include <type_traits>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_queue.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/user_options.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

// Copies between the options file's values and the engine's state, in one direction or
// the other, so that both directions name every option once.
template <class Values>
void BindOptions(Values& v, bool toState) {
    // Each copy casts to the type of its destination, so the two sides of a pair may differ in
    // type.
    auto bind = [toState](auto& state, auto& value) {
        if (toState) {
            state = static_cast<std::remove_reference_t<decltype(state)>>(value);
        } else {
            value = static_cast<std::remove_reference_t<decltype(value)>>(state);
        }
    };
    bind(Data.DescriptiveOption, v.DescriptiveOption);
    bind(Def.AmbientOption, v.AmbientOption);
    bind(Audio.SongOn, v.SongOn);
    bind(Def.StepOption, v.StepOption);
    bind(Def.StepEchoOption, v.StepEchoOption);
    bind(Audio.WordListActive, v.WordListActive);
    bind(Input.JoystickOption, v.JoystickOption);
    bind(Audio.SongVolumeLevel, v.SongVolumeLevel);
    bind(Shell.Startup.DisplayOption, v.DisplayOption);
    bind(Data.NaturalTurn, v.NaturalTurn);
    bind(Data.AnnounceSpeed, v.AnnounceSpeed);
    bind(World.AutoRange, v.AutoRange);
    bind(Data.UseDegrees, v.UseDegrees);
    // Script variables count from 1 and the kept values from 0: variable 10 goes to slot 9.
    for (long i = 1; i <= 10; ++i) bind(Triggers.ScriptVariables[i], v.KeptVariables[i - 1]);
    bind(Audio.SpeechMode, v.SpeechMode);
    bind(Audio.SapiVoiceIndex, v.SapiVoiceIndex);
    bind(Audio.SapiRate, v.SapiRate);
    bind(Audio.SapiVolume, v.SapiVolume);
    bind(Audio.SurroundSoundOption, v.SurroundSoundOption);
    bind(Audio.SecondarySpeechMode, v.SecondarySpeechMode);
}

}  // namespace

bool LoadUserOptions() {
    if (!InstallUserOptionsFile()) return false;
    UserOptionValues v;
    // The record starts with the current state, so an option that the read leaves untouched comes
    // back unchanged in the second copy.
    BindOptions(v, false);
    ReadUserOptionsFile(v);
    BindOptions(v, true);
    return v.SecondarySpeechModeRead;
}

void SaveUserOptions() {
    UserOptionValues v;
    BindOptions(v, false);
    if (!WriteUserOptionsFile(v)) {
        // The reason is fetched before the log line is written, since logging does file work of
        // its own that could replace it.
        const std::string why = LastFileError();
        LogError("The options file " + UserOptionsPath() + " could not be written.");
        TellNotSaved("Options", UserOptionsPath(), why);
        return;
    }
    QueueSound(Def.CheatListWrittenSound, Def.AnnounceVolume, -1, 0);
}

}  // namespace vorrik
