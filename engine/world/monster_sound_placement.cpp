#include "engine/world/monster_sound_placement.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/base/error_policy.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell_state.h"
#include "engine/world/compass.h"
#include "engine/world/geometry.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

using platform::Control;

constexpr int32_t kBehindCueFlags = Play3D | PlayLoop;
constexpr int32_t kHitCueFlags = PlayNoOverlap;
constexpr int32_t kHitWaveFlags = Play3D | PlayCategory1 | PlayRestart;
constexpr int32_t kAlertFlags = Play3D | PlayCategory1;
constexpr int32_t kSilent = -10000;
// How long after a hit a monster without a hit sound is heard at full volume.
constexpr float kHitWindow = 1.5f;
constexpr int kMarkerSize = 400;

// What one pass gathers across the monsters: the markers used and the nearest monster.
struct PassState {
    int lastMarker = -1;
    int32_t nearest = 0;
    float nearestDistance = 100;
};

void PlaceNextSoundAt(const MonsterRecord& r) {
    Audio.SoundX = r.PositionX;
    Audio.SoundY = r.PositionY;
    Audio.SoundZ = r.PositionZ;
}

// Heard behind the player once the bearing to it is more than 90 degrees off the facing.
bool IsBehindPlayer(float x, float y) {
    float rel = AngleDifference(World.DirectionFacing,
                                BearingDegrees(x - World.PlayerX, y - World.PlayerY));
    return std::fabs(rel) > 90 && Audio.SurroundSoundOption != 1;
}

// Puts the next of the four monster markers of the sighted display on the monster, the
// picture turned so that the facing points up.
void ShowMarker(const MonsterRecord& r, PassState& pass) {
    if (!Shell.Startup.DisplayOption || pass.lastMarker >= platform::kMonsterShapes - 1) return;
    float x = r.PositionX, y = r.PositionY;
    if (!(x >= World.DisplayMinX && x < World.DisplayMaxX && y >= World.DisplayMinY &&
          y < World.DisplayMaxY)) {
        return;
    }
    int k = ++pass.lastMarker;
    int32_t sx = RoundToInt32((static_cast<double>(x) - World.DisplayMinX) * 2500);
    int32_t sy = RoundToInt32((static_cast<double>(y) - World.DisplayMinY) * 2500);
    TurnWithCompass(sx, sy, 7500, 5000);
    platform::ControlState& marker = platform::Plat().window->Ctl(Control::SHPMonster, k);
    marker.top = 6300 - sy;
    marker.left = sx + 700;
    marker.width = marker.height = kMarkerSize;
    marker.visible = true;
}

// The hit cue and the monster's own hit sound in the pass of a hit, and the loop at full
// volume for the moments after it.
void PlayHitSounds(MonsterRecord& r) {
    const float now = Shell.Time.GameClock;
    if (now == r.HitTime && r.HitPoints > 0 && !(r.Attributes & MonsterAttr::kActsAsAlly))
        IgnoreErrors([&] { PlaySound(Def.MonsterHitSound, 0, -1, 0, 0, kHitCueFlags); });
    // A monster that died of the hit is heard through its death sound instead.
    bool diedLoud = r.HitPoints <= 0 && !r.DeathWave.empty();
    if (now == r.HitTime && !r.HitWave.empty() && !diedLoud) {
        IgnoreErrors([&] {
            PlaceNextSoundAt(r);
            int32_t volume = IsClearLineToPlayer(r.PositionX, r.PositionY) ? 0 : Def.MonsterVolume;
            PlaySound(r.HitWave, volume, -1, 0, 0, kHitWaveFlags);
        });
        if (r.SoundBuffer1 < kUnplacedSound)
            IgnoreErrors([&] { SetVolume(r.SoundBuffer1, kSilent); });
    }
    // The window belongs to a pending hit only: a monster never hit has HitTime 0, which
    // must not lift its loop over the walls in a level's first moments.
    if (r.HitTime > 0 && r.HitTime + kHitWindow > now) {
        if (r.HitWave.empty() && r.SoundBuffer1 < kUnplacedSound)
            IgnoreErrors([&] { SetVolume(r.SoundBuffer1, 0); });
    } else if (r.HitTime > 0) {
        r.HitTime = 0;
    }
}

