/*
 * Gives integer names to the actions a key press can ask for, as compile-time constants that can
 * serve as case labels or array bounds. It holds no state and no functions. Most names stand for
 * one number, while script keys and weapons are spans marked by a first and a last number, both
 * included. The groups follow subject, not value, so a new number has to be checked against the
 * whole list: 22 to 80 is already taken without a gap.
 */
#pragma once

namespace vorrik {

// The key handler's activity numbers (the key references of the key bindings, the options
// menus and the scripts' keystroke rows), each named once here.

// Use, inventory and script keys.
constexpr int kActivityOpenInventory = 2;
constexpr int kActivityUse = 3;
constexpr int kActivityExamine = 80;
// Script key n is kActivityScriptKeyFirst + n - 1, so key 5 is 104.
constexpr int kActivityScriptKeyFirst = 100;  // script key 1
// Script key 80, the last: 179 - 100 + 1 = 80 keys.
constexpr int kActivityScriptKeyLast = 179;

// Weapons.
constexpr int kActivityFire = 6;
// Weapon n is 200 + n, so weapon 30 is 230; 200 itself chooses no weapon.
constexpr int kActivityWeaponFirst = 201;  // chooses weapon 1
// The span has room for weapons 1 to 99, more than the 30 rows of the weapon table.
constexpr int kActivityWeaponLast = 299;

// Walking, steps and turns.
constexpr int kActivityTurnStepLeft = 10;
constexpr int kActivityTurnStepRight = 12;
constexpr int kActivityStepForward = 14;
constexpr int kActivityStepBack = 16;
constexpr int kActivitySnapTurnLeft = 18;
constexpr int kActivitySnapTurnRight = 20;
constexpr int kActivityAboutFace = 22;
constexpr int kActivityStopWalking = 23;
// Sideways, a step is followed directly by its walk: 24 and 25 left, 26 and 27 right. Forward and
// back keep them apart, with steps 14 and 16 but walks 28 and 29.
constexpr int kActivitySideStepLeft = 24;
constexpr int kActivityWalkLeft = 25;
constexpr int kActivitySideStepRight = 26;
constexpr int kActivityWalkRight = 27;
constexpr int kActivityWalkForward = 28;
constexpr int kActivityWalkBackward = 29;
constexpr int kActivityVehicleFaster = 61;
constexpr int kActivityVehicleSlower = 62;
constexpr int kActivityQuarterTurnLeft = 63;
constexpr int kActivityQuarterTurnRight = 64;

// Menu requests and save.
constexpr int kActivityOptions = 51;
constexpr int kActivitySave = 54;
constexpr int kActivitySoundHelp = 65;
constexpr int kActivityHighScores = 66;

// Aids and reports.
constexpr int kActivityStatusReport = 53;
constexpr int kActivityNextLocatorObject = 67;
constexpr int kActivityWideScan = 69;
constexpr int kActivityAimShorter = 70;
constexpr int kActivityAimLonger = 71;
constexpr int kActivityAlertSwitch = 72;
constexpr int kActivityFocusedObjectWhere = 73;
constexpr int kActivityFocusedObjectWhat = 74;
constexpr int kActivityNarrowScan = 75;
constexpr int kActivityScanMenu = 76;

// Information and announcements.
constexpr int kActivityAmmunition = 30;
constexpr int kActivityCueSounds = 31;
constexpr int kActivityFacing = 32;
constexpr int kActivityHealth = 33;
constexpr int kActivityScopeTargetDistance = 34;
constexpr int kActivityScopeTargetName = 35;
constexpr int kActivitySurroundings = 36;
constexpr int kActivityScopePower = 44;
constexpr int kActivityVisitedCell = 45;
constexpr int kActivityCellCoordinates = 47;
constexpr int kActivityPositionDescription = 49;
constexpr int kActivityWafers = 57;
constexpr int kActivityScore = 58;
// Lies above both spans, so a range test for script keys or weapons doesn't catch it.
constexpr int kActivityPreciseCoordinates = 999;

// Orientation and search aids.
constexpr int kActivityLookAhead = 37;
constexpr int kActivityObjectLocator = 38;
constexpr int kActivityListHeardObjects = 39;
constexpr int kActivityFaceLastSquareDirection = 41;
constexpr int kActivityScopeSwitch = 43;
constexpr int kActivityMarkLocation = 46;
constexpr int kActivityWalkedCellsMap = 48;

// Game flow, volumes, help and speech adjusters.
constexpr int kActivityExitProgram = 4;
constexpr int kActivitySongLouder = 7;
constexpr int kActivitySongSofter = 8;
constexpr int kActivityPause = 40;
constexpr int kActivityResetSound = 42;
constexpr int kActivityHelp = 52;
constexpr int kActivityLoadGame = 55;
constexpr int kActivityWeaponMenu = 56;
constexpr int kActivityQuit = 59;
constexpr int kActivityLeaveLevel = 68;
constexpr int kActivitySpeechVoice = 77;
constexpr int kActivitySpeechRate = 78;
constexpr int kActivitySpeechVolume = 79;

// Cheats.
constexpr int kActivityEnterCheatCode = 50;
constexpr int kActivityCheatCodeList = 60;

}  // namespace vorrik
