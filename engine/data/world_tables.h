#pragma once
#include <cstdint>
#include <string>

#include "engine/base/table.h"
#include "engine/base/variant.h"

namespace vorrik {

// The rows of the world tables. Every table is allocated from row 0, which never holds a
// record, so that a row number of 0 reads as "none"; used rows run from 1 to the count.
// A fresh row holds 0, empty texts and false.
template <class Row>
using RowTable = Table<Row, 0>;

// DeathTime while no death is under way.
constexpr float kNoDeathPending = 1000000.0f;

// The monster columns that a template carries: a monster made from a template row of the
// monster repository takes them all, and a template kept from a monster row gives them all.
struct MonsterTemplateColumns {
    float PositionX = 0;
    float PositionY = 0;
    float PositionZ = 0;
    std::string Name;
    int32_t HitPower = 0;
    int32_t HitPoints = 0;  // 0 or less: dead or removed, the row is free
    float TurnRate = 0;
    float Work1 = 0;
    float Work2 = 0;
    float Speed = 0;
    float VerticalAcceleration = 0;
    float VerticalSpeed = 0;
    float TerminalVelocity = 0;
    float PresenceChance = 0;
    float DetectDistance = 0;
    int32_t AmmoCount = 0;
    float HitFrequency = 0;
    float HitProbability = 0;
    std::string NameWave;
    int32_t Attributes = 0;
    int32_t MovementFlags = 0;
    int32_t Weapon = 0;
    float Size = 0;
    std::string TriggerName;
    std::string SoundWave;
    std::string DeathWave;
    std::string HitWave;
    float Direction = 0;

    bool operator==(const MonsterTemplateColumns&) const = default;
};

struct MonsterRecord : MonsterTemplateColumns {
    int32_t MonsterId = 0;
    int32_t HitMark = 0;
    int32_t Points = 0;
    int32_t OriginalHitPoints = 0;
    int32_t LastHitPoints = 0;
    int32_t OriginalAttributes = 0;
    int32_t TriggerNumber = 0;
    bool Moved = false;
    float NextAttackTime = 0;
    int32_t SoundBuffer1 = 0;  // above 0 while the monster has noticed the player
    int32_t SoundBuffer2 = 0;
    float HitTime = 0;
    float DeathTime = 0;
    int32_t DeathSoundBuffer = 0;

    bool operator==(const MonsterRecord&) const = default;
};

// The object columns that a template carries, all of them shared with the object rows; a
// template row of the object repository holds these alone.
struct ObjectTemplateColumns {
    float PositionX = 0;
    float PositionY = 0;
    float PositionZ = 0;
    std::string Name;
    std::string Description;
    std::string SoundWave;
    std::string NameWave;
    int32_t ObjectType = 0;  // 0: removed, the row is free
    float Value1 = 0;
    float Value2 = 0;
    float Work1 = 0;
    float Work2 = 0;
    int32_t Attributes = 0;
    int32_t MonsterNumber = 0;
    std::string TriggerName;
    float Size = 0;
    float VerticalAcceleration = 0;
    float VerticalSpeed = 0;
    float TerminalVelocity = 0;

    bool operator==(const ObjectTemplateColumns&) const = default;
};
using ObjectRepositoryRow = ObjectTemplateColumns;

struct ObjectRecord : ObjectTemplateColumns {
    int32_t ObjectId = 0;
    int32_t SoundBuffer = 0;
    bool LoopSoundOn = false;
    int32_t TriggerNumber = 0;
    int32_t LocatorFocus = 0;
    int32_t LocatorCandidate = 0;
    int32_t PickupBlocked = 0;
    int32_t ContactFired = 0;
    int32_t ContactSoundPlayed = 0;
    int32_t HitMark = 0;
    int32_t ListNumber = 0;

    bool operator==(const ObjectRecord&) const = default;
};

// One compiled level-script statement.
struct TriggerRecord {
    std::string TriggerName;
    std::string TriggerText1;
    std::string TriggerText2;
    std::string TriggerText3;
    std::string TriggerLine;  // the source line; only designer mode keeps it
    int32_t TriggerType = 0;  // a RowType (row_types.h); 0: a deleted row
    int32_t TriggerOwnerKind = 0;
    int32_t TriggerOwnerId = 0;
    int32_t TriggerOwnerIndex = 0;
    Variant TriggerValue1;
    Variant TriggerValue2;
    Variant TriggerValue3;
    std::string TriggerNextLabel;
    int32_t TriggerNext = 0;
    std::string TriggerElseLabel;
    int32_t TriggerElse = 0;

