#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/table.h"

namespace vorrik {

// The obstruction index (obstruction_index.h): the rows of one kind (monsters or objects)
// by the cell that holds them; rows wider than a cell, placed outside the grid or nowhere,
// are kept aside and looked at every time.
struct ObstructionBuckets {
    std::vector<std::vector<int32_t>> Cells;
    std::vector<int32_t> Aside;
    std::vector<long> CellOf;  // by row; -1 aside
    float LargestKept = 0;     // the largest size no wider than a cell
};
struct ObstructionIndexState {
    // In force inside an ObstructionIndexScope only; built again at its next use while
    // stale.
    bool Active = false;
    bool Stale = true;
    long Columns = 0;  // cells 0..Columns-1 across, 0..Rows-1 up, as the level map's
    long Rows = 0;
    ObstructionBuckets Monsters;
    ObstructionBuckets Objects;
};

// World simulation and navigation.
struct WorldState {
    // The player, in cells (x east, y north, z up) and degrees (0 east, counter-clockwise).
    float PlayerX = 0;
    float PlayerY = 0;
    float PlayerZ = 0;
    float DirectionFacing = 0;

    // What stopped the last obstruction test: 1 wall, 2 monster (its row), 3 object
    // (minus its row). Nothing resets them between tests.
    int32_t BlockerKind = 0;
    int32_t BlockerIndex = 0;
    // The path grid layer the player's own moves write: 0 the trail, 1..6 monster paths.
    int32_t PathLayer = 0;
    // The handle of the latest one-shot cue (bump, compass word ...).
    int32_t ScratchValue = 0;
    // The monster row whose position every movement pass appends to the clipboard; 0 none.
    int32_t TracedMonster = 0;
    // The footstep that the step echoes replay.
    std::string StepEchoSound;

    // Walking, set by the walk keys and served by the game step.
    float StepSize = 0;  // cells per step; negative walks backward
    bool Walking = false;
    bool SingleStepPending = false;
    float StepAngleOffset = 0;  // subtracted from the facing: -90 left, 90 right
    float StepInterval = 0;
    float LastStepTime = 0;
    bool StepKeyFresh = false;
    bool StoppedAtWall = false;
    float StepStartX = 0;  // the position when the game step began
    float StepStartY = 0;

    // The vehicle: the speed it accelerates toward and its looping engine sound.
    float VehicleTargetSpeed = 0;
    int32_t VehicleSoundHandle = 0;
    std::string VehicleSoundName;
    int32_t VehicleBaseFrequency = 0;

    // Turning, set by the turn keys and the joystick and served by the game step.
    bool TurningLeft = false;
    bool TurningRight = false;
    float TurnLeftTarget = -1;  // facing where a smooth turn ends; -1 none
    float TurnRightTarget = -1;
    bool SnapLeftRequest = false;
    bool SnapRightRequest = false;
    bool AboutFaceRequest = false;
    bool TurnLeftAtOpening = false;  // a snap turn armed for the next opening
    bool TurnRightAtOpening = false;
    float LastTurnTime = 0;
    int32_t TurnLeftSoundHandle = 0;
    int32_t TurnRightSoundHandle = 0;
    float SnapFacing = 0;  // where the last snap or smooth turn ended

    // The player's weapons: the one in hand, those carried (0..30), the rounds of each
    // ammunition type (0..20; negative: not counted), and the cheat that carries all.
    int32_t CurrentWeapon = 0;
    Table<int32_t, 0> WeaponCarried{30};  // -1 carried, 0 not
    Table<int32_t, 0> AmmoCounts{20};
    int32_t AllWeapons = 0;
    // Per weapon, the game time of its last shot; where a lobbed shot lands; the scope and
    // its battery; the aiming aid's automatic range.
    Table<float, 0> LastShotTime{30};
    float AimDistance = 0;
    bool ScopeOn = false;
    int32_t BatteryCharge = 0;
    int32_t AutoRange = 0;
    // Shots in flight: a slot whose x is 0 is free.
    Table<float> ProjectileX{20};
    Table<int32_t> ProjectileObject{20};  // the object a shot carries, 0 none
    Table<float> ProjectileY{20};
    Table<float> ProjectileZ{20};
    Table<float> ProjectileHeading{20};
    Table<float> ProjectilePitch{20};
    Table<float> ProjectileDue{20};        // game time of the shot's next move
    Table<float> ProjectileReach{20};      // the distance one move covers
    Table<float> ProjectileRangeLeft{20};  // what a flying shot may still cover
    Table<int32_t> ProjectileOwner{20};    // the monster that fired, 0 the player
    Table<int32_t> ProjectileWeapon{20};   // the weapon that fired the shot
    // The weapon of the shot the projectile pass is moving; 0 outside that pass.
    int32_t ShotWeapon = 0;
    // A blast reached the player, a monster or an object (the blast sound tells).
    bool BlastHitSomething = false;
    // The volume of the latest 3-D sound placed by the line to the player (an impact, a
    // blast, a monster's death): 0 in clear line, else muffled.
    int32_t LastSoundVolume = 0;
    // Armed charges: the object row (0 = free slot) and the game time it goes off.
    Table<int32_t> TimedObject{10};
    Table<float> TimedObjectTime{10};

