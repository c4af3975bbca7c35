#pragma once
#include <cstdint>
#include <string>

#include "engine/base/table.h"
#include "engine/base/variant.h"

namespace vorrik {

// One row of the key binding table. The game definition gives the default rows; the
// player's keystrokes.ini rebinds them at start-up.
struct KeyBindingRow {
    int32_t KeyBindingRef = 0;  // the activity (KeyReference) the key performs
    // 1 Shift, 2 Ctrl, 4 Alt, added; 100: the key code is itself the activity.
    int32_t KeyBindingShift = 0;
    int32_t KeyBindingKeyCode = 0;    // Windows virtual-key code; 0: no key at the moment
    bool KeyBindingAssigned = false;  // set by a keystrokes.ini line during this start
    int32_t KeyBindingDisabled = 0;   // -1: switched off by the level

    bool operator==(const KeyBindingRow&) const = default;
};

constexpr int kMaxAmmoTypes = 20;
constexpr int kMaxArmourTypes = 10;
constexpr int kMaxKeyBindings = 200;
constexpr int kMaxOptionsMenus = 25;
// Line 1.3 sizes the save-slot table: no more slots than the numbered-slot chooser offers.
constexpr int32_t kMaxSaveSlots = 200;
constexpr int kMaxOptionsItems = 25;
constexpr int kMaxShellPrograms = 9;

// The settings that the game definition's numbered lines fill (game.dm). Each member
// starts at the value an absent line gives, so code that runs without a game.dm sees
// the same values as a game whose file leaves the line out. The comment of each member
// names its game.dm line.
struct Definition {
    // ---- identity and general switches
    std::string GameCode;               // 1.01
    std::string GameTitle;              // 1.03
    std::string GameSubtitle;           // 1.04, the second title label
    std::string IntroSound;             // 1.06
    std::string IntroSound2;            // 1.07
    std::string IntroSound3;            // 1.08
    std::string IntroMusic;             // 1.09
    std::string LeaveLevelSound;        // 1.1
    int32_t TitleAnimation = 0;         // 1.11
    int32_t UseSoundLibrary = 0;        // 1.12
    int32_t QuietMissingSounds = 0;     // 1.13
    int32_t MaxExperienceLevel = 0;     // 1.15
    std::string TitleMenuSound;         // 1.16
    std::string DifficultySoundPrefix;  // 1.17
    std::string TrainingQuestionSound;  // 1.18
    int32_t OfferTrainingMode = 0;      // 1.19
    int32_t CellSize = 0;               // 1.2
    std::string SongName;               // 1.21, "*" stands for the song number
    int16_t SongCount = 0;              // 1.21
    bool SongLoops = false;             // 1.22
    float SoundMinDistance = 125;       // 1.24, the value read x 1000 / 8
    bool Use3DDistances = false;        // 1.245
    float PlayerVelocity = 0;           // 1.25
    float NonPlayerVelocity = 0;        // 1.26
    float WeaponVelocity = 0;           // 1.265
    int32_t AnnounceVolume = 0;         // 1.27
    int32_t StartWeapon = 0;            // 1.29
    int32_t SaveSlotCount = 0;          // 1.3
    bool MouseAllowed = true;           // 1.305
    int32_t CheatCodePoints = 0;        // 1.31
    std::string CheatCode1;             // 1.32 to 1.41, upper-cased when read
    std::string CheatCode2;
    std::string CheatCode3;
    std::string CheatCode4;
    std::string CheatCode5;
    std::string CheatCode6;
    std::string CheatCode7;
    std::string CheatCode8;
    std::string CheatCode9;
    std::string CheatCode10;
    // 1.5: "," & the level numbers & ",", blanks removed; level n is a user level when
    // ",n," occurs in it.
    std::string UserLevelList = ",,";

