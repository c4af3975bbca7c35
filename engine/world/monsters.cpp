#include "engine/world/monsters.h"

#include <cstdint>

#include "engine/audio/audio_state.h"
#include "engine/audio/monster_sounds.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"
#include "engine/world/deaths.h"
#include "engine/world/geometry.h"
#include "engine/world/object_rows.h"
#include "engine/world/score.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// A monster counted over the audible limit ends the detection pass.
enum class Detection { Next, EndPass };

MonsterRecord& Row(int32_t i) {
    return Data.MonsterTable[i];
}

float DistanceToPlayer(const MonsterRecord& r) {
    return Distance3D(World.PlayerX, World.PlayerY, r.PositionX, r.PositionY, World.PlayerZ,
                      r.PositionZ);
}

// The monster's trigger for an event it is marked for, unless the builder is at work.
bool EventArmed(int32_t i, int32_t bit) {
    return Has(Row(i).Attributes, bit) && Row(i).TriggerNumber > 0 && !Input.LevelBuildingMode;
}

// The next 3-D sound plays where the monster is, muffled when a wall stands between it
// and the player.
void PlaceNextSoundAtMonster(int32_t i) {
    const MonsterRecord& r = Row(i);
    Audio.SoundX = r.PositionX;
    Audio.SoundY = r.PositionY;
    Audio.SoundZ = r.PositionZ;
    World.LastSoundVolume = IsClearLineToPlayer(r.PositionX, r.PositionY) ? 0 : Def.MonsterVolume;
}

// A counted sounding monster over the limit shrinks the range and ends the pass.
bool OverLimit(int32_t& sounding) {
    ++sounding;
    if (sounding <= Def.AudibleMonsterLimit) return false;
    Shell.Turn.DetectionRange *= 0.8f;
    return true;
}

Detection NoticePlayer(int32_t i, int32_t& sounding) {
    const MonsterRecord& r = Row(i);
    if (DistanceToPlayer(r) - r.Size >= Shell.Turn.DetectionRange) return Detection::Next;
    // Heights do not count for the line between them.
    const float plane = Distance3D(World.PlayerX, World.PlayerY, r.PositionX, r.PositionY, 0, 0);
    const float bearing = BearingDegrees(World.PlayerX - r.PositionX, World.PlayerY - r.PositionY);
    if (LineOfSight(r.PositionX, r.PositionY, 0, 0, Def.SightStep, bearing, 0, plane, false) < 0)
        return Detection::Next;
    // A behind cue still playing from before would be left looping with no owner.
    SkipOnError([&] { DeleteSound(Row(i).SoundBuffer2); });
    Row(i).SoundBuffer2 = 0;
    Audio.SoundX = r.PositionX;
    Audio.SoundY = r.PositionY;
    Audio.SoundZ = r.PositionZ;
    const int32_t flags =
        Has(Row(i).Attributes, MonsterAttr::kSoundCone) ? Play3D | PlayCone : Play3D;
    if (OverLimit(sounding)) return Detection::EndPass;
    SkipOnError([&] {
        MonsterRecord& m = Row(i);
        if (Has(Row(i).Attributes, MonsterAttr::kTriggerWhenSoundDone) &&
            !Input.LevelBuildingMode) {
            m.SoundBuffer1 = PlaySound(m.SoundWave, 0, -1, 0, 0, flags | PlayCategory2);
        } else {
            // Monsters with the same sound are heard out of step.
            const int32_t start = static_cast<int32_t>(Int(Rnd() * 5000 + 1)) * (i % 6 + 1);
            m.SoundBuffer1 =
                PlaySound(m.SoundWave, 0, -1, 0, start, flags | PlayLoop | PlayCategory3);
        }
    });
    if (Row(i).SoundBuffer1 <= 0) Row(i).SoundBuffer1 = kUnplacedSound;
    Row(i).DeathTime = kNoDeathPending;
    Row(i).DeathSoundBuffer = 0;
    if (EventArmed(i, MonsterAttr::kTriggerwhenseen))
        SkipOnError([&] { RunMonsterEvent(i, MonsterAttr::kTriggerwhenseen); });
    return Detection::Next;
}

