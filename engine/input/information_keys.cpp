/*
 * Answers the player's information keys by speaking facts about the game in progress, such as
 * health, position, scope target or score. InformationActivity picks the answer by activity
 * number, and the helpers above it read World, Data, Def and Shell and announce sounds and numbers
 * piece by piece, so the order of their calls makes the spoken sentence. The code here changes no
 * game state itself apart from World.ScratchValue. Some questions that have no answer get the menu
 * beep, others silence.
 */
#include "engine/input/information_keys.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_cues.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_map.h"
#include "engine/input/activities.h"
#include "engine/input/report_helpers.h"
#include "engine/shell/shell_state.h"
#include "engine/world/announcements.h"
#include "engine/world/facing.h"
#include "engine/world/geometry.h"
#include "engine/world/navigation_cues.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr int32_t kDeviceType = 12;
constexpr int kWaferColours = 4;

// Cells are spoken from 1 while positions count from 0: an X of 3.7 lies in column 4.
int32_t PlayerColumn() {
    return static_cast<int32_t>(Int(World.PlayerX)) + 1;
}
int32_t PlayerRow() {
    return static_cast<int32_t>(Int(World.PlayerY)) + 1;
}

// The monster in the scope's aim; nullptr (after the menu beep) when none is, or when the
// recorded row is no longer in the table.
const MonsterRecord* ScopeTargetRow() {
    int32_t m = World.TargetMonster;
    // The distance must lie strictly between 0 and 100, and the row number is checked before the
    // lookup, because TargetMonster can outlast its record.
    if (World.TargetDistance > 0 && World.TargetDistance < 100 && m >= 1 &&
        m <= Data.MonsterCount && Data.MonsterTable.Contains(m))
        return &Data.MonsterTable[m];
    PlayMenuBeep();
    return nullptr;
}

// Speaks the distance in cells times CellSize, cut to a whole number, then the height difference
// if there is one to tell. The height is not scaled by CellSize.
void ScopeTargetDistance() {
    const MonsterRecord* m = ScopeTargetRow();
    if (!m) return;
    SayAnnounced(static_cast<int32_t>(Int(World.TargetDistance * Def.CellSize)));
    float d = m->PositionZ - World.PlayerZ;
    // The height is rounded before the test: a monster 3 higher gives the above sound and 3, while
    // one 0.4 lower rounds to 0 and gets the distance unit instead. An empty height sound also
    // leads to the unit.
    int32_t n = RoundToInt32(std::fabs(d));
    // The distance unit follows only a distance with no height after it.
    const std::string& heightSound = d > 0 ? Def.TargetAboveSound : Def.TargetBelowSound;
    if (n > 0 && d != 0 && !heightSound.empty()) {
        QueueAnnounced(heightSound);
        SayAnnounced(n);
        return;
    }
    QueueAnnounced(Def.DistanceUnitSound);
}

void ScopePower() {
    // The charge is kept in tenths of a percent, so 750 is spoken as 75.
    SayAnnounced(RoundToInt32(World.BatteryCharge / 10.0));
    QueueAnnounced(Def.PercentSound);
    QueueAnnounced(Def.ScopePowerSound);
    QueueAnnounced(World.ScopeOn ? Def.OnSound : Def.OffSound);
}

void VisitedCell() {
    // The visited mark is one bit among the cell's flags, so it is masked out before the test.
    bool visited = (GetCell(World.PlayerX, World.PlayerY) & kVisitedBit) != 0;
    World.ScratchValue = PlaySound(visited ? Def.YesSound : Def.NoSound, Def.AnnounceVolume, -1, 0,
                                   0, PlayCategory1 | PlayRestart);
}

void PositionDescription() {
    // Only cells with the room bit have a description; elsewhere the key just beeps.
    if ((GetCell(World.PlayerX, World.PlayerY) & kRoomBit) == 0) {
        PlayMenuBeep();
        return;
    }
    AnnouncePosition(PlayerColumn(), PlayerRow());
}

