#include "engine/world/scans.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_cues.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/base/angles.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/world/announcements.h"
#include "engine/world/geometry.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr int32_t kRegionFind = 1;
constexpr int32_t kMonsterFind = 2;
constexpr int32_t kObjectFind = 3;
// A ray marches half a cell at a time until it has gone this far or meets a wall.
constexpr float kRayStep = 0.5f;
constexpr float kRayReach = 10;
// Finds behind the player play their kind sound at half speed, so they sound lower.
constexpr int32_t kBehindFrequency = 11025;
constexpr int32_t kFrontFrequency = 22050;
constexpr double kRadiansToDegrees = 1.0 / kDegreesToRadians;

void Say(const std::string& name) {
    QueueSound(name, Def.AnnounceVolume, -1, 0);
}

void SayCells(float cells) {
    SayNumber(RoundSignificant(RoundToInt32(static_cast<double>(cells) * Def.CellSize),
                               Def.ScanDistanceDigits),
              Def.AnnounceVolume, -1, 0);
}

// Places the next 3-D sound one cell from the player toward (x, y) and plays the click
// there, lower when the point lies behind; answers the point's angle to the facing.
float PlayClickToward(const std::string& click, float x, float y) {
    float bearing = BearingDegrees(x - World.PlayerX, y - World.PlayerY);
    float rel = AngleDifference(World.DirectionFacing, bearing);
    float cosine = 0, sine = 0;
    AngleToUnitVector(bearing, cosine, sine);
    Audio.SoundX = World.PlayerX + cosine;
    Audio.SoundY = World.PlayerY + sine;
    Audio.SoundZ = World.PlayerZ;
    bool behind = std::fabs(rel) > 90 && Audio.SurroundSoundOption != 1;
    PlaySound(click, 0, behind ? kBehindFrequency : kFrontFrequency, 0, 0, Play3D);
    return rel;
}

// How far above or below the player the height z lies, when the game has a word for it.
void SayHeight(float z) {
    if (z > World.PlayerZ && !Def.TargetAboveSound.empty()) {
        Say(Def.TargetAboveSound);
        SayCells(z - World.PlayerZ);
    } else if (z < World.PlayerZ && !Def.TargetBelowSound.empty()) {
        Say(Def.TargetBelowSound);
        SayCells(World.PlayerZ - z);
    }
}

// Lets window events run; true when a key has been pressed since the scan began.
bool KeyStops() {
    DoEvents();
    return Shell.Keys.LastKey != 0;
}

// In AnnounceScanFind: a key stops the announcement and empties the queue.
bool KeyCutsAnnouncement() {
    if (!KeyStops()) return false;
    StopSoundQ();
    return true;
}

// Consecutive rays that meet one region give one find, at the nearest point met.
struct PendingRegion {
    float X = 0;  // 0: none pending
    float Y = 0;
    float Height = 0;
    std::string Name;
    float Distance = 0;

    void Announce() {
        if (X > 0) AnnounceScanFind(X, Y, Height, Name, Distance, kRegionFind, 0);
        *this = {};
    }
};

// One ray's march for regions: notes the regions met beyond the player's own and answers
// how far the ray reached. Answers -1 when a key stopped the scan.
float MarchRay(float angle, int32_t home, PendingRegion& pending) {
    float x = World.PlayerX, y = World.PlayerY;
    bool regionFound = false;
    float d = 0;
    do {
        d = Distance3D(World.PlayerX, World.PlayerY, x, y, 0, 0);
        if (!Def.ScanSounds[kRegionFind].empty() && !regionFound) {
            int32_t here = GetCell(x, y) & ~(kVisitedBit | kMarkedBit) & ~home;
            float height = 0;
            for (int32_t r = 1; r <= kRegionCount; ++r) {
                const RegionRecord& region = Data.RegionTable[r];
                if (region.RegionBit <= 0 || !(here & region.RegionBit) ||
                    region.RegionNameSound.empty())
                    continue;
                height += region.RegionHeight;
                if (pending.X > 0 && pending.Name != region.RegionNameSound) pending.Announce();
                if (pending.X <= 0 || d < pending.Distance)
                    pending = {x, y, height, region.RegionNameSound, d};
                regionFound = true;
            }
        }
        if (IsWall(x, y)) {
            if (!regionFound) pending.Announce();
            if (Shell.Keys.LastKey != 0) return -1;
            break;
        }
        MovePolar(x, y, angle, kRayStep);
    } while (d < kRayReach);
    return d;
}