    // ---- movement, turning and vehicles
    float FStepSize = 0;                  // 2.01
    float BStepSize = 0;                  // 2.02
    float SingleStepInterval = 0;         // 2.03
    float CruiseSpeed = 0;                // 2.04
    float TurnStep = 0;                   // 2.05
    Variant QuarterTurnRate;              // 2.06 as given
    float TurnInterval = 0;               // 2.06 in single precision, as the turning uses it
    bool TurnAtOpenings = false;          // 2.07
    bool VehicleMode = false;             // 2.08
    float VehicleMin = 0;                 // 2.09, field 1
    float VehicleMax = 0;                 // 2.09, field 2
    float VehicleIncrement = 0;           // 2.09, field 3
    float VehicleAcceleration = 0;        // 2.1
    std::string VehicleSpeedSoundPrefix;  // 2.105
    std::string VehicleStartStopSound;    // 2.11
    int32_t VehicleTurnNeedsSpeed = 0;    // 2.12
    std::string TurnLeftSound;            // 2.13
    std::string TurnRightSound;           // 2.14
    std::string VehicleCannotTurnSound;   // 2.15
    std::string VehicleGearSound;         // 2.16

    // ---- sound names
    std::string HurtSound;                      // 3.01
    std::string DeathSound;                     // 3.02
    std::string ObjectContactSound;             // 3.03
    std::string WallBumpSound;                  // 3.04
    std::string ObjectBumpSound;                // 3.05
    std::string MonsterBumpSound;               // 3.06
    std::string MonsterGoneSound;               // 3.07
    std::string ObjectDestroyedSound;           // 3.08
    std::string CreatureBlastSound;             // 3.09
    std::string StealSound;                     // 3.1
    std::string MonsterBehindSound;             // 3.11
    std::string MonsterHitSound;                // 3.12
    std::string MonsterDeathCue;                // 3.13
    std::string LocatorFrontCue;                // 3.15
    std::string LocatorBehindCue;               // 3.16
    std::string LocatorArrivalCue;              // 3.17
    std::string LocatorNewObjectCue;            // 3.18
    Table<std::string> ScanSounds{4};           // 3.19: region, monster, object, a fourth kept
    std::string ScanMenuFrontSound;             // 3.193
    std::string TargetAboveSound;               // 3.195
    std::string TargetBelowSound;               // 3.196
    Table<std::string> AimingAidSounds{3};      // 3.2: range tone, proximity tone, on target
    Table<std::string> TargetSounds{2};         // 3.205: scope on, scope off
    Table<std::string> MonsterAlertSounds{2};   // 3.21: monster ahead, monster behind
    std::string FacingOffsetSound;              // 3.215
    std::string LevelSound;                     // 3.22
    std::string InventoryOpenSound;             // 3.23
    std::string InventoryCloseSound;            // 3.24
    std::string CheatListWrittenSound;          // 3.25
    std::string SaveQuestionSound;              // 3.26
    std::string ChooseSaveSlotSound;            // 3.27
    std::string GameLoadedSound;                // 3.28
    std::string LoadGamePromptSound;            // 3.29
    std::string ChooseLoadSlotSound;            // 3.3
    std::string TeleportSound;                  // 3.31
    std::string AmmoEmptySound;                 // 3.32
    std::string NoAmmoSound;                    // 3.33
    std::string GameOverSound;                  // 3.34
    std::string TimedBlastSound;                // 3.35
    std::string HeartbeatSound;                 // 3.36
    std::string MarkedLocationSound;            // 3.37
    std::string DistanceWordSound;              // 3.38
    std::string NavigationJoinSound;            // 3.39
    std::string DimensionJoinSound;             // 3.4
    std::string DistanceUnitSound;              // 3.41
    std::string LevelChangeSound;               // 3.42
    std::string ZeroSound;                      // 3.43
    std::string BackgroundSound;                // 3.44
    std::string WallBlastSound;                 // 3.45
    std::string MenuBeepSound;                  // 3.46
    std::string YesSound;                       // 3.47
    std::string NoSound;                        // 3.48
    std::string TakenSound;                     // 3.49
    std::string OptionsGreetingSound;           // 3.5
    std::string OffSound;                       // 3.52
    std::string OnSound;                        // 3.53
    std::string CueLevel2Sound;                 // 3.54
    std::string CueLevel1Sound;                 // 3.55
    std::string OptionRefusedSound;             // 3.56
    Table<std::string> OptionsMenuSounds{4};    // 3.565 to 3.568
    std::string ExitsIntroSound;                // 3.57
    std::string DirectionAheadSound;            // 3.58
    std::string DirectionBehindSound;           // 3.59
    std::string DirectionLeftSound;             // 3.6
    std::string DirectionRightSound;            // 3.61
    std::string ScoreSound;                     // 3.62
    std::string ErrorSound;                     // 3.63
    std::string NoneSound;                      // 3.64
    std::string SilentGapSound;                 // 3.65
    std::string QuantitySound;                  // 3.66
    std::string UnlockedSound;                  // 3.67
    std::string LockedSound;                    // 3.68
    std::string HealSound;                      // 3.69
    std::string NumberSoundFolder = "nm";       // 3.7
    std::string HelpOpeningSound;               // 3.71
    std::string HealthIntroSound;               // 3.72
    std::string PercentSound;                   // 3.73
    std::string WeaponIntroSound;               // 3.74
    std::string AmmoIntroSound;                 // 3.75
    std::string ArmourIntroSound;               // 3.76
    std::string InventoryPromptSound;           // 3.77
    std::string ListItemSound;                  // 3.78
    std::string DifficultySound;                // 3.79
    Table<std::string> WallIndicatorSounds{4};  // 3.8: east, north, west, south
    std::string LocationMarkedSound;            // 3.81
    std::string QuitPromptSound;                // 3.82
    std::string GoodbyeSound;                   // 3.83
    std::string PointSound;                     // 3.84
    std::string LookAheadEndSound2;             // 3.85
    std::string LookAheadEndSound1;             // 3.86
    std::string UnlockSound;                    // 3.87
    std::string WeaponUnavailableSound;         // 3.88
    std::string DoorClosingSound;               // 3.89
    std::string LocatorOnSound;                 // 3.9
    std::string LocatorOffSound;                // 3.91
    std::string CueKeySound;                    // 3.92
    std::string ScopePowerSound;                // 3.93

