/*
 * Loads the word lists of the level-script compiler into the shared `Script` state and reads
 * attribute names back by bit. InitScriptTables hands each list to Fill with a first slot, and a
 * word's place in the list plus that slot is its number. Attribute lists start at 0, because their
 * index is a bit; direction, character and value lists start at 1. AttributeNameOfBit only reads,
 * so it depends on InitScriptTables having run.
 */
#include "engine/script/script_tables.h"

#include <cstddef>
#include <initializer_list>

#include "engine/script/script_state.h"

namespace vorrik {

namespace {

// The numbers are stored in compiled rows: the order of every list below is data.
template <std::size_t N>
void Fill(std::array<std::string, N>& table, std::size_t first,
          std::initializer_list<const char*> words) {
    // The caller must leave room: `first` plus the length of the list may not exceed N. Slots
    // outside the list keep what they held, which the variable table relies on.
    std::size_t i = first;
    for (const char* w : words) table[i++] = w;
}

}  // namespace

// New words belong at the end of a list. One put in the middle shifts the numbers after it, and
// rows compiled earlier would then name something else.
void InitScriptTables() {
    // Slot and bit are the same here: Asleep is bit 1, Invisible 17 and SoundCone 28.
    Fill(Script.MonsterAttributeNames, 0,
         {"RandomlyPlacedInRoom",
          "Asleep",
          "Roaming",
          "DefensiveOnly",
          "TotallyPassive",
          "TriggerOnceOnly",
          "TriggerWhenAttacked",
          "TriggerWhenDead",
          "Triggerwhenseen",
          "TriggerOnAttack",
          "FleesFromYou",
          "RandomlyPlacedInPassage",
          "NotInExperienceLevel1",
          "NotInExperienceLevel2",
          "NotInExperienceLevel3",
          "NotInExperienceLevel4",
          "NotInExperienceLevel5",
          "Invisible",
          "HoldingNoObject",
          "CanNotTrackAroundCorners",
          "StealsInventory",
          "WillNotObstruct",
          "TriggerWhenNear",
          "HandleDeathThruTrigger",
          "ActsAsAlly",
          "TriggerOnNoAmmo",
          "CantBeShot",
          "TriggerWhenSoundDone",
          "SoundCone"});
    // FollowPath1 is 7 and FollowPath6 is 12, then come North 13, South 14, East 15 and West 16,
    // an order unlike that of DirectionNames.
    Fill(Script.MonsterMovementAttributeNames, 0,
         {"DoNotApproachTooClose",
          "MoveHorizontally",
          "MoveVertically",
          "ReverseWhenObstructed",
          "DoNotApproachWhenDetected",
          "NoRandomMovement",
          "NoObstructionAvoidance",
          "FollowPath1",
          "FollowPath2",
          "FollowPath3",
          "FollowPath4",
          "FollowPath5",
          "FollowPath6",
          "North",
          "South",
          "East",
          "West",
          "MoveThroughWalls",
          "No Doppler",
          "NoAutoFleeing",
          "QuietWhenStopped"});
    // Shares words with the monster list but not always their numbers: TriggerWhenNear is bit 3
    // for an object and 22 for a monster, so a bit needs its source kind.
    Fill(Script.ObjectAttributeNames, 0,
         {"RandomlyPlacedInRoom",
          "CanBeTaken",
          "NotDetectable",
          "TriggerWhenNear",
          "TriggerWhenDropped",
          "TriggerOnceOnly",
          "TriggerWithEnter",
          "TriggerWhenTaken",
          "OnMonster",
          "InInventory",
          "TriggerOnUse",
          "Locked",
          "SoundSignature",
          "RandomlyPlacedInPassage",
          "CanBeShot",
          "TriggerWhenShot",
          "DraggedByMonster",
          "WillObstructShot",
          "CanObstruct",
          "TriggerWhenMonsterNear",
          "NotOnScan",
          "TriggerOnExamine",
          "3DPositioned"});
    // Runs counter-clockwise from East at 1 to SouthEast at 8. Slot 0 stays free, so
    // CompileSetAmbient can take 0 as no direction found.
    Fill(Script.DirectionNames, 1,
         {"East", "NorthEast", "North", "NorthWest", "West", "SouthWest", "South", "SouthEast"});
    // Plain names go in first and the engine's names then overwrite part of them. With the two
    // steps reversed, Points and the names after it would be lost.
    for (int i = 1; i < kVariableNameSlots; ++i)
        Script.VariableNames[i] = "VAR" + std::to_string(i);
    // Points lands in slot 250 and VerticalSpeed in 283, within the 250 to 299 that CompileDefine
    // refuses to scripts. The entry after CurrentArmour holds slot 256, which keeps TrainingMode
    // at 257.
    Fill(Script.VariableNames, 250,
         {"Points",
          "ExperienceLevel",
          "HitPoints",
          "MaxHitPoints",
          "CurrentWeapon",
          "CurrentArmour",
          "",
          "TrainingMode",
          "StepSize",
          "DirectionFacing",
          "AmmoCount",
          "CurrentLevel",
          "TriggeringMonster",
          "TriggeringObject",
          "X",
          "Y",
          "MaxExperienceLevel",
          "ScopeOn",
          "SongOn",
          "GamePlayOn",
          "NoHighScore",
          "TriggeringX",
          "TriggeringY",
          "Result",
          "Z",
          "VehicleMode",
          "TopMonsterNumber",
          "TopObjectNumber",
          "OrientationFlag",
          "Orientation",
          "GroundHeight",
          "ObjectLocatorOn",
          "TriggeringZ",
          "VerticalSpeed"});
    // Numbers run left to right, then down: Invisibility 1, WalkThroughWalls 2, EndlessAmmo 3, up
    // to SurroundSoundOption 38.
    Fill(Script.CharacterAttributeNames, 1, {"Invisibility",      "WalkThroughWalls",
                                             "EndlessAmmo",       "TotallyInvincible",
                                             "WillNotBeTargeted", "AllWeapons",
                                             "OpenAllLocks",      "FastWalker",
                                             "BlastWalls",        "UnlimitedBatteries",
                                             "AddWeapon",         "RemoveWeapon",
                                             "FStepSize",         "BStepSize",
                                             "DetectDistance",    "VehicleMin",
                                             "VehicleMax",        "VehicleAcceleration",
                                             "VehicleIncrement",  "MonsterAlertDistance",
                                             "StepEchoVolume",    "CellSize",
                                             "PlayerVelocity",    "NonPlayerVelocity",
                                             "DescriptiveOption", "AmbientOption",
                                             "StepOption",        "StepEchoOption",
                                             "JoystickOption",    "DisplayOption",
                                             "NaturalTurn",       "AnnounceSpeed",
                                             "AutoRange",         "UseDegrees",
                                             "WeaponVelocity",    "NearValue",
                                             "CruiseSpeed",       "SurroundSoundOption"});
    // Monster and object values are numbered apart: Size is 8 here and 1 in ObjectValueNames,
    // TriggerName 27 here and 18 there.
    Fill(Script.MonsterValueNames, 1, {"Speed",          "HitPower",
                                       "HitPoints",      "Weapon",
                                       "DetectDistance", "HitProbability",
                                       "HitFrequency",   "Size",
                                       "Points",         "Direction",
                                       "AmmoCount",      "PositionX",
                                       "PositionY",      "PositionZ",
                                       "TurnRate",       "Work1",
                                       "Work2",          "OriginalHitPoints",
                                       "Name",           "NameWave",
                                       "SoundWave",      "VerticalAcceleration",
                                       "VerticalSpeed",  "TerminalVelocity",
                                       "HitWave",        "DeathWave",
                                       "TriggerName"});
    Fill(Script.ObjectValueNames, 1,
         {"Size", "ObjectType", "Value1", "Value2", "MonsterNumber", "positionX", "PositionY",
          "PositionZ", "Work1", "Work2", "Name", "NameWave", "SoundWave", "Volume",
          "VerticalAcceleration", "VerticalSpeed", "TerminalVelocity", "TriggerName"});
    Script.NameTablesFilled = true;
}

std::string AttributeNameOfBit(int32_t sourceKind, int32_t bit) {
    if (bit < 0) return "";
    const auto at = static_cast<std::size_t>(bit);
    // The bound is the size of the table, not the length of its list, so an unfilled slot past the
    // last word passes and gives empty text.
    if (sourceKind == 1 && at < Script.MonsterAttributeNames.size())
        return Script.MonsterAttributeNames[at];
    if (sourceKind == 2 && at < Script.ObjectAttributeNames.size())
        return Script.ObjectAttributeNames[at];
    return "";
}

}  // namespace vorrik