    bool operator==(const TriggerRecord&) const = default;
};

struct WeaponRecord {
    int32_t Number = 0;
    std::string Label;
    std::string FireSound;
    float ZeroedValue = 0;
    float FireInterval = 0;
    float Damage = 0;
    float AimError = 0;
    float Range = 0;
    float AmmoType = 0;
    std::string NameWave;
    int32_t Flags = 0;
    std::string Sound2;  // hit
    std::string Sound3;  // miss
    float ProjectileSpeed = 0;
    float HomingRate = 0;
    std::string Sound4;  // wall hit
    float FiringArc = 0;

    bool operator==(const WeaponRecord&) const = default;
};

struct RegionRecord {
    int32_t RegionBit = 0;
    std::string StepSound;
    std::string NearWallSound;
    std::string RegionName;
    std::string RegionNameSound;
    float RegionHeight = 0;
    std::string EntryLabel;
    std::string ExitLabel;
    std::string MonsterEntryLabel;
    std::string MonsterExitLabel;
    int32_t EntryTrigger = 0;
    int32_t ExitTrigger = 0;
    int32_t MonsterEntryTrigger = 0;
    int32_t MonsterExitTrigger = 0;

    bool operator==(const RegionRecord&) const = default;
};

// A template row of the monster repository: the template columns, and the identifier of
// the monster it was kept from as its decimal text.
struct MonsterRepositoryRow : MonsterTemplateColumns {
    std::string MonsterId;

