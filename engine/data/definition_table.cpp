/*
 * Holds the catalogue of numbered game.dm lines and the helpers that look up a row, cut its text
 * apart and store the result. Rows are reached in file order through the span or singly by number,
 * and a row's member pointer tells AssignDefinitionField which setting of the shared Def to fill.
 * The value must already have the setting's type, because storing converts nothing.
 * SetSongFromText is the other writer of Def; the remaining helpers only compute a result or raise
 * an EngineError.
 */
#include "engine/data/definition_table.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/data/parse_number.h"

namespace vorrik {

namespace {

using D = Definition;
using K = LineKind;
using Rule = LineRule;
constexpr RunTime No = RunTime::No;
// Rows marked Yes need not name a Field: 3.565 to 3.568 each stand for one entry of
// OptionsMenuSounds, picked by Parts from 1 to 4, and 2.071, 2.072, 3.51 and 4.2 have nowhere to
// keep their value.
constexpr RunTime Yes = RunTime::Yes;
// Used by the cheat codes 1.32 to 1.41, which are upper-cased when read from the file, and by
// 3.12, 3.13 and 6.03, which are trimmed. A script's text skips that step, so code that compares
// such a setting must not assume the form the file would have given.
constexpr RunTime AsText = RunTime::AsText;
// The reverse of AsText: 3.193, 3.195 and 3.196 are plain Text, so blanks read from the file stay,
// while blanks around a script's value are removed.
constexpr RunTime AsTrimmed = RunTime::AsTrimmedText;
// Rows marked ByPart leave Field Unused and reach their settings through Names or Numbers, with
// Parts as the count of fields. That count can be less than the size of Numbers: 6.04 has 2 and a
// null third pointer, which must not be followed.
constexpr RunTime ByPart = RunTime::ByPart;
// The empty alternative of DefinitionField, on which AssignDefinitionField does nothing. An Unused
// row still has to stay in the table, since the file's lines are asked for in table order; without
// 1.05, for example, the reader would have no row for that line.
constexpr std::monostate Unused{};

// clang-format off
const DefinitionLine kCatalogue[] = {
    // ---- identity and general switches
    {"1.01",  K::Text,      "",   &D::GameCode,              No,  Rule::GameCode},
    {"1.02",  K::Int16,     "",   Unused,                    No},
    {"1.025", K::Number,    "",   Unused,                    No,  Rule::FormatVersion},
    {"1.03",  K::Text,      "",   &D::GameTitle,             Yes, Rule::Title},
    {"1.04",  K::Text,      "",   &D::GameSubtitle,          Yes, Rule::Subtitle},
    {"1.05",  K::Text,      "",   Unused,                    No},
    {"1.06",  K::Text,      "",   &D::IntroSound,            No},
    {"1.07",  K::Text,      "",   &D::IntroSound2,           No},
    {"1.08",  K::Text,      "",   &D::IntroSound3,           No},
    {"1.09",  K::Text,      "",   &D::IntroMusic,            No},
    {"1.1",   K::Text,      "",   &D::LeaveLevelSound,       Yes},
    {"1.11",  K::Int32,     "",   &D::TitleAnimation,        No},
    {"1.12",  K::Int32,     "",   &D::UseSoundLibrary,       No},
    {"1.13",  K::Int32,     "",   &D::QuietMissingSounds,    No},
    {"1.135", K::Boolean,   "0",  Unused,                    No},
    {"1.15",  K::Int32,     "",   &D::MaxExperienceLevel,    No},
    {"1.16",  K::Text,      "",   &D::TitleMenuSound,        No},
    {"1.17",  K::Text,      "",   &D::DifficultySoundPrefix, No},
    {"1.18",  K::Text,      "",   &D::TrainingQuestionSound, No},
    {"1.19",  K::Int32,     "",   &D::OfferTrainingMode,     No},
    {"1.2",   K::Int32,     "",   &D::CellSize,              Yes},
    {"1.21",  K::Text,      "",   &D::SongName,              Yes, Rule::Song},
    {"1.22",  K::Boolean,   "",   &D::SongLoops,             Yes},
    {"1.24",  K::Single,    "1",  &D::SoundMinDistance,      Yes, Rule::MinDistance},
    {"1.245", K::Boolean,   "",   &D::Use3DDistances,        Yes},
    {"1.25",  K::Single,    "",   &D::PlayerVelocity,        Yes},
    {"1.26",  K::Single,    "",   &D::NonPlayerVelocity,     Yes},
    {"1.265", K::Single,    "",   &D::WeaponVelocity,        Yes},
    {"1.27",  K::Int32,     "",   &D::AnnounceVolume,        Yes},
    {"1.29",  K::Int32,     "",   &D::StartWeapon,           No},
    {"1.3",   K::Int32,     "",   &D::SaveSlotCount,         Yes, Rule::SaveSlots},
    {"1.304", K::Int16,     "",   Unused,                    No},
    {"1.305", K::Boolean,   "-1", &D::MouseAllowed,          No},
    {"1.31",  K::Int32,     "",   &D::CheatCodePoints,       Yes},
    {"1.32",  K::UpperText, "",   &D::CheatCode1,            AsText},
    {"1.33",  K::UpperText, "",   &D::CheatCode2,            AsText},
    {"1.34",  K::UpperText, "",   &D::CheatCode3,            AsText},
    {"1.35",  K::UpperText, "",   &D::CheatCode4,            AsText},
    {"1.36",  K::UpperText, "",   &D::CheatCode5,            AsText},
    {"1.37",  K::UpperText, "",   &D::CheatCode6,            AsText},
    {"1.38",  K::UpperText, "",   &D::CheatCode7,            AsText},
    {"1.39",  K::UpperText, "",   &D::CheatCode8,            AsText},
    {"1.4",   K::UpperText, "",   &D::CheatCode9,            AsText},
    {"1.41",  K::UpperText, "",   &D::CheatCode10,           AsText},
    {"1.415", K::UpperText, "",   Unused,                    No},
    {"1.417", K::Boolean,   "",   Unused,                    No},
    {"1.418", K::Boolean,   "",   Unused,                    No},
    {"1.42",  K::Boolean,   "",   Unused,                    No},
    {"1.425", K::Int16,     "4",  Unused,                    No},
    {"1.43",  K::Int32,     "",   Unused,                    No},
    {"1.44",  K::Text,      "",   Unused,                    No},
    {"1.45",  K::Text,      "",   Unused,                    No},
    {"1.46",  K::Text,      "",   Unused,                    No},
    {"1.47",  K::Text,      "",   Unused,                    No},
    {"1.475", K::Text,      "",   Unused,                    No},
    {"1.48",  K::Text,      "",   Unused,                    No},
    {"1.49",  K::Text,      "",   Unused,                    No},
    {"1.5",   K::Text,      "",   &D::UserLevelList,         No,  Rule::UserLevels},

    // ---- movement, turning and vehicles
    {"2.01",  K::Single,    "",   &D::FStepSize,               Yes},
    {"2.02",  K::Single,    "",   &D::BStepSize,               Yes},
    {"2.03",  K::Single,    "",   &D::SingleStepInterval,      Yes},
    {"2.04",  K::Single,    "",   &D::CruiseSpeed,             Yes},
    {"2.05",  K::Single,    "",   &D::TurnStep,                Yes},
    {"2.06",  K::Number,    "",   &D::QuarterTurnRate,         Yes, Rule::TurnRate},
    {"2.07",  K::Boolean,   "",   &D::TurnAtOpenings,          Yes},
    {"2.071", K::Single,    "0",  Unused,                      Yes},
    {"2.072", K::Single,    "0",  Unused,                      Yes},
    {"2.08",  K::Boolean,   "",   &D::VehicleMode,             Yes},
    {"2.09",  K::Single,    "",   Unused,                      ByPart, Rule::NumberParts, nullptr,
              {&D::VehicleMin, &D::VehicleMax, &D::VehicleIncrement}, 3},
    {"2.1",   K::Single,    "",   &D::VehicleAcceleration,     Yes},
    {"2.105", K::Text,      "",   &D::VehicleSpeedSoundPrefix, Yes},
    {"2.11",  K::Text,      "",   &D::VehicleStartStopSound,   Yes},
    {"2.12",  K::Int32,     "",   &D::VehicleTurnNeedsSpeed,   Yes},
    {"2.13",  K::Text,      "",   &D::TurnLeftSound,           Yes},
    {"2.14",  K::Text,      "",   &D::TurnRightSound,          Yes},
    {"2.15",  K::Text,      "",   &D::VehicleCannotTurnSound,  Yes},
    {"2.16",  K::Text,      "",   &D::VehicleGearSound,        Yes},

    // ---- sound names
    {"3.01",  K::Text,        "", &D::HurtSound,            Yes},
    {"3.02",  K::Text,        "", &D::DeathSound,           Yes},
    {"3.03",  K::Text,        "", &D::ObjectContactSound,   Yes},
    {"3.04",  K::Text,        "", &D::WallBumpSound,        Yes},
    {"3.05",  K::Text,        "", &D::ObjectBumpSound,      Yes},
    {"3.06",  K::Text,        "", &D::MonsterBumpSound,     Yes},
    {"3.07",  K::Text,        "", &D::MonsterGoneSound,     Yes},
    {"3.08",  K::Text,        "", &D::ObjectDestroyedSound, Yes},
    {"3.09",  K::Text,        "", &D::CreatureBlastSound,   Yes},
    {"3.1",   K::Text,        "", &D::StealSound,           Yes},
    {"3.11",  K::Text,        "", &D::MonsterBehindSound,   Yes},
    {"3.12",  K::TrimmedText, "", &D::MonsterHitSound,      AsText},
    {"3.13",  K::TrimmedText, "", &D::MonsterDeathCue,      AsText},
    {"3.15",  K::Text,        "", &D::LocatorFrontCue,      Yes},
    {"3.16",  K::Text,        "", &D::LocatorBehindCue,     Yes},
    {"3.17",  K::Text,        "", &D::LocatorArrivalCue,    Yes},
    {"3.18",  K::Text,        "", &D::LocatorNewObjectCue,  Yes},
    {"3.19",  K::Text,        "", Unused,                   ByPart, Rule::NameParts, &D::ScanSounds, {}, 4},
    {"3.193", K::Text,        "", &D::ScanMenuFrontSound,   AsTrimmed},
    {"3.195", K::Text,        "", &D::TargetAboveSound,     AsTrimmed},
    {"3.196", K::Text,        "", &D::TargetBelowSound,     AsTrimmed},
    {"3.2",   K::Text,        "", Unused,                   ByPart, Rule::NameParts, &D::AimingAidSounds, {}, 3},
    {"3.205", K::Text,        "", Unused,                   No, Rule::NameParts, &D::TargetSounds, {}, 2,
              /*LastTakesRest=*/false},
    {"3.21",  K::Text,        "", Unused,                   ByPart, Rule::NameParts, &D::MonsterAlertSounds, {}, 2},
    {"3.215", K::Text,        "", &D::FacingOffsetSound,    No},
    {"3.22",  K::Text,        "", &D::LevelSound,           Yes},
    {"3.23",  K::Text,        "", &D::InventoryOpenSound,   Yes},
    {"3.24",  K::Text,        "", &D::InventoryCloseSound,  Yes},
    {"3.25",  K::Text,        "", &D::CheatListWrittenSound, Yes},
    {"3.26",  K::Text,        "", &D::SaveQuestionSound,    Yes},
    {"3.27",  K::Text,        "", &D::ChooseSaveSlotSound,  Yes},
    {"3.28",  K::Text,        "", &D::GameLoadedSound,      Yes},
    {"3.29",  K::Text,        "", &D::LoadGamePromptSound,  Yes},
    {"3.3",   K::Text,        "", &D::ChooseLoadSlotSound,  Yes},
    {"3.31",  K::Text,        "", &D::TeleportSound,        Yes},
    {"3.32",  K::Text,        "", &D::AmmoEmptySound,       Yes},
    {"3.33",  K::Text,        "", &D::NoAmmoSound,          Yes},
    {"3.34",  K::Text,        "", &D::GameOverSound,        Yes},
    {"3.35",  K::Text,        "", &D::TimedBlastSound,      Yes},
    {"3.36",  K::Text,        "", &D::HeartbeatSound,       Yes},
    {"3.37",  K::Text,        "", &D::MarkedLocationSound,  Yes},
    {"3.38",  K::Text,        "", &D::DistanceWordSound,    Yes},
    {"3.39",  K::Text,        "", &D::NavigationJoinSound,  Yes},
    {"3.4",   K::Text,        "", &D::DimensionJoinSound,   Yes},
    {"3.41",  K::Text,        "", &D::DistanceUnitSound,    Yes},
    {"3.42",  K::Text,        "", &D::LevelChangeSound,     Yes},
    {"3.43",  K::Text,        "", &D::ZeroSound,            Yes},
    {"3.44",  K::Text,        "", &D::BackgroundSound,      Yes},
    {"3.45",  K::Text,        "", &D::WallBlastSound,       Yes},
    {"3.46",  K::Text,        "", &D::MenuBeepSound,        Yes},
    {"3.47",  K::Text,        "", &D::YesSound,             Yes},
    {"3.48",  K::Text,        "", &D::NoSound,              Yes},
    {"3.49",  K::Text,        "", &D::TakenSound,           Yes},
    {"3.5",   K::Text,        "", &D::OptionsGreetingSound, Yes},
    {"3.51",  K::Text,        "", Unused,                   Yes},
    {"3.52",  K::Text,        "", &D::OffSound,             Yes},
    {"3.53",  K::Text,        "", &D::OnSound,              Yes},
    {"3.54",  K::Text,        "", &D::CueLevel2Sound,       Yes},
    {"3.55",  K::Text,        "", &D::CueLevel1Sound,       Yes},
    {"3.56",  K::Text,        "", &D::OptionRefusedSound,   Yes},
    {"3.565", K::Text,        "", Unused,                   Yes, Rule::NameEntry, &D::OptionsMenuSounds, {}, 1},
    {"3.566", K::Text,        "", Unused,                   Yes, Rule::NameEntry, &D::OptionsMenuSounds, {}, 2},
    {"3.567", K::Text,        "", Unused,                   Yes, Rule::NameEntry, &D::OptionsMenuSounds, {}, 3},
    {"3.568", K::Text,        "", Unused,                   Yes, Rule::NameEntry, &D::OptionsMenuSounds, {}, 4},
    {"3.57",  K::Text,        "", &D::ExitsIntroSound,      Yes},
    {"3.58",  K::Text,        "", &D::DirectionAheadSound,  Yes},
    {"3.59",  K::Text,        "", &D::DirectionBehindSound, Yes},
    {"3.6",   K::Text,        "", &D::DirectionLeftSound,   Yes},
    {"3.61",  K::Text,        "", &D::DirectionRightSound,  Yes},
    {"3.62",  K::Text,        "", &D::ScoreSound,           Yes},
    {"3.63",  K::Text,        "", &D::ErrorSound,           Yes},
    {"3.64",  K::Text,        "", &D::NoneSound,            Yes},
    {"3.65",  K::Text,        "", &D::SilentGapSound,       Yes},
    {"3.66",  K::Text,        "", &D::QuantitySound,        Yes},
    {"3.67",  K::Text,        "", &D::UnlockedSound,        Yes},
    {"3.68",  K::Text,        "", &D::LockedSound,          Yes},
    {"3.69",  K::Text,        "", &D::HealSound,            Yes},
    {"3.7",   K::Text,      "nm", &D::NumberSoundFolder,    Yes},
    {"3.71",  K::Text,        "", &D::HelpOpeningSound,     Yes},
    {"3.72",  K::Text,        "", &D::HealthIntroSound,     Yes},
    {"3.73",  K::Text,        "", &D::PercentSound,         Yes},
    {"3.74",  K::Text,        "", &D::WeaponIntroSound,     Yes},
    {"3.75",  K::Text,        "", &D::AmmoIntroSound,       Yes},
    {"3.76",  K::Text,        "", &D::ArmourIntroSound,     Yes},
    {"3.77",  K::Text,        "", &D::InventoryPromptSound, Yes},
    {"3.78",  K::Text,        "", &D::ListItemSound,        Yes},
    {"3.79",  K::Text,        "", &D::DifficultySound,      Yes},
    {"3.8",   K::Text,        "", Unused,                   ByPart, Rule::NameParts, &D::WallIndicatorSounds, {}, 4,
              /*LastTakesRest=*/true, /*TrimPartsAtRunTime=*/false},
    {"3.81",  K::Text,        "", &D::LocationMarkedSound,  Yes},
    {"3.82",  K::Text,        "", &D::QuitPromptSound,      Yes},
    {"3.83",  K::Text,        "", &D::GoodbyeSound,         Yes},
    {"3.84",  K::Text,        "", &D::PointSound,           Yes},
    {"3.85",  K::Text,        "", &D::LookAheadEndSound2,   Yes},
    {"3.86",  K::Text,        "", &D::LookAheadEndSound1,   Yes},
    {"3.87",  K::Text,        "", &D::UnlockSound,          Yes},
    {"3.88",  K::Text,        "", &D::WeaponUnavailableSound, Yes},
    {"3.89",  K::Text,        "", &D::DoorClosingSound,     Yes},
    {"3.9",   K::Text,        "", &D::LocatorOnSound,       Yes},
    {"3.91",  K::Text,        "", &D::LocatorOffSound,      Yes},
    {"3.92",  K::Text,        "", &D::CueKeySound,          Yes},
    {"3.93",  K::Text,        "", &D::ScopePowerSound,      Yes},

    // ---- object locator, hearing, steps, detection, volumes
    {"4.01",  K::Int32,   "",      &D::Type99ObjectsOn,         Yes},
    {"4.02",  K::Int32,   "",      &D::MonsterRemainsOn,        Yes},
    {"4.03",  K::Int32,   "",      &D::LocatorArrivalOn,        Yes},
    {"4.04",  K::Int32,   "",      &D::FocusedObjectOnly,       Yes},
    {"4.05",  K::Single,  "",      &D::HearingRange,            Yes},
    {"4.055", K::Single,  "10",    &D::MaxAudibleObjectScale,   Yes},
    {"4.06",  K::Boolean, "",      &D::LocatorStaysOn,          Yes},
    {"4.07",  K::Number,  "",      &D::StartLocatorOn,          Yes},
    {"4.08",  K::Int32,   "",      &D::LocatorNameMode,         Yes},
    {"4.09",  K::Boolean, "",      &D::LocatorSpeaksDistance,   Yes},
    {"4.1",   K::Boolean, "",      &D::LocatorThroughWalls,     Yes},
    {"4.11",  K::Int32,   "",      &D::AmbientOption,           Yes},
    {"4.12",  K::Int32,   "",      &D::StepOption,              Yes},
    {"4.13",  K::Int32,   "",      &D::StepEchoVolume,          Yes, Rule::StepEchoVolume},
    {"4.14",  K::Boolean, "",      &D::StepPitchVariation,      Yes},
    {"4.15",  K::Int32,   "",      &D::AimingAidOn,             Yes},
    {"4.16",  K::Int32,   "",      &D::UnlimitedBatteries,      Yes},
    {"4.17",  K::Int32,   "",      &D::MonsterGoneSoundOn,      Yes},
    {"4.18",  K::Int32,   "",      &D::BumpSoundsOn,            Yes},
    {"4.19",  K::Int32,   "",      &D::HeartbeatOn,             Yes},
    {"4.2",   K::Boolean, "",      Unused,                      Yes},
    {"4.21",  K::Boolean, "",      &D::MonsterShotsHitMonsters, Yes},
    {"4.22",  K::Boolean, "",      &D::NearestMonsterAlert,     Yes},
    {"4.23",  K::Single,  "",      &D::MonsterAlertDistance,    Yes},
    {"4.24",  K::Single,  "",      &D::NearValue,               Yes},
    {"4.245", K::Single,  "0.1",   &D::SightStep,               Yes},
    {"4.25",  K::Single,  "",      &D::DetectionBaseRange,      Yes},
    {"4.255", K::Single,  "10",    &D::AudibleMonsterLimit,     Yes},
    {"4.256", K::Int32,   "10",    &D::AudibleObjectLimit,      Yes},
    {"4.26",  K::Int32,   "-1500", &D::SoundConeOutsideVolume,  Yes},
    {"4.27",  K::Int32,   "-1500", &D::MonsterVolume,           Yes},
    {"4.28",  K::Int32,   "0",     &D::ScanDistanceDigits,      Yes},

    // ---- ambience and walking look-ahead
    {"5.01",  K::Int32,   "",      &D::RoomAmbientVolumeOffset, Yes},
    {"5.02",  K::Boolean, "",      &D::AmbientFrontMuting,      Yes},
    {"5.03",  K::Int32,   "",      &D::WallLookAheadSteps,      Yes},
    {"5.04",  K::Text,    "",      &D::MonsterAheadSound,       Yes},
    {"5.05",  K::Text,    "",      &D::ObjectAheadSound,        Yes},

    // ---- ammunition, aiming, charging and timed objects
    {"6.01",  K::Single,      "",    &D::TimedBlastDamage,      Yes},
    {"6.015", K::Single,      "0.5", &D::ProximityFuseDistance, Yes},
    {"6.017", K::Single,      "0.5", &D::TimedBlastRadius,      Yes},
    {"6.02",  K::List,        "X",   Unused,                    No, Rule::AmmoTypes},
    {"6.03",  K::TrimmedText, "",    &D::AimSound,              AsText},
    {"6.04",  K::Single,      "",    Unused,                    ByPart, Rule::NumberParts, nullptr,
              {&D::AimDistanceStart, &D::AimDistanceStep, nullptr}, 2},
    {"6.05",  K::Single,      "4",   &D::ChargeTime,            Yes},
    {"6.06",  K::Text,        "",    &D::ChargeSound,           Yes},
    {"6.07",  K::Number,      " 0",  &D::ChargeSoundLoops,      Yes},

    // ---- armour
    {"7.01",  K::List,  "X", Unused,          No, Rule::ArmourTypes},
    {"7.02",  K::Int32, "",  &D::StartArmour, No},

    // ---- default key bindings
    {"8.01",  K::List,  "X", Unused,          No, Rule::KeyBindings},

    // ---- options menus (9.02 also reads the item lines 9.03 to 9.27)
    {"9.01",  K::Int32, "",    Unused,                  No,  Rule::MenuCount},
    {"9.015", K::Text,  "wav", &D::MenuSoundExtension,  Yes},
    {"9.02",  K::List,  ".",   Unused,                  No,  Rule::OptionsMenus},

    // ---- intervals of the game step
    {"10.01", K::Single, "0.5", &D::DetectionInterval,      No},
    {"10.02", K::Single, "0.5", &D::MonsterPassInterval,    No},
    {"10.03", K::Single, "0.5", &D::MonsterMoveInterval,    No},
    {"10.04", K::Single, "0.5", &D::SoundPlacementInterval, No},
    {"10.05", K::Single, "0.5", &D::ObjectsPassInterval,    No},
    {"10.06", K::Single, "0.5", &D::AimingPassInterval,     No},
    {"10.07", K::Single, "0.5", &D::EventTimerInterval,     No},
    {"10.08", K::Single, "0.5", &D::HeartbeatInterval,      No},
    {"10.09", K::Single, "0.1", &D::HomingTimeStep,         No},

    // ---- the designer's program shortcuts
    {"11.01", K::List, "X", Unused, No, Rule::ShellPrograms},
};
// clang-format on

}  // namespace

std::span<const DefinitionLine> DefinitionCatalogue() {
    return kCatalogue;
}

// Rounds in double and narrows last, so two numbers that round to the same five decimals become
// the same float and can be compared with ==. A plain cast could keep a small parsing or
// arithmetic error and make equal lines differ.
float DefinitionLineNumber(double line) {
    // For 4.055004 the product is about 405500.4, which rounds to 405500 and gives the float
    // nearest 4.055; 4.055006 rounds to 405501 and gives 4.05501, a different number.
    return static_cast<float>(std::nearbyint(line * 1e5) / 1e5);
}

// The result points into kCatalogue, so the caller does not own it and it stays valid for the
// whole run. Four decimals count here, against five in DefinitionLineNumber: 1.02504 becomes 10250
// and finds 1.025, while 1.02506 becomes 10251 and finds nothing.
const DefinitionLine* FindDefinitionLine(float line) {
    // Compared as decimals: both sides in ten-thousandths.
    double wanted = std::nearbyint(static_cast<double>(line) * 1e4);
    // NaN and the infinities pass through the rounding unchanged and can equal no catalogue
    // number, so the scan is skipped.
    if (!std::isfinite(wanted)) return nullptr;
    for (const DefinitionLine& entry : kCatalogue) {
        // The numbers cannot be compared directly: the float for 1.025 widens to about 1.02499998,
        // while strtod gives the double nearest 1.025. Scaled and rounded, both become 10250. The
        // finest numbers in the table have three decimals, so neighbours such as 4.255 and 4.256
        // stay ten units apart, at 42550 and 42560.
        if (std::nearbyint(std::strtod(entry.Line, nullptr) * 1e4) == wanted) return &entry;
    }
    return nullptr;
}

// Writes through a pointer to member, so one function serves settings of different types. The type
// held by `value` must be exactly the setting's type: an int16_t handed in for an int32_t setting
// is not widened but ignored, without an error, and the setting keeps its old value. Changing a
// setting's type in Definition therefore means changing its row's Kind and the conversion as well.
void AssignDefinitionField(const DefinitionField& field, const DefinitionValue& value) {
    std::visit(
        [&value](auto member) {
            // The test has to be made at compile time: Def.*member is not valid for a
            // std::monostate, so an ordinary if would not compile. An Unused row ends here with
            // nothing stored.
            if constexpr (!std::is_same_v<decltype(member), std::monostate>) {
                using T = std::remove_reference_t<decltype(Def.*member)>;
                // Def.*member is an lvalue, so decltype yields a reference, and T is the bare type
                // that get_if needs. get_if returns null when `value` holds another type, where
                // std::get would throw.
                if (const T* v = std::get_if<T>(&value)) Def.*member = *v;
            }
        },
        field);
}

// Sets the song's name and count together. In "theme*12.mp3" the star is at 5 and the dot at 8, so
// the count text is "12" and the name becomes "theme*.mp3": the star stays and marks where the
// number was taken out.
void SetSongFromText(const std::string& value) {
    std::size_t star = value.find('*');
    if (star == std::string::npos) {
        Def.SongName = value;
        // An empty or one-character value replaces the name but leaves SongCount as it was;
        // "theme.mp3" sets it to 1.
        if (value.size() > 1) Def.SongCount = 1;
        return;
    }
    std::size_t dot = value.find('.');
    // The first dot of the whole value is the one tested, and it has to lie after the star.
    // Positions are unsigned, so with a dot in front of the star the length dot - star - 1 would
    // wrap to a huge number.
    if (dot == std::string::npos || dot < star)
        throw EngineError(kErrInvalidCall, "Song name without a \".\" after its \"*\"");
    std::string count = value.substr(star + 1, dot - star - 1);
    // Converted into a local before Def is touched, so if either call throws, the previous name
    // and count both stay.
    int16_t songs = RoundToInt16(TextToNumberOrError(count));
    Def.SongName = value.substr(0, star + 1) + value.substr(dot);
    Def.SongCount = songs;
}

// Blanks and empty fields are kept as they are. "a,b,c,d" with maxFields 3 gives "a", "b" and
// "c,d"; an empty value gives one empty field. Too few commas give fewer fields and no error here,
// so a caller checks the size before indexing and can fail through ThrowTooFewFields.
std::vector<std::string> SplitFields(const std::string& value, std::size_t maxFields) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // One place is held back for the rest of the text. Written as size + 1 instead of maxFields -
    // 1, the test does not wrap when maxFields is 0; that case, like 1, returns the whole value as
    // one field.
    while (fields.size() + 1 < maxFields) {
        std::size_t comma = value.find(',', start);
        if (comma == std::string::npos) break;
        fields.push_back(value.substr(start, comma - start));
        // After a comma at the very end, start equals value.size(). find then returns npos and
        // substr gives an empty string instead of throwing, so "a," yields "a" and "".
        start = comma + 1;
    }
    fields.push_back(value.substr(start));
    return fields;
}

// Hands back the count it was given, so the check can wrap the value where it is used. A count
// equal to kMaxSaveSlots still passes; one more raises the subscript error.
int32_t CheckedSaveSlotCount(int32_t count) {
    if (count > kMaxSaveSlots) throw EngineError(kErrSubscript, "Too many save slots");
    return count;
}

// Declared [[noreturn]], so a function that calls it for a short list needs no return statement
// after the call. It shares its error code with the slot check above, and only the message tells
// the two apart.
void ThrowTooFewFields() {
    throw EngineError(kErrSubscript, "Too few comma-separated fields");
}

}  // namespace vorrik