void PlaceOneMonster(int32_t i, PassState& pass) {
    MonsterRecord& r = Data.MonsterTable[i];
    const bool hasLoop = r.SoundBuffer1 > 0 && r.SoundBuffer1 < kUnplacedSound;
    // An asleep or invisible monster's loop plays on, at full volume, where it was.
    if (r.Attributes & (MonsterAttr::kInvisible | MonsterAttr::kAsleep)) {
        if (hasLoop) IgnoreErrors([&] { SetVolume(r.SoundBuffer1, 0); });
        return;
    }
    if (Def.NearestMonsterAlert && r.HitPoints > 0) {
        float d = Distance3D(World.PlayerX, World.PlayerY, r.PositionX, r.PositionY, 0, 0) - r.Size;
        if (d < Def.MonsterAlertDistance && d < pass.nearestDistance) {
            pass.nearest = i;
            pass.nearestDistance = d;
        }
    }
    if (r.SoundBuffer1 <= 0) return;

    const float x = r.PositionX, y = r.PositionY, z = r.PositionZ;
    bool occluded = false;
    IgnoreErrors([&] {
        float toPlayer = BearingDegrees(World.PlayerX - x, World.PlayerY - y);
        float d = Distance3D(World.PlayerX, World.PlayerY, x, y, 0, 0);
        occluded = LineOfSight(x, y, 0, 0, Def.SightStep, toPlayer, 0, d, false) != 0;
    });
    // A monster that stands still and is to be quiet then is not heard at all.
    const bool quiet = (r.MovementFlags & MonsterMove::kQuietWhenStopped) && !r.Moved;
    const bool behind = !quiet && IsBehindPlayer(x, y);

    if (r.SoundBuffer1 < kUnplacedSound)
        IgnoreErrors([&] { SetPosition(r.SoundBuffer1, x, y, z, 1); });
    if (behind && r.SoundBuffer2 == 0) {
        IgnoreErrors([&] {
            PlaceNextSoundAt(r);
            // Cues of different monsters start at different points of the loop.
            int32_t start = i % (6 * static_cast<int32_t>(Int(Rnd() * 2000 + 1)));
            r.SoundBuffer2 = PlaySound(Def.MonsterBehindSound, 0, -1, 0, start, kBehindCueFlags);
        });
    } else if (behind) {
        IgnoreErrors([&] { SetPosition(r.SoundBuffer2, x, y, z, 1); });
    }

    if (hasLoop) {
        const int32_t loud = occluded ? Def.MonsterVolume : 0;
        IgnoreErrors([&] { SetVolume(r.SoundBuffer1, quiet ? kSilent : loud); });
        if (r.SoundBuffer2 > 0) IgnoreErrors([&] { SetVolume(r.SoundBuffer2, loud); });
        if (!occluded) IgnoreErrors([&] { ShowMarker(r, pass); });
    }
    PlayHitSounds(r);
    if (r.SoundBuffer2 > 0 && !behind) IgnoreErrors([&] { DeleteSound(r.SoundBuffer2); });
}

// The alert cue for the nearest monster within range, ahead or behind.
void PlayNearestAlert(int32_t nearest) {
    const MonsterRecord& r = Data.MonsterTable[nearest];
    PlaceNextSoundAt(r);
    const std::string& name =
        Def.MonsterAlertSounds[IsBehindPlayer(r.PositionX, r.PositionY) ? 2 : 1];
    PlaySound(name, 0, -1, 0, 0, kAlertFlags);
}

}  // namespace

void UpdateMonsterSoundPlacement() {
    if (Input.LevelBuildingMode && !Shell.Game.MonstersActive) return;
    PassState pass;
    for (int32_t i = 1; i <= Data.MonsterCount && Data.MonsterTable.Contains(i); ++i)
        IgnoreErrors([&] { PlaceOneMonster(i, pass); });
    if (pass.nearest > 0) IgnoreErrors([&] { PlayNearestAlert(pass.nearest); });
    // Every position of the pass takes effect here, together.
    IgnoreErrors([] { Commit3D(); });
    IgnoreErrors([&] {
        auto* w = platform::Plat().window;
        for (int k = pass.lastMarker + 1; k < platform::kMonsterShapes; ++k)
            w->Ctl(Control::SHPMonster, k).visible = false;
        if (Shell.Startup.DisplayOption) w->Refresh();
    });
}

}  // namespace vorrik