Detection DetectOne(int32_t i, int32_t& sounding) {
    if (Row(i).HitPoints <= 0 || Has(Row(i).Attributes, MonsterAttr::kAsleep))
        return Detection::Next;
    // A chain that loads another level ends the pass: the rows are that level's now.
    const LevelLoadWatch watch;
    SkipOnError([&] {
        const MonsterRecord& r = Row(i);
        if (EventArmed(i, MonsterAttr::kTriggerWhenNear) &&
            DistanceToPlayer(r) - r.Size < Def.NearValue)
            RunMonsterEvent(i, MonsterAttr::kTriggerWhenNear);
    });
    if (watch.LevelLoaded()) return Detection::EndPass;
    if (Row(i).SoundBuffer1 > 0) {
        if (OverLimit(sounding)) {
            // The monster falls back to not having noticed the player.
            SkipOnError([&] { StopMonsterSounds(i); });
            return Detection::EndPass;
        }
        // A sound played once has ended: its trigger runs, and the monster may notice
        // the player again at once, which starts the sound anew.
        if (!EventArmed(i, MonsterAttr::kTriggerWhenSoundDone) || IsPlaying(Row(i).SoundBuffer1))
            return Detection::Next;
        SkipOnError([&] { DeleteSound(Row(i).SoundBuffer1); });
        SkipOnError([&] { RunMonsterEvent(i, MonsterAttr::kTriggerWhenSoundDone); });
        if (watch.LevelLoaded()) return Detection::EndPass;
    }
    const Detection next = NoticePlayer(i, sounding);
    return watch.LevelLoaded() ? Detection::EndPass : next;
}

// What a fall in the monster's hit points since the last pass leads to.
void RegisterHit(int32_t i) {
    if (Row(i).HitPoints > 0) {
        // A hurt monster without a hit sound of its own is heard a little louder.
        SkipOnError([&] {
            const MonsterRecord& r = Row(i);
            if (r.HitWave.empty() && r.SoundBuffer1 > 0 && r.SoundBuffer1 < kUnplacedSound)
                SetVolume(r.SoundBuffer1, RoundToInt32(World.LastSoundVolume / 1.2));
        });
    } else {
        SkipOnError([&] { AddScoreByDifficulty(Row(i).Points); });
        // The chain takes charge of the body, its sounds and its removal, even while the
        // builder is at work and runs no chain.
        if (Has(Row(i).Attributes, MonsterAttr::kHandleDeathThruTrigger) &&
            Row(i).TriggerNumber > 0) {
            const LevelLoadWatch watch;
            SkipOnError([&] {
                Up.RunTrigger(Row(i).TriggerNumber, kSourceMonster, i,
                              MonsterAttr::kHandleDeathThruTrigger);
            });
            if (watch.LevelLoaded()) return;
            Row(i).DeathTime = kNoDeathPending;
            Row(i).HitTime = 0;
            if (Has(Row(i).Attributes, MonsterAttr::kTriggerOnceOnly))
                Row(i).Attributes &=
                    ~(MonsterAttr::kHandleDeathThruTrigger | MonsterAttr::kTriggerWhenDead);
            return;
        }
        if (Row(i).DeathTime == kNoDeathPending) {
            SkipOnError([&] {
                MonsterRecord& r = Row(i);
                if (r.SoundBuffer1 < kUnplacedSound) {
                    DeleteSound(r.SoundBuffer1);
                } else {
                    r.SoundBuffer1 = 0;
                }
                // The behind cue goes with the loop it follows.
                DeleteSound(r.SoundBuffer2);
            });
            SkipOnError([&] { PlaceNextSoundAtMonster(i); });
            SkipOnError([&] {
                Row(i).DeathSoundBuffer =
                    PlaySound(Row(i).DeathWave, World.LastSoundVolume, -1, 0, 0, Play3D);
            });
            SkipOnError([] { PlaySound(Def.MonsterDeathCue, 0, -1, 0, 0, PlayNoOverlap); });
            Row(i).DeathTime = Shell.Time.GameClock;
        }
    }
    // The sound placement hears the monster specially for a while after a hit.
    if (Row(i).HitTime + 1.5f < Shell.Time.GameClock) Row(i).HitTime = Shell.Time.GameClock;
}