// Whether a thing at (x, y) of the size, `distance` from the player without its size,
// lies in the ray's sector; a lone ray also widens by the thing's own angular radius.
bool InSector(float x, float y, float size, float distance, float angle, int rays, float spacing) {
    double halfWidth = spacing / 2.0;
    if (rays == 1 && distance > 0) halfWidth += std::atan(size / distance) * kRadiansToDegrees;
    float bearing = BearingDegrees(x - World.PlayerX, y - World.PlayerY);
    return std::fabs(AngleDifference(bearing, angle)) <= halfWidth;
}

// The monsters and objects of one ray. False when a key stopped the scan.
bool FindThingsOnRay(float angle, float reach, int rays, float spacing, PendingRegion& pending) {
    auto announce = [&](float x, float y, float z, const std::string& name, float distance,
                        int32_t kind, int32_t identity) {
        pending.Announce();
        if (Shell.Keys.LastKey != 0) return false;
        AnnounceScanFind(x, y, z, name, distance, kind, identity);
        return Shell.Keys.LastKey == 0;
    };
    if (!Def.ScanSounds[kMonsterFind].empty()) {
        for (int32_t m = 1; m <= Data.MonsterCount; ++m) {
            const MonsterRecord& r = Data.MonsterTable[m];
            if (r.SoundBuffer1 <= 0 || (r.Attributes & MonsterAttr::kInvisible)) continue;
            float d = Distance3D(World.PlayerX, World.PlayerY, r.PositionX, r.PositionY, 0, 0);
            if (!(d - r.Size < reach)) continue;
            if (KeyStops()) return false;
            if (!InSector(r.PositionX, r.PositionY, r.Size, d, angle, rays, spacing)) continue;
            if (!announce(r.PositionX, r.PositionY, r.PositionZ, r.NameWave, d - r.Size,
                          kMonsterFind, -m))
                return false;
        }
    }
    if (!Def.ScanSounds[kObjectFind].empty()) {
        constexpr int32_t hidden =
            ObjectAttr::kNotOnScan | ObjectAttr::kOnMonster | ObjectAttr::kInInventory;
        for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
            const ObjectRecord& o = Data.ObjectTable[i];
            if (o.ObjectType <= 0 || (o.Attributes & hidden)) continue;
            float d = Distance3D(World.PlayerX, World.PlayerY, o.PositionX, o.PositionY, 0, 0);
            if (!(d - o.Size < reach) || o.NameWave.empty()) continue;
            if (KeyStops()) return false;
            if (!InSector(o.PositionX, o.PositionY, o.Size, d, angle, rays, spacing)) continue;
            if (!announce(o.PositionX, o.PositionY, o.PositionZ, o.NameWave, d - o.Size,
                          kObjectFind, i))
                return false;
        }
    }
    return true;
}

// The regions of the player's own cell, told last: the click and "distance" with the name.
void AnnounceHomeRegions(int32_t home) {
    for (int32_t r = 1; r <= kRegionCount; ++r) {
        const RegionRecord& region = Data.RegionTable[r];
        if (region.RegionBit <= 0 || !(home & region.RegionBit) || region.RegionNameSound.empty())
            continue;
        if (KeyStops()) return;
        PlaySound(Def.ScanSounds[kRegionFind], 0, -1, 0, 0, 0);
        Say(Def.DistanceWordSound);
        Say(region.RegionNameSound);
    }
}

// The size a menu item's distance is measured without: its monster's or object's.
float ItemSize(int32_t number) {
    if (number < 0 && -number <= Data.MonsterCount) return Data.MonsterTable[-number].Size;
    if (number > 0 && number <= Data.ObjectCount) return Data.ObjectTable[number].Size;
    return 0;
}

