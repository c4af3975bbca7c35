/*
 * Carries out the player's orientation and search keys. OrientationActivity picks one helper by
 * activity number; the helpers take the player's place and facing from World and the object and
 * map tables from Data, and the spoken ones answer through the announcement queue. LookAhead lends
 * the surroundings announcer cells the player does not stand in, so two guard objects put back the
 * shared state this disturbs. The locator, scope and marker helpers, by contrast, leave lasting
 * changes in World and Data.
 */
#include "engine/input/orientation_keys.h"

#include <array>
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
#include "engine/platform/platform.h"
#include "engine/world/compass.h"
#include "engine/world/geometry.h"
#include "engine/world/map_file.h"
#include "engine/world/navigation_cues.h"
#include "engine/world/object_rows.h"
#include "engine/world/surroundings.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr int kLookAheadCells = 9;

// What announcing the cue of a cell ahead changes but belongs to the player's own cell:
// the listening slots and a snap turn armed for the next opening.
struct ListeningSnapshot {
    // The initialisers copy the state when the object is created and the destructor writes it
    // back, also when an exception leaves the block. The object's scope is thus exactly the
    // stretch in which World may be disturbed.
    std::array<int32_t, 6> open = World.SlotOpenDirection;
    std::array<int32_t, 6> pan = World.SlotPan;
    bool armedLeft = World.TurnLeftAtOpening, armedRight = World.TurnRightAtOpening;
    bool snapLeft = World.SnapLeftRequest, snapRight = World.SnapRightRequest;
    ~ListeningSnapshot() {
        World.SlotOpenDirection = open;
        World.SlotPan = pan;
        World.TurnLeftAtOpening = armedLeft;
        World.TurnRightAtOpening = armedRight;
        World.SnapLeftRequest = snapLeft;
        World.SnapRightRequest = snapRight;
    }
};

// The player's cue setting, which the look-ahead borrows; put back however it ends.
struct DescriptiveOptionKept {
    int32_t value = Data.DescriptiveOption;
    ~DescriptiveOptionKept() { Data.DescriptiveOption = value; }
};

// The cue of the player's cell, then each change of cue along the facing with its
// distance, up to nine cells or the first wall.
void LookAhead() {
    const float facing = World.DirectionFacing;
    DescriptiveOptionKept kept;
    Data.DescriptiveOption = 1;
    World.LastNavigationCue = "";
    // Done before the snapshot is taken: this is the player's own cell, so what the announcement
    // sets may stay.
    AnnounceSurroundings(facing, World.PlayerX, World.PlayerY, true);

    // Copies, so that stepping ahead does not move the player.
    float x = World.PlayerX, y = World.PlayerY;
    int step = 1;
    bool wallMet = false;
    {
        ListeningSnapshot own;
        for (; step <= kLookAheadCells; ++step) {
            // Passes the step through the cue setting: step 1 gives 3 and step 9 gives 11, clear
            // of the player's own choices 0 to 2.
            Data.DescriptiveOption = step + 2;
            MovePolar(x, y, facing, 1);
            if (IsWall(x, y)) {
                wallMet = true;
                break;
            }
            AnnounceSurroundings(facing, x, y, true);
        }
    }

    // Only a slanting facing gets this closing distance: 45 % 90 is 45, while 90 % 90 is 0. The
    // loop breaks before raising step, so a wall met on the third step with a CellSize of 5 is
    // announced as 15.
    if (wallMet && RoundToInt32(facing) % 90 > 0) {
        QueueAnnounced(Def.DistanceWordSound);
        SayAnnounced(step * Def.CellSize);
        QueueAnnounced(Def.DistanceUnitSound);
        QueueAnnounced(Def.LookAheadEndSound1);
        QueueAnnounced(Def.LookAheadEndSound2);
    }
}

// Heard: nearer than the hearing range, and with a clear line unless the locator hears
// through walls.
bool IsHeard(int32_t i, float& distance) {
    const ObjectRecord& o = Data.ObjectTable[i];
    distance = FlatEdgeDistance(i);
    // Written as a negated comparison so that a distance that is not a number counts as unheard.
    if (!(distance < Def.HearingRange)) return false;
    if (Def.LocatorThroughWalls) return true;
    float bearing = BearingDegrees(o.PositionX - World.PlayerX, o.PositionY - World.PlayerY);
    // The line is followed only as far as the object's edge, so the object does not have to be
    // entered. A negative result means that the line is blocked.
    return LineOfSight(World.PlayerX, World.PlayerY, 0, 0, Def.SightStep, bearing, 0, distance,
                       false) >= 0;
}

void NameHeardObject(const std::string& name, float distance) {
    QueueAnnounced(name);
    if (!Def.LocatorSpeaksDistance) return;
    QueueAnnounced(Def.DistanceWordSound);
    // The fraction is dropped after scaling: 2.5 cells of size 5 make 12.5 and are spoken as 12.
    SayAnnounced(static_cast<int32_t>(Int(distance * Def.CellSize)));
    QueueAnnounced(Def.DistanceUnitSound);
}

