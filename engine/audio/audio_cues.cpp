#include "engine/audio/audio_cues.h"

#include <string>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/streams.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/world/world_state.h"

namespace vorrik {

void PlayDeathSound() {
    if (Data.DeathTrigger > 0) return;
    World.ScratchValue = PlaySound(Def.DeathSound, 0, -1, 0, 0, PlayCategoryLow);
    // No window event runs meanwhile; the streams are kept fed in case the sound is one.
    while (IsPlaying(World.ScratchValue)) WaitPass(kWatchPass, nullptr);
}

void PlayHurtSound() {
    World.ScratchValue = PlaySound(Def.HurtSound, 0, -1, 0, 0, PlayRestart);
}

void PlayMenuBeep() {
    PlaySound(Def.MenuBeepSound, 0, -1, 0, 0, 0);
}

void PlayStepEcho(int32_t side) {
    PlaySound(World.StepEchoSound, Def.StepEchoVolume, -1, side * 4000, 0, PlayCategory1);
}

void SetSongVolume(int32_t level) {
    if (Audio.SongHandle > 0) SetVolume(Audio.SongHandle, level * 300 - 3000);
}

void UpdateSong() {
    if (Audio.SongOn != -1) {
        DeleteSound(Audio.SongHandle);
        return;
    }
    if (Audio.SongHandle != 0 || Audio.SongVolumeLevel <= 0 || Def.SongCount <= 0) return;
    if (!Def.SongLoops && !(Rnd() < 0.02)) return;
    // Levels cycle through the songs. The name keeps its length: only the first digit of
    // the song number takes the place of the "*".
    std::string name = Def.SongName;
    int32_t song = (Shell.Game.CurrentLevel - 1) % Def.SongCount + 1;
    if (size_t star = name.find('*'); star != std::string::npos)
        name[star] = std::to_string(song)[0];
    // The song starts silent and is raised to its level at once, unless the game is paused.
    Audio.SongHandle = Def.SongLoops ? PlaySound(name, -10000, -1, 0, 0, PlayLoop)
                                     : PlaySound(name, -10000, -1, 0, 0, PlayNonStatic);
    if (!Shell.Game.Paused) SetSongVolume(Audio.SongVolumeLevel);
}

void RestartLoopSounds() {
    // The handles are only forgotten: the reset that calls this has released every sound.
    for (int32_t row = 1; row <= Data.ObjectCount; ++row) Data.ObjectTable[row].SoundBuffer = 0;
    Audio.QueueHandle = 0;
    WaitSeconds(0.2, false);
    for (int32_t& channel : Audio.SoundChannels) channel = 0;
    for (int32_t slot = 1; slot <= kAmbientSlots; ++slot)
        Data.AmbientBuffer[slot] = PlaySound(Data.AmbientSound[slot], 0, -1, 0, 0,
                                             PlayNewCopy | PlayCategory3 | PlayLoadOnly | PlayLoop);
    if (Shell.Game.Paused)
        Audio.PauseSoundHandle =
            PlaySound(Def.BackgroundSound, 0, -1, 0, 0, PlayCategory3 | PlayLoop);
}

}  // namespace vorrik