void AnnounceMenuItem(int32_t item) {
    float x = Input.MenuItemX[item], y = Input.MenuItemY[item], z = Input.MenuItemZ[item];
    float rel = PlayClickToward(Def.ScanSounds[kRegionFind], x, y);
    if (!(std::fabs(rel) > 90 && Audio.SurroundSoundOption != 1))
        PlaySound(Def.ScanMenuFrontSound, 0, -1, 0, 0, 0);
    AnnounceDirection(x, y);
    float d =
        Distance3D(x, y, World.PlayerX, World.PlayerY, 0, 0) - ItemSize(Input.MenuItemNumber[item]);
    SayCells(d < 0 ? 0 : d);
    SayHeight(z);
}

// Space on an object item makes it the locator's one target: every other object is
// marked, and the locator passes over marked objects while it keeps to one target.
void TargetChosenItem() {
    int32_t item = Input.MenuCurrent;
    int32_t n = item >= 1 && item <= Input.MenuItemCount ? Input.MenuItemNumber[item] : 0;
    if (n <= 0 || n > Data.ObjectCount || Data.ObjectTable[n].ObjectType <= 0) {
        PlayMenuBeep();
        return;
    }
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) Data.ObjectTable[i].LocatorFocus = -1;
    Data.ObjectTable[n].LocatorFocus = 0;
}

}  // namespace

void AnnounceScanFind(float x, float y, float z, const std::string& name, float distance,
                      int32_t kind, int32_t identity) {
    if (Trim(name).empty() || kind < kRegionFind || kind > kObjectFind) return;
    const std::string& click = Def.ScanSounds[kind];
    if (click.empty()) return;
    if (Input.InMenu) {
        // A full menu drops the finds beyond its last item.
        if (Input.MenuItemCount >= kMaxMenuItems) return;
        int32_t i = ++Input.MenuItemCount;
        Input.MenuItemSound[i] = name;
        Input.MenuItemValue[i] = "";  // no hot key left over from an earlier menu
        Input.MenuItemX[i] = x;
        Input.MenuItemY[i] = y;
        Input.MenuItemZ[i] = z;
        Input.MenuItemNumber[i] = identity;
        return;
    }
    PlayClickToward(click, x, y);
    Say(name);
    if (KeyCutsAnnouncement()) return;
    SayCells(distance);
    if (KeyCutsAnnouncement()) return;
    Say(Def.DistanceUnitSound);
    if (KeyCutsAnnouncement()) return;
    SayHeight(z);
    FlushSoundQueue(true);
}

void ScanSweep(float startAngle, int rays, float spacing) {
    Input.MenuItemCount = 0;
    Shell.Keys.LastKey = 0;
    float angle = startAngle;
    int32_t home = GetCell(World.PlayerX, World.PlayerY);
    PendingRegion pending;
    for (int ray = 1; ray <= rays; ++ray) {
        if (KeyStops()) return;
        angle = NormalizeAngle(angle, -spacing);
        float reach = MarchRay(angle, home, pending);
        if (reach < 0) return;
        if (!FindThingsOnRay(angle, reach, rays, spacing, pending)) return;
    }
    pending.Announce();
    if (Shell.Keys.LastKey != 0) return;
    AnnounceHomeRegions(home);
}

void ScanMenu() {
    Input.InMenu = true;
    Input.MenuCurrent = 1;
    Input.MenuEndedBySpace = 0;
    int32_t last = 0;
    ScanSweep(NormalizeAngle(World.DirectionFacing, 90), 72, 5);
    if (Input.MenuItemCount == 0) {
        Input.InMenu = false;
        PlayMenuBeep();
        return;
    }
    Say(Input.MenuItemSound[1]);
    for (;;) {
        Input.MenuKeyPressed = false;
        DoEvents();
        if (!Input.InMenu) {
            if (Input.MenuEndedBySpace != 0) TargetChosenItem();
            PlaySound(Def.InventoryCloseSound, 0, -1, 0, 0, 0);
            return;
        }
        int32_t current = Input.MenuCurrent;
        if ((current != last || Input.MenuKeyPressed) && current >= 1 &&
            current <= Input.MenuItemCount)
            AnnounceMenuItem(current);
        last = current;
        PumpSoundQueue();
        // Asleep until a key or the next sound falls due.
        WaitPass(kIdlePass, LeaveEventsToCaller);
    }
}

}  // namespace vorrik