void PassOne(int32_t i) {
    const float now = Shell.Time.GameClock;
    // The death and hit chains may load another level, whose row i is another monster.
    const LevelLoadWatch watch;
    // Out of hearing range, the monster stops sounding until it notices the player again.
    SkipOnError([&] {
        if (Row(i).SoundBuffer1 > 0 && DistanceToPlayer(Row(i)) > Shell.Turn.DetectionRange)
            StopMonsterSounds(i);
    });
    // A second after its death began the body goes and what it carried falls.
    if (Row(i).DeathTime + 1 < now) {
        SkipOnError([&] { MonsterKilled(i, true); });
        if (watch.LevelLoaded()) return;
        Row(i).DeathTime = kNoDeathPending;
    }
    if (Row(i).DeathSoundBuffer > 0 && !IsPlaying(Row(i).DeathSoundBuffer)) {
        Row(i).DeathSoundBuffer = 0;
        if (Def.MonsterRemainsOn != 0)
            SkipOnError(
                [&] { CreateObject(ObjectKind::kRemains, Row(i).PositionX, Row(i).PositionY); });
        SkipOnError([&] { StopMonsterSounds(i); });
        if (Def.MonsterGoneSoundOn != 0) {
            SkipOnError([&] { PlaceNextSoundAtMonster(i); });
            SkipOnError([] {
                World.ScratchValue = PlaySound(Def.MonsterGoneSound, World.LastSoundVolume, -1, 0,
                                               0, Play3D | PlayCategory1 | PlayRestart);
            });
        }
    }
    if (Row(i).HitPoints < Row(i).LastHitPoints) RegisterHit(i);
    if (watch.LevelLoaded()) return;
    Row(i).LastHitPoints = Row(i).HitPoints;
}

}  // namespace

void MonsterDetectionStep() {
    int32_t sounding = 0;
    const int32_t count = Data.MonsterCount;
    for (int32_t i = 1; i <= count && Data.MonsterTable.Contains(i); ++i) {
        Detection next = Detection::Next;
        SkipOnError([&] { next = DetectOne(i, sounding); });
        if (next == Detection::EndPass) break;
    }
    World.SoundingMonsters = sounding;
}

void DetectionRangeRecovery() {
    if (World.SoundingMonsters >= Def.AudibleMonsterLimit) return;
    Shell.Turn.DetectionRange *= 1.1f;
    if (Shell.Turn.DetectionRange > Def.DetectionBaseRange)
        Shell.Turn.DetectionRange = Def.DetectionBaseRange;
}

void MonsterPassStep() {
    const int32_t count = Data.MonsterCount;
    const LevelLoadWatch watch;
    for (int32_t i = 1; i <= count && Data.MonsterTable.Contains(i) && !watch.LevelLoaded(); ++i)
        SkipOnError([&] { PassOne(i); });
}

bool RunMonsterEvent(int32_t i, int32_t bit) {
    const LevelLoadWatch watch;
    Up.RunTrigger(Data.MonsterTable[i].TriggerNumber, kSourceMonster, i, bit);
    if (watch.LevelLoaded()) return false;
    // The chain may have changed the table; the row is looked up again.
    if (!Data.MonsterTable.Contains(i)) return true;
    MonsterRecord& after = Data.MonsterTable[i];
    if (Has(after.Attributes, MonsterAttr::kTriggerOnceOnly)) after.Attributes &= ~bit;
    return true;
}

}  // namespace vorrik
