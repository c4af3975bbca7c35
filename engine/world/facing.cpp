#include "engine/world/facing.h"

#include <string>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/world/compass.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

// The facing as a compass bearing (0 north, 90 east, clockwise) of three digits, each
// digit a number sound; zeros have a sound of their own.
void QueueBearing() {
    World.ScratchValue = 0;
    int32_t bearing = RoundToInt32(90 - World.DirectionFacing + 360.0) % 360;
    if (bearing < 0) bearing += 360;
    std::string digits = "000" + std::to_string(bearing);
    digits = digits.substr(digits.size() - 3);
    for (char c : digits) {
        std::string name = c == '0' ? std::string("wzero") : Def.NumberSoundFolder + c;
        QueueSound(name + ".wav", Def.AnnounceVolume, -1, 0);
    }
}

}  // namespace

void AnnounceFacing(bool queued) {
    if (Data.UseDegrees != 0) {
        QueueBearing();
        return;
    }
    std::string word, sound;
    int32_t pan = 0;
    ComputeWallIndicators(World.DirectionFacing, word, pan, sound);
    if (queued) {
        QueueSound(sound, Def.AnnounceVolume, -1, pan);
    } else {
        World.ScratchValue =
            PlaySound(sound, Def.AnnounceVolume, -1, pan, 0, PlayRestart | PlayCategory1);
    }
    // Speech has no pan, so a spoken compass word gets the panned cue beside it.
    if (pan != 0 && Audio.WordListActive) {
        PlaySound(Def.FacingOffsetSound, 0, -1, pan, 0, 0);
    }
}

}  // namespace vorrik