void Wafers() {
    QueueAnnounced("wdatawafs.wav");
    for (int i = 1; i <= kWaferColours; ++i) {
        // The colour's name is part of the sound's file name, so a changed name in
        // ColourGroupNames needs a matching wave file.
        QueueAnnounced("w" + Data.ColourGroupNames[i] + ".wav");
        SayAnnounced(Data.CollectedItemCounts[i]);
    }
    // Every wafer still lying in the level or carried counts as not yet found.
    int32_t left = 0;
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        const ObjectRecord& o = Data.ObjectTable[i];
        // Value1 tells the states apart: devices with 0 or 1 are counted here, those with 2 or
        // more are left out.
        if (o.ObjectType == kDeviceType && o.Value1 <= 1) ++left;
    }
    QueueAnnounced("wdatawafsnf.wav");
    SayAnnounced(left);
}

void Score() {
    QueueAnnounced(Def.ScoreSound);
    SayAnnounced(World.Points);
    QueueAnnounced(Def.LevelSound);
    SayAnnounced(Shell.Game.CurrentLevel);
    // A silent sound holds the queue for its length between the level and the difficulty.
    QueueSound(Def.SilentGapSound, -10000, -1, 0);
    QueueAnnounced(Def.DifficultySound);
    SayAnnounced(Shell.Game.ExperienceLevel);
    // The level number completes the file name: level 2 plays the prefix followed by "2.wav".
    QueueAnnounced(Def.DifficultySoundPrefix + std::to_string(Shell.Game.ExperienceLevel) + ".wav");
}

// A coordinate from 0 with its first decimal: 3.47 is three point four, 3.0 just three.
void SayPreciseCoordinate(float v) {
    // No 1 is added here, unlike in PlayerColumn and PlayerRow: at X 3.47 this key says three
    // point four, the cell coordinates key says 4.
    SayAnnounced(static_cast<int32_t>(Int(v)));
    // Tenths in single precision, so that 2.3 gives 3 tenths and not 2.
    float tenths = v * 10.0f;
    // The remainder keeps only the last digit: 3.47 becomes 34.7, then 34, then 4.
    int32_t t = static_cast<int32_t>(static_cast<int64_t>(Int(tenths)) % 10);
    if (t > 0) {
        QueueAnnounced(Def.PointSound);
        SayAnnounced(t);
    }
}

}  // namespace

void InformationActivity(int activity, KeyContext&) {
    switch (activity) {
        case kActivityAmmunition:
            // When AmmunitionInHand answers false there is no count to give, and the key stays
            // silent.
            if (int32_t rounds = 0; AmmunitionInHand(rounds)) SayAnnounced(rounds);
            break;
        case kActivityCueSounds:
            PlaySound(Def.CueKeySound, 0, -1, 0, 0, PlayCategoryLow);
            PlaySound(Def.FacingOffsetSound, 0, -1, -10000, 0, 0);
            break;
        case kActivityFacing:
            AnnounceFacing(false);
            break;
        case kActivityHealth:
            // Health is spoken as a share of the maximum, not as raw hit points.
            SayAnnounced(RoundToInt32(World.HitPoints / World.MaxHitPoints * 100));
            QueueAnnounced(Def.PercentSound);
            break;
        case kActivityScopeTargetDistance:
            ScopeTargetDistance();
            break;
        case kActivityScopeTargetName:
            // Nothing is needed for a missing target, since ScopeTargetRow has already beeped.
            if (const MonsterRecord* m = ScopeTargetRow()) QueueAnnounced(m->NameWave);
            break;
        case kActivitySurroundings:
            AnnounceSurroundings(World.DirectionFacing, World.PlayerX, World.PlayerY, false);
            break;
        case kActivityScopePower:
            ScopePower();
            break;
        case kActivityVisitedCell:
            VisitedCell();
            break;
        case kActivityCellCoordinates:
            // Column first, then row; the two numbers carry no words to tell them apart, so the
            // order matters.
            SayAnnounced(PlayerColumn());
            SayAnnounced(PlayerRow());
            break;
        case kActivityPositionDescription:
            PositionDescription();
            break;
        case kActivityWafers:
            Wafers();
            break;
        case kActivityScore:
            Score();
            break;
        case kActivityPreciseCoordinates:
            SayPreciseCoordinate(World.PlayerX);
            SayPreciseCoordinate(World.PlayerY);
            QueueAnnounced(Def.LevelSound);
            SayAnnounced(Shell.Game.CurrentLevel);
            break;
        // Activity numbers not listed here do nothing.
        default:
            break;
    }
}

}  // namespace vorrik