    bool operator==(const MonsterRepositoryRow&) const = default;
};

// Bits of MonsterRecord.Attributes; the level scripts name them by these words.
namespace MonsterAttr {
constexpr int32_t kRandomlyPlacedInRoom = 1 << 0;
constexpr int32_t kAsleep = 1 << 1;
constexpr int32_t kRoaming = 1 << 2;
constexpr int32_t kDefensiveOnly = 1 << 3;
constexpr int32_t kTotallyPassive = 1 << 4;
constexpr int32_t kTriggerOnceOnly = 1 << 5;
constexpr int32_t kTriggerWhenAttacked = 1 << 6;
constexpr int32_t kTriggerWhenDead = 1 << 7;
constexpr int32_t kTriggerwhenseen = 1 << 8;
constexpr int32_t kTriggerOnAttack = 1 << 9;
constexpr int32_t kFleesFromYou = 1 << 10;
constexpr int32_t kRandomlyPlacedInPassage = 1 << 11;
constexpr int32_t kNotInExperienceLevel1 = 1 << 12;
constexpr int32_t kNotInExperienceLevel2 = 1 << 13;
constexpr int32_t kNotInExperienceLevel3 = 1 << 14;
constexpr int32_t kNotInExperienceLevel4 = 1 << 15;
constexpr int32_t kNotInExperienceLevel5 = 1 << 16;
constexpr int32_t kInvisible = 1 << 17;
constexpr int32_t kHoldingNoObject = 1 << 18;
constexpr int32_t kCanNotTrackAroundCorners = 1 << 19;
constexpr int32_t kStealsInventory = 1 << 20;
constexpr int32_t kWillNotObstruct = 1 << 21;
constexpr int32_t kTriggerWhenNear = 1 << 22;
constexpr int32_t kHandleDeathThruTrigger = 1 << 23;
constexpr int32_t kActsAsAlly = 1 << 24;
constexpr int32_t kTriggerOnNoAmmo = 1 << 25;
constexpr int32_t kCantBeShot = 1 << 26;
constexpr int32_t kTriggerWhenSoundDone = 1 << 27;
constexpr int32_t kSoundCone = 1 << 28;
}  // namespace MonsterAttr

// Bits of MonsterRecord.MovementFlags.
namespace MonsterMove {
constexpr int32_t kDoNotApproachTooClose = 1 << 0;
constexpr int32_t kMoveHorizontally = 1 << 1;
constexpr int32_t kMoveVertically = 1 << 2;
constexpr int32_t kReverseWhenObstructed = 1 << 3;
constexpr int32_t kDoNotApproachWhenDetected = 1 << 4;
constexpr int32_t kNoRandomMovement = 1 << 5;
constexpr int32_t kNoObstructionAvoidance = 1 << 6;
constexpr int32_t kFollowPath1 = 1 << 7;
constexpr int32_t kFollowPath2 = 1 << 8;
constexpr int32_t kFollowPath3 = 1 << 9;
constexpr int32_t kFollowPath4 = 1 << 10;
constexpr int32_t kFollowPath5 = 1 << 11;
constexpr int32_t kFollowPath6 = 1 << 12;
constexpr int32_t kNorth = 1 << 13;
constexpr int32_t kSouth = 1 << 14;
constexpr int32_t kEast = 1 << 15;
constexpr int32_t kWest = 1 << 16;
constexpr int32_t kMoveThroughWalls = 1 << 17;
constexpr int32_t kNoDoppler = 1 << 18;  // "No Doppler"
constexpr int32_t kNoAutoFleeing = 1 << 19;
constexpr int32_t kQuietWhenStopped = 1 << 20;
}  // namespace MonsterMove

// Bits of ObjectRecord.Attributes.
namespace ObjectAttr {
constexpr int32_t kRandomlyPlacedInRoom = 1 << 0;
constexpr int32_t kCanBeTaken = 1 << 1;
constexpr int32_t kNotDetectable = 1 << 2;
constexpr int32_t kTriggerWhenNear = 1 << 3;
constexpr int32_t kTriggerWhenDropped = 1 << 4;
constexpr int32_t kTriggerOnceOnly = 1 << 5;
constexpr int32_t kTriggerWithEnter = 1 << 6;
constexpr int32_t kTriggerWhenTaken = 1 << 7;
constexpr int32_t kOnMonster = 1 << 8;
constexpr int32_t kInInventory = 1 << 9;
constexpr int32_t kTriggerOnUse = 1 << 10;
constexpr int32_t kLocked = 1 << 11;
constexpr int32_t kSoundSignature = 1 << 12;
constexpr int32_t kRandomlyPlacedInPassage = 1 << 13;
constexpr int32_t kCanBeShot = 1 << 14;
constexpr int32_t kTriggerWhenShot = 1 << 15;
constexpr int32_t kDraggedByMonster = 1 << 16;
constexpr int32_t kWillObstructShot = 1 << 17;
constexpr int32_t kCanObstruct = 1 << 18;
constexpr int32_t kTriggerWhenMonsterNear = 1 << 19;
constexpr int32_t kNotOnScan = 1 << 20;
constexpr int32_t kTriggerOnExamine = 1 << 21;
constexpr int32_t k3DPositioned = 1 << 22;  // "3DPositioned"
}  // namespace ObjectAttr

// Values of ObjectRecord.ObjectType with an engine meaning; 0 or less is a free row.
namespace ObjectKind {
constexpr int32_t kKey = 1;
constexpr int32_t kDoor = 2;
constexpr int32_t kTimedExplosive = 4;
constexpr int32_t kWeapon = 5;
constexpr int32_t kArmour = 6;
constexpr int32_t kHealing = 7;
constexpr int32_t kAmmunition = 9;
constexpr int32_t kBattery = 10;
constexpr int32_t kDevice = 12;
// A spent object: the objects pass frees its row once its own sound has stopped; a
// flying shot's carrier is one.
constexpr int32_t kSoundObject = 98;
constexpr int32_t kRemains = 99;
}  // namespace ObjectKind

// What a device (ObjectKind::kDevice) is, by its ObjectRecord.Value1; 1 or less a wafer.
namespace DeviceKind {
constexpr int32_t kTeleport = 2;
constexpr int32_t kWirePuzzle = 3;
constexpr int32_t kWireClue = 4;
}  // namespace DeviceKind

// Flags of a door's Int(ObjectRecord.Value1).
namespace DoorFlag {
constexpr int32_t kUsedOnArrival = 1;  // used when the locator brings the player to it
constexpr int32_t kHeldOpen = 4;
constexpr int32_t kOpen = 8;
constexpr int32_t kClosePending = 16;
constexpr int32_t kNotUsable = 32;  // jammed: the player cannot use it
}  // namespace DoorFlag

// A target number that names the player: a monster's attack target, a carrier object's
// homing target (ObjectRecord.MonsterNumber; 9999 or more).
constexpr int32_t kPlayerTarget = 9999;

// Whether any bit of `flag` is set in `bits` (attributes, movement or weapon flags).
constexpr bool Has(int32_t bits, int32_t flag) {
    return (bits & flag) != 0;
}

// Bits of WeaponRecord.Flags.
namespace WeaponFlags {
constexpr int32_t PassesThrough = 1;
constexpr int32_t FlyingObject = 2;
constexpr int32_t ExplodesOnImpact = 4;
constexpr int32_t Lobbed = 8;
constexpr int32_t BreaksWalls = 64;
constexpr int32_t SparesObjects = 128;
constexpr int32_t HomesOnFocusedObject = 256;
constexpr int32_t HomesOnMonster = 512;
constexpr int32_t QuickFire = 1024;
constexpr int32_t FlyingSilent = 2048;
constexpr int32_t AutomaticFire = 4096;
constexpr int32_t HomesOnShot = 8192;
constexpr int32_t ToggleAutoFire = 16384;
constexpr int32_t DopplerSound = 32768;
constexpr int32_t ChargedShot = 65536;
constexpr int32_t FireSoundCone = 131072;
}  // namespace WeaponFlags

}  // namespace vorrik