// Names the nearest object first and then the others in table order, each with its distance if the
// locator speaks it. A beep answers when nothing was named.
void ListHeardObjects() {
    bool named = false;
    float d = 0;
    auto n = static_cast<int32_t>(FindNearestObject(World.PlayerX, World.PlayerY));
    if (n > 0) {
        const ObjectRecord& o = Data.ObjectTable[n];
        // For the nearest object a sound signature outweighs the not-detectable mark; in the loop
        // below that mark excludes an object whatever else it carries.
        bool detectable = (o.Attributes & ObjectAttr::kSoundSignature) != 0 ||
                          (o.Attributes & ObjectAttr::kNotDetectable) == 0;
        if (detectable && IsHeard(n, d) && !o.NameWave.empty()) {
            NameHeardObject(o.NameWave, d);
            named = true;
        }
    }
    constexpr int32_t kUnheard =
        ObjectAttr::kNotDetectable | ObjectAttr::kOnMonster | ObjectAttr::kInInventory;
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        // The nearest object has had its turn: it is neither named twice nor given a second chance
        // under the loop's rules.
        if (i == n) continue;
        const ObjectRecord& o = Data.ObjectTable[i];
        if (o.ObjectType <= 0 || (o.Attributes & kUnheard) != 0) continue;
        if (!IsHeard(i, d)) continue;
        NameHeardObject(o.NameWave, d);
        named = true;
    }
    if (!named) PlayMenuBeep();
}

void FaceLastSquareDirection() {
    // Set first, because the view, the cue and the wall indicators below are all worked out from
    // the new facing.
    World.DirectionFacing = World.SnapFacing;
    RefreshPlayerView(false);
    // With the cue setting at 0 the surroundings stay silent, but the wall sound below is still
    // queued.
    if (Data.DescriptiveOption > 0)
        AnnounceSurroundings(World.DirectionFacing, World.PlayerX, World.PlayerY, true);
    std::string word, sound;
    int32_t offset = 0;
    ComputeWallIndicators(World.DirectionFacing, word, offset, sound);
    QueueSound(sound, Def.AnnounceVolume, -1, offset);
}

void ObjectLocatorSwitch() {
    // Any value but 0 counts as on, so a script's 1 switches off like the engine's -1.
    World.ObjectLocatorOn = World.ObjectLocatorOn == 0 ? -1 : 0;
    if (World.ObjectLocatorOn == 0) {
        PlaySound(Def.LocatorOffSound, Def.AnnounceVolume, -1, 0, 0, 0);
        return;
    }
    PlaySound(Def.LocatorOnSound, Def.AnnounceVolume, -1, 0, 0, 0);
    // The locator starts afresh: without this, an object focused during an earlier use would still
    // count as in focus.
    World.FocusedObject = 0;
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) Data.ObjectTable[i].LocatorFocus = 0;
}

void ScopeSwitch() {
    World.ScopeOn = !World.ScopeOn;
    // Entry 1 is the sound for on, entry 2 the one for off.
    PlaySound(Def.TargetSounds[World.ScopeOn ? 1 : 2], 0, -1, 0, 0, 0);
}

void MarkLocation() {
    // Positions count from 0 and the map from 1, so a PlayerX of 4.7 lies in column 5.
    auto column = static_cast<long>(Int(World.PlayerX)) + 1;
    auto row = static_cast<long>(Int(World.PlayerY)) + 1;
    int32_t& cell = Data.LevelMap(column, row);
    // Tested before anything is changed, so that the map bits and the marker list stay in step: a
    // cell is listed once, and a full list takes no more.
    if ((cell & kMarkedBit) != 0 || Data.MarkerCount >= kMaxMarkers) {
        platform::Beep();
        return;
    }
    cell |= kMarkedBit;
    // Raised before it is used as an index, since the marker list starts at entry 1.
    Data.MarkerCount += 1;
    Data.MarkerX[Data.MarkerCount] = static_cast<int32_t>(column);
    Data.MarkerY[Data.MarkerCount] = static_cast<int32_t>(row);
    QueueAnnounced(Def.LocationMarkedSound);
}

}  // namespace

void OrientationActivity(int activity, KeyContext&) {
    switch (activity) {
        case kActivityLookAhead:
            LookAhead();
            break;
        case kActivityListHeardObjects:
            ListHeardObjects();
            break;
        case kActivityFaceLastSquareDirection:
            FaceLastSquareDirection();
            break;
        case kActivityObjectLocator:
            ObjectLocatorSwitch();
            break;
        case kActivityScopeSwitch:
            ScopeSwitch();
            break;
        case kActivityMarkLocation:
            MarkLocation();
            break;
        case kActivityWalkedCellsMap:
            WriteMapFile();
            break;
        default:
            break;
    }
}

}  // namespace vorrik