    // The facing's compass quadrant as the sighted display shows it: whether the left,
    // front-left, ahead, front-right and right cells (1..5) are walls, the compass word,
    // and the window of cells shown (minimums inclusive, maximums exclusive).
    std::array<bool, 6> WallFlags{};
    std::string CompassWord;
    int32_t DisplayMinX = 0;
    int32_t DisplayMaxX = 0;
    int32_t DisplayMinY = 0;
    int32_t DisplayMaxY = 0;

    // The player's state that a full saved game carries.
    float HitPoints = 0;
    float MaxHitPoints = 0;
    int32_t Points = 0;
    int32_t ObjectLocatorOn = 0;  // -1 while the object locator runs
    float GroundHeight = 0;       // the floor height under the player
    int32_t FocusedObject = 0;    // the object the locator announces (0 none)
    float AudibleObjectScale = 0;
    // The locator cleared every mark because nothing was near; the locate key resets it.
    bool FocusMarksCleared = false;
    // The aiming aid's target for the firing and the target reports: the distance (100
    // none), the nearest awake monster last recorded, and the monster shots home on.
    float TargetDistance = 100;
    int32_t TargetMonster = 0;
    int32_t AimTarget = 0;
    // The proximity tone's own frequency, read from its first play (0 not yet known).
    int32_t ProximityBaseFrequency = 0;

    // The five listening slots, 90 degrees left (1) to 90 degrees right (5) of the
    // facing: the compass octant (1 east .. 8 south-east, counter-clockwise) each points
    // to while the neighbour cell that way is open, else 0, and the pan of a sound heard
    // through it.
    std::array<int32_t, 6> SlotOpenDirection{};
    std::array<int32_t, 6> SlotPan{};

    // The ambient loops of octants 1..8 that are audible now, and whether the player's
    // cell was a room cell at their last update.
    std::array<bool, 9> AmbientPlaying{};
    bool AmbientRoomCell = false;

    // The wire puzzle: the right colour (1..4) of each of the eight positions, the wires of
    // each colour the player carries, and the colours' names.
    Table<int32_t> WireSlotColour{8};
    Table<int32_t> WireColourCount{4};
    Table<std::string> WireColourName{4};

    // The navigation cue last played and the facing it was played at.
    std::string LastNavigationCue;
    float LastCueFacing = 0;
    // The cue last queued: its sounds in the sound queue (numbered first to last, none
    // while first is 0), and the spot and facing it was chosen for.
    struct QueuedCue {
        uint64_t first = 0, last = 0;
        float x = 0, y = 0, facing = 0;
        std::string cue, second;
    } CueInQueue;

    // What the sighted display shows now: the wall flags, the compass word (empty:
    // redraw), and the player's marker position inside the cell in hundredths.
    std::array<bool, 6> ShownWallFlags{};
    std::string ShownCompassWord;
    int32_t MarkerFractionX = 0;
    int32_t MarkerFractionY = 0;

    // The game step's memory across steps, kept for the whole run: the monsters the latest
    // detection pass found sounding, the player's hit points at the previous death test,
    // the heartbeat checks made at half health or less, and each armed charge's whole
    // seconds left as last counted (slots 1..10).
    int32_t SoundingMonsters = 0;
    float PreviousHitPoints = 0;
    int32_t HeartbeatChecks = 0;
    Table<int32_t> TimedObjectSecondsLeft{10};

    // The spatial index of the monsters and objects that the obstruction test uses.
    ObstructionIndexState Obstructions;
};

extern WorldState World;

}  // namespace vorrik