    // ---- object locator, hearing, steps, detection, volumes
    int32_t Type99ObjectsOn = 0;         // 4.01
    int32_t MonsterRemainsOn = 0;        // 4.02
    int32_t LocatorArrivalOn = 0;        // 4.03
    int32_t FocusedObjectOnly = 0;       // 4.04
    float HearingRange = 0;              // 4.05
    float MaxAudibleObjectScale = 10;    // 4.055
    bool LocatorStaysOn = false;         // 4.06
    Variant StartLocatorOn;              // 4.07, as given
    int32_t LocatorNameMode = 0;         // 4.08
    bool LocatorSpeaksDistance = false;  // 4.09
    bool LocatorThroughWalls = false;    // 4.1
    int32_t AmbientOption = 0;           // 4.11, also kept in the user options
    int32_t StepOption = 0;              // 4.12, also kept in the user options
    int32_t StepEchoVolume = 0;          // 4.13
    // The step-echo switch of the user options; a 4.13 volume below -5000 clears it.
    int32_t StepEchoOption = 0;
    bool StepPitchVariation = false;         // 4.14
    int32_t AimingAidOn = 0;                 // 4.15
    int32_t UnlimitedBatteries = 0;          // 4.16, the start value of the cheat switch
    int32_t MonsterGoneSoundOn = 0;          // 4.17
    int32_t BumpSoundsOn = 0;                // 4.18
    int32_t HeartbeatOn = 0;                 // 4.19
    bool MonsterShotsHitMonsters = false;    // 4.21
    bool NearestMonsterAlert = false;        // 4.22
    float MonsterAlertDistance = 0;          // 4.23
    float NearValue = 0;                     // 4.24
    float SightStep = 0.1f;                  // 4.245
    float DetectionBaseRange = 0;            // 4.25
    float AudibleMonsterLimit = 10;          // 4.255
    int32_t AudibleObjectLimit = 10;         // 4.256
    int32_t SoundConeOutsideVolume = -1500;  // 4.26
    int32_t MonsterVolume = -1500;           // 4.27
    int32_t ScanDistanceDigits = 0;          // 4.28

