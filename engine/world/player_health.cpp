#include "engine/world/player_health.h"

#include <cstdint>

#include "engine/audio/audio_cues.h"
#include "engine/audio/sound_play.h"
#include "engine/data/definition.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"
#include "engine/world/deaths.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// How often and how loud the heart beats in a band of health (percent of full): a beat
// on every divisor-th check.
struct HeartbeatBand {
    int32_t divisor;
    int32_t volume;
};

HeartbeatBand BandFor(double health) {
    if (health >= 0 && health <= 15) return {2, -500};
    if (health > 15 && health <= 25) return {3, -750};
    if (health > 25 && health <= 35) return {4, -1000};
    return {5, -1500};
}

}  // namespace

void PlayerDeathTest() {
    // The player dies in the step where the hit points fall from above 0 to 0 or below.
    if (World.HitPoints <= 0 && World.PreviousHitPoints > 0) {
        // The size of the fatal blow, for the level's script.
        SkipOnError([] { Up.SetResult(World.PreviousHitPoints - World.HitPoints); });
        if (!Shell.Game.GameOver) {
            SkipOnError([] { PlayDeathSound(); });
            SkipOnError([] { PlayerDied(); });
        }
    }
    World.PreviousHitPoints = World.HitPoints;
}

bool HeartbeatOn() {
    return Def.HeartbeatOn != 0;
}

void HeartbeatStep() {
    // Without a full health there is no fraction of it to beat by.
    if (World.MaxHitPoints == 0) return;
    const double health = static_cast<double>(World.HitPoints) * 100 / World.MaxHitPoints;
    if (health > 50) return;
    ++World.HeartbeatChecks;
    const HeartbeatBand band = BandFor(health);
    if (World.HeartbeatChecks % band.divisor == 0)
        SkipOnError([&] {
            PlaySound(Def.HeartbeatSound, band.volume, -1, 0, 0, PlayRestart | PlayCategory1);
        });
}

}  // namespace vorrik