    // ---- ambience and walking look-ahead
    int32_t RoomAmbientVolumeOffset = 0;  // 5.01
    bool AmbientFrontMuting = false;      // 5.02
    int32_t WallLookAheadSteps = 0;       // 5.03
    std::string MonsterAheadSound;        // 5.04
    std::string ObjectAheadSound;         // 5.05

    // ---- ammunition, aiming, charging and timed objects
    float TimedBlastDamage = 0;          // 6.01
    float ProximityFuseDistance = 0.5f;  // 6.015
    float TimedBlastRadius = 0.5f;       // 6.017
    // 6.02, one entry per ammunition type; entry 0 is the "None" type of level start.
    int32_t AmmoTypeCount = 0;
    Table<int32_t, 0> AmmoStartAmount{kMaxAmmoTypes};
    Table<std::string, 0> AmmoName{kMaxAmmoTypes};
    Table<std::string, 0> AmmoExtraText{kMaxAmmoTypes};  // the third field, kept
    std::string AimSound;                                // 6.03
    float AimDistanceStart = 0;                          // 6.04, field 1
    float AimDistanceStep = 0;                           // 6.04, field 2
    float ChargeTime = 4;                                // 6.05
    std::string ChargeSound;                             // 6.06
    Variant ChargeSoundLoops;                            // 6.07, as given

    // ---- armour
    // 7.01, one entry per armour type; the armour worn indexes it, 0 being none.
    int32_t ArmourTypeCount = 0;
    Table<std::string, 0> ArmourName{kMaxArmourTypes};
    Table<float, 0> ArmourProtection{kMaxArmourTypes};
    Table<std::string, 0> ArmourSound{kMaxArmourTypes};
    int32_t StartArmour = 0;  // 7.02

    // ---- default key bindings (8.01)
    int32_t KeyBindingCount = 0;
    Table<KeyBindingRow> KeyBindings{kMaxKeyBindings};

    // ---- options menus
    // Entry 0: the number of menus (9.01); entry m: the number of items of menu m.
    Table<int32_t, 0> OptionsMenuItemCount{kMaxOptionsMenus};
    std::string MenuSoundExtension = "wav";                // 9.015
    Table<std::string> OptionsMenuName{kMaxOptionsMenus};  // 9.02
    // Item j of menu m: (m, j), from line 9.02 + m / 100.
    Table<Table<int32_t>> OptionsItemShift{MenuGrid()};
    Table<Table<int32_t>> OptionsItemKey{MenuGrid()};

    // ---- intervals of the game step, in seconds
    float DetectionInterval = 0.5f;       // 10.01
    float MonsterPassInterval = 0.5f;     // 10.02
    float MonsterMoveInterval = 0.5f;     // 10.03
    float SoundPlacementInterval = 0.5f;  // 10.04
    float ObjectsPassInterval = 0.5f;     // 10.05
    float AimingPassInterval = 0.5f;      // 10.06
    float EventTimerInterval = 0.5f;      // 10.07
    float HeartbeatInterval = 0.5f;       // 10.08
    float HomingTimeStep = 0.1f;          // 10.09

    // ---- the designer's program shortcuts (11.01)
    int32_t ShellProgramCount = 0;
    Table<std::string, 0> ShellProgram{kMaxShellPrograms};

    bool operator==(const Definition&) const = default;

  private:
    static Table<Table<int32_t>> MenuGrid() {
        Table<Table<int32_t>> grid(kMaxOptionsMenus);
        for (auto& row : grid) row.Resize(kMaxOptionsItems);
        return grid;
    }
};

extern Definition Def;

}  // namespace vorrik
