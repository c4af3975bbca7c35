/*
 * Checks how game.dm, a text file of lines such as "[3.01] value", fills the global Def; Data, the
 * recorded message boxes and game.log also show what a read did. One part builds a file from the
 * whole catalogue, with values that tell the settings apart, and reads it both plain and
 * scrambled. The other part feeds short bodies behind a valid head and looks at defaults,
 * conversions, warnings, limits and fatal ends. A fatal end arrives as ProgramExit after a message
 * box. Def and the box list outlive a read, so loops clear what the next case looks at.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition_reader.h"
#include "engine/data/definition_table.h"
#include "engine/data/game_identity.h"
#include "engine/data/scrambler.h"
#include "engine/shell/engine_settings.h"
#include "engine_test.h"
#include "file_opens.h"

namespace vorrik {
namespace {

using D = Definition;
using platform::Control;
using testing::EngineTest;

// The setting each single-valued line of game.dm fills.
const std::map<std::string, DefinitionField> kSettingOfLine = {
    {"1.03", &D::GameTitle},
    {"1.04", &D::GameSubtitle},
    {"1.06", &D::IntroSound},
    {"1.07", &D::IntroSound2},
    {"1.08", &D::IntroSound3},
    {"1.09", &D::IntroMusic},
    {"1.1", &D::LeaveLevelSound},
    {"1.11", &D::TitleAnimation},
    {"1.12", &D::UseSoundLibrary},
    {"1.13", &D::QuietMissingSounds},
    {"1.15", &D::MaxExperienceLevel},
    {"1.16", &D::TitleMenuSound},
    {"1.17", &D::DifficultySoundPrefix},
    {"1.18", &D::TrainingQuestionSound},
    {"1.19", &D::OfferTrainingMode},
    {"1.2", &D::CellSize},
    {"1.22", &D::SongLoops},
    {"1.245", &D::Use3DDistances},
    {"1.25", &D::PlayerVelocity},
    {"1.26", &D::NonPlayerVelocity},
    {"1.265", &D::WeaponVelocity},
    {"1.27", &D::AnnounceVolume},
    {"1.29", &D::StartWeapon},
    {"1.3", &D::SaveSlotCount},
    {"1.305", &D::MouseAllowed},
    {"1.31", &D::CheatCodePoints},
    {"1.32", &D::CheatCode1},
    {"1.33", &D::CheatCode2},
    {"1.34", &D::CheatCode3},
    {"1.35", &D::CheatCode4},
    {"1.36", &D::CheatCode5},
    {"1.37", &D::CheatCode6},
    {"1.38", &D::CheatCode7},
    {"1.39", &D::CheatCode8},
    {"1.4", &D::CheatCode9},
    {"1.41", &D::CheatCode10},
    {"2.01", &D::FStepSize},
    {"2.02", &D::BStepSize},
    {"2.03", &D::SingleStepInterval},
    {"2.04", &D::CruiseSpeed},
    {"2.05", &D::TurnStep},
    {"2.07", &D::TurnAtOpenings},
    {"2.08", &D::VehicleMode},
    {"2.1", &D::VehicleAcceleration},
    {"2.105", &D::VehicleSpeedSoundPrefix},
    {"2.11", &D::VehicleStartStopSound},
    {"2.12", &D::VehicleTurnNeedsSpeed},
    {"2.13", &D::TurnLeftSound},
    {"2.14", &D::TurnRightSound},
    {"2.15", &D::VehicleCannotTurnSound},
    {"2.16", &D::VehicleGearSound},
    {"3.01", &D::HurtSound},
    {"3.02", &D::DeathSound},
    {"3.03", &D::ObjectContactSound},
    {"3.04", &D::WallBumpSound},
    {"3.05", &D::ObjectBumpSound},
    {"3.06", &D::MonsterBumpSound},
    {"3.07", &D::MonsterGoneSound},
    {"3.08", &D::ObjectDestroyedSound},
    {"3.09", &D::CreatureBlastSound},
    {"3.1", &D::StealSound},
    {"3.11", &D::MonsterBehindSound},
    {"3.12", &D::MonsterHitSound},
    {"3.13", &D::MonsterDeathCue},
    {"3.15", &D::LocatorFrontCue},
    {"3.16", &D::LocatorBehindCue},
    {"3.17", &D::LocatorArrivalCue},
    {"3.18", &D::LocatorNewObjectCue},
    {"3.193", &D::ScanMenuFrontSound},
    {"3.195", &D::TargetAboveSound},
    {"3.196", &D::TargetBelowSound},
    {"3.215", &D::FacingOffsetSound},
    {"3.22", &D::LevelSound},
    {"3.23", &D::InventoryOpenSound},
    {"3.24", &D::InventoryCloseSound},
    {"3.25", &D::CheatListWrittenSound},
    {"3.26", &D::SaveQuestionSound},
    {"3.27", &D::ChooseSaveSlotSound},
    {"3.28", &D::GameLoadedSound},
    {"3.29", &D::LoadGamePromptSound},
    {"3.3", &D::ChooseLoadSlotSound},
    {"3.31", &D::TeleportSound},
    {"3.32", &D::AmmoEmptySound},
    {"3.33", &D::NoAmmoSound},
    {"3.34", &D::GameOverSound},
    {"3.35", &D::TimedBlastSound},
    {"3.36", &D::HeartbeatSound},
    {"3.37", &D::MarkedLocationSound},
    {"3.38", &D::DistanceWordSound},
    {"3.39", &D::NavigationJoinSound},
    {"3.4", &D::DimensionJoinSound},
    {"3.41", &D::DistanceUnitSound},
    {"3.42", &D::LevelChangeSound},
    {"3.43", &D::ZeroSound},
    {"3.44", &D::BackgroundSound},
    {"3.45", &D::WallBlastSound},
    {"3.46", &D::MenuBeepSound},
    {"3.47", &D::YesSound},
    {"3.48", &D::NoSound},
    {"3.49", &D::TakenSound},
    {"3.5", &D::OptionsGreetingSound},
    {"3.52", &D::OffSound},
    {"3.53", &D::OnSound},
    {"3.54", &D::CueLevel2Sound},
    {"3.55", &D::CueLevel1Sound},
    {"3.56", &D::OptionRefusedSound},
    {"3.57", &D::ExitsIntroSound},
    {"3.58", &D::DirectionAheadSound},
    {"3.59", &D::DirectionBehindSound},
    {"3.6", &D::DirectionLeftSound},
    {"3.61", &D::DirectionRightSound},
    {"3.62", &D::ScoreSound},
    {"3.63", &D::ErrorSound},
    {"3.64", &D::NoneSound},
    {"3.65", &D::SilentGapSound},
    {"3.66", &D::QuantitySound},
    {"3.67", &D::UnlockedSound},
    {"3.68", &D::LockedSound},
    {"3.69", &D::HealSound},
    {"3.7", &D::NumberSoundFolder},
    {"3.71", &D::HelpOpeningSound},
    {"3.72", &D::HealthIntroSound},
    {"3.73", &D::PercentSound},
    {"3.74", &D::WeaponIntroSound},
    {"3.75", &D::AmmoIntroSound},
    {"3.76", &D::ArmourIntroSound},
    {"3.77", &D::InventoryPromptSound},
    {"3.78", &D::ListItemSound},
    {"3.79", &D::DifficultySound},
    {"3.81", &D::LocationMarkedSound},
    {"3.82", &D::QuitPromptSound},
    {"3.83", &D::GoodbyeSound},
    {"3.84", &D::PointSound},
    {"3.85", &D::LookAheadEndSound2},
    {"3.86", &D::LookAheadEndSound1},
    {"3.87", &D::UnlockSound},
    {"3.88", &D::WeaponUnavailableSound},
    {"3.89", &D::DoorClosingSound},
    {"3.9", &D::LocatorOnSound},
    {"3.91", &D::LocatorOffSound},
    {"3.92", &D::CueKeySound},
    {"3.93", &D::ScopePowerSound},
    {"4.01", &D::Type99ObjectsOn},
    {"4.02", &D::MonsterRemainsOn},
    {"4.03", &D::LocatorArrivalOn},
    {"4.04", &D::FocusedObjectOnly},
    {"4.05", &D::HearingRange},
    {"4.055", &D::MaxAudibleObjectScale},
    {"4.06", &D::LocatorStaysOn},
    {"4.07", &D::StartLocatorOn},
    {"4.08", &D::LocatorNameMode},
    {"4.09", &D::LocatorSpeaksDistance},
    {"4.1", &D::LocatorThroughWalls},
    {"4.11", &D::AmbientOption},
    {"4.12", &D::StepOption},
    {"4.14", &D::StepPitchVariation},
    {"4.15", &D::AimingAidOn},
    {"4.16", &D::UnlimitedBatteries},
    {"4.17", &D::MonsterGoneSoundOn},
    {"4.18", &D::BumpSoundsOn},
    {"4.19", &D::HeartbeatOn},
    {"4.21", &D::MonsterShotsHitMonsters},
    {"4.22", &D::NearestMonsterAlert},
    {"4.23", &D::MonsterAlertDistance},
    {"4.24", &D::NearValue},
    {"4.245", &D::SightStep},
    {"4.25", &D::DetectionBaseRange},
    {"4.255", &D::AudibleMonsterLimit},
    {"4.256", &D::AudibleObjectLimit},
    {"4.26", &D::SoundConeOutsideVolume},
    {"4.27", &D::MonsterVolume},
    {"4.28", &D::ScanDistanceDigits},
    {"5.01", &D::RoomAmbientVolumeOffset},
    {"5.02", &D::AmbientFrontMuting},
    {"5.03", &D::WallLookAheadSteps},
    {"5.04", &D::MonsterAheadSound},
    {"5.05", &D::ObjectAheadSound},
    {"6.01", &D::TimedBlastDamage},
    {"6.015", &D::ProximityFuseDistance},
    {"6.017", &D::TimedBlastRadius},
    {"6.03", &D::AimSound},
    {"6.05", &D::ChargeTime},
    {"6.06", &D::ChargeSound},
    {"6.07", &D::ChargeSoundLoops},
    {"7.02", &D::StartArmour},
    {"9.015", &D::MenuSoundExtension},
    {"10.01", &D::DetectionInterval},
    {"10.02", &D::MonsterPassInterval},
    {"10.03", &D::MonsterMoveInterval},
    {"10.04", &D::SoundPlacementInterval},
    {"10.05", &D::ObjectsPassInterval},
    {"10.06", &D::AimingPassInterval},
    {"10.07", &D::EventTimerInterval},
    {"10.08", &D::HeartbeatInterval},
    {"10.09", &D::HomingTimeStep},
};

// The lines whose value is more than one setting, as a designer writes them.
const std::map<std::string, std::vector<std::string>> kSpecialLines = {
    {"1.01", {"mygame"}},
    {"1.025", {"200"}},
    {"1.21", {"music*3.ogg"}},
    {"1.24", {"2"}},
    {"1.3", {"200"}},  // the most save slots a game may have
    {"1.5", {"1, 2, 10"}},
    {"2.06", {"0.75"}},
    {"2.09", {"-2, 10, 2.5"}},
    {"3.19", {"a.wav, b.wav ,c.wav,d.wav,e.wav"}},
    {"3.2", {"r.wav,p.wav,t.wav"}},
    {"3.205", {"on.wav, off.wav, extra.wav"}},
    {"3.21", {"ahead.wav,behind.wav"}},
    {"3.565", {"m1.wav"}},
    {"3.566", {"m2.wav"}},
    {"3.567", {"m3.wav"}},
    {"3.568", {"m4.wav"}},
    {"3.8", {"e.wav,n.wav,w.wav,s.wav"}},
    {"4.13", {"-6000"}},
    {"6.02", {"10, Bullets, x", "5,Shells ,y,z", "X"}},
    {"6.04", {"1.5, 0.5, 9"}},
    {"7.01", {"Leather, 0.25, leather.wav", "X"}},
    {"8.01", {"6, 0, 32", "1, 2, 65.5", "X"}},
    {"9.01", {"2"}},
    {"9.02", {"G", "H"}},
    {"9.03", {"0, 65", "100, 6", "X"}},
    {"9.04", {"99, 1"}},
    {"11.01", {"notepad.exe", "X"}},
};

// The number is what orders the lines, so "1.1" stands for 1.10 and comes after "1.09", and "1.2"
// comes after "1.19".
double LineOf(const char* line) {
    return std::strtod(line, nullptr);
}

// A value for a single-valued line that no other line shares, and no default equals.
std::string FileValue(const DefinitionLine& e) {
    double n = LineOf(e.Line);
    // The type of the member pointer in the catalogue entry picks the kind of value, so a new kind
    // of setting needs a branch here and one in the check of EveryLineFillsItsSetting.
    return std::visit(
        [&](auto member) -> std::string {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, std::string D::*>) {
                // Already in capitals, so a line that turns its text into capitals gives the same
                // string back.
                return "S" + std::string(e.Line) + ".WAV";
            } else if constexpr (std::is_same_v<M, int32_t D::*>) {
                return std::to_string(std::lround(n * 1000));
            } else if constexpr (std::is_same_v<M, float D::*> || std::is_same_v<M, double D::*> ||
                                 std::is_same_v<M, Variant D::*>) {
                // The shortest text reads back as the same double, which lets the check compare
                // with n + 0.25 without a tolerance.
                return ShortestText(n + 0.25);
            } else if constexpr (std::is_same_v<M, bool D::*>) {
                // A fresh Definition holds the opposite, so the check can tell by inequality that
                // the line was read.
                return Definition{}.*member ? "FALSE" : "true";
            } else {
                // These lines fill no setting; a text kind gets a word and the rest a number, so
                // each is read as its kind.
                return e.Kind == LineKind::Text || e.Kind == LineKind::UpperText ? "unused" : "1";
            }
        },
        e.Field);
}

// Writes and reads game.dm for the tests and reaches what a read leaves behind: the log in the
// user folder and the boxes that the headless window recorded instead of showing.
class DefinitionReaderTest : public EngineTest {
  protected:
    // Writes game.dm and reads it; false when the read ended the program.
    bool Read(const std::string& body, const std::string& identity = "MYGAME") {
        WriteAll(Shell.Folders.GameFolder + "game.dm", body);
        // Catches ProgramExit alone: an EngineError that gets out of the reader fails the test and
        // does not pass for a proper fatal end.
        try {
            ReadGameDefinition(identity);
            return true;
        } catch (const platform::ProgramExit&) {
            return false;
        }
    }
    static std::string Lines(const std::vector<std::string>& lines) {
        std::string out;
        for (const auto& l : lines) out += l + "\r\n";
        return out;
    }
    // The heading, the game code and the format version.
    static std::string Head() { return "' Test game\r\n[1.01] MYGAME\r\n[1.025] 200\r\n"; }
    std::string Log() { return ReadAll(Shell.Folders.UserFolder + "game.log"); }
    const platform::RecordedBox& LastBox() {
        // A static empty box keeps the returned reference valid when nothing was shown, and its
        // empty text then fails the comparison in the test.
        static const platform::RecordedBox none;
        return hp->window.boxes.empty() ? none : hp->window.boxes.back();
    }
};

// The whole catalogue, from a file with every line.
std::string FixtureBody() {
    // The lines come out in catalogue order, which the reader needs: one that is behind its turn
    // is logged as obsolete and its value is lost.
    std::string body;
    for (const DefinitionLine& e : DefinitionCatalogue()) {
        auto special = kSpecialLines.find(e.Line);
        if (special != kSpecialLines.end()) {
            for (const auto& v : special->second)
                body += "[" + std::string(e.Line) + "] " + v + "\r\n";
            if (std::string(e.Line) == "9.02") {
                for (const char* items : {"9.03", "9.04"})
                    for (const auto& v : kSpecialLines.at(items))
                        body += "[" + std::string(items) + "] " + v + "\r\n";
            }
            continue;
        }
        // The trailing comment and the blanks before it must be cut off, or no text value would
        // match in the check.
        body += "[" + std::string(e.Line) + "] " + FileValue(e) + "   // " + e.Line + "\r\n";
    }
    return body;
}

// Runs the whole-file check twice; the parameter is true for the scrambled form of game.dm.
class DefinitionFixtureTest : public DefinitionReaderTest,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(DefinitionFixtureTest, EveryLineFillsItsSetting) {
    const bool scrambled = GetParam();
    Def.StepEchoOption = -1;
    // The key has to be there before the read: the file is scrambled with it here and the reader
    // takes it from Data to undo that.
    Data.DataKey = MakeDataKey("MYGAME");
    std::string body = FixtureBody();
    if (scrambled) {
        WriteAll(Shell.Folders.TempFolder + "fixture.txt", body);
        ASSERT_TRUE(ScrambleFile(Shell.Folders.TempFolder + "fixture.txt",
                                 Shell.Folders.GameFolder + "game.dm", Data.DataKey.Key));
        ReadGameDefinition("MYGAME");
        EXPECT_TRUE(Data.DefinitionScrambled);
    } else {
        // The first line of a plain file is passed over as its heading, so without this one [1.01]
        // would be lost and the read would end.
        ASSERT_TRUE(Read("' heading\r\n" + body));
        EXPECT_FALSE(Data.DefinitionScrambled);
    }
    EXPECT_FALSE(FileExists(Shell.Folders.TempFolder + "temp.tmp"));
    EXPECT_EQ(Log(), "");
    EXPECT_FALSE(Data.DefinitionWarnings);
    EXPECT_TRUE(hp->window.boxes.empty());

    // Every single-valued line, by the setting the file's documentation names for it.
    double previous = 0;
    for (const DefinitionLine& e : DefinitionCatalogue()) {
        double n = LineOf(e.Line);
        // The order has to be strict, since the reader goes through the catalogue and the file in
        // step and tells missing from obsolete lines by their numbers.
        EXPECT_GT(n, previous) << e.Line << " is out of order";
        previous = n;
        // Entries without a setting have nothing to compare, and the special lines are checked one
        // by one further down.
        if (std::holds_alternative<std::monostate>(e.Field) || kSpecialLines.count(e.Line))
            continue;
        auto expected = kSettingOfLine.find(e.Line);
        ASSERT_NE(expected, kSettingOfLine.end()) << e.Line << " has no documented setting";
        // The check of values below goes through e.Field itself and so would pass even if two
        // lines had their settings swapped; this comparison with the separate table catches that.
        EXPECT_EQ(expected->second, e.Field) << e.Line << " fills another setting";
        std::visit(
            [&](auto member) {
                using M = decltype(member);
                if constexpr (std::is_same_v<M, std::string D::*>) {
                    EXPECT_EQ(Def.*member, "S" + std::string(e.Line) + ".WAV") << e.Line;
                } else if constexpr (std::is_same_v<M, int32_t D::*>) {
                    EXPECT_EQ(Def.*member, std::lround(n * 1000)) << e.Line;
                } else if constexpr (std::is_same_v<M, float D::*>) {
                    EXPECT_EQ(Def.*member, static_cast<float>(n + 0.25)) << e.Line;
                } else if constexpr (std::is_same_v<M, double D::*>) {
                    EXPECT_EQ(Def.*member, n + 0.25) << e.Line;
                } else if constexpr (std::is_same_v<M, Variant D::*>) {
                    EXPECT_EQ(Def.*member, Variant(n + 0.25)) << e.Line;
                } else if constexpr (std::is_same_v<M, bool D::*>) {
                    EXPECT_NE(Def.*member, Definition{}.*member) << e.Line;
                }
            },
            e.Field);
    }

    // Keeps the letters as the file has them, although the identity given was MYGAME: the two are
    // compared without regard to case.
    EXPECT_EQ(Def.GameCode, "mygame");
    EXPECT_EQ(hp->window.Ctl(Control::LBLTitle1).text, "S1.03.WAV");
    EXPECT_EQ(hp->window.title, "S1.03.WAV");
    EXPECT_EQ(hp->window.Ctl(Control::LBLTitle2).text, "S1.04.WAV");
    // The number after the star moves into SongCount and the star stays in the name: music*3.ogg
    // gives music*.ogg and 3.
    EXPECT_EQ(Def.SongName, "music*.ogg");
    EXPECT_EQ(Def.SongCount, 3);
    EXPECT_EQ(Def.SoundMinDistance, 250);
    EXPECT_EQ(Def.SaveSlotCount, 200);
    // The blanks go and a comma closes each end, so that a search for ,1, finds level 1 and not
    // level 10.
    EXPECT_EQ(Def.UserLevelList, ",1,2,10,");
    EXPECT_EQ(Def.QuarterTurnRate, 0.75);
    EXPECT_EQ(Def.TurnInterval, 0.75f);
    EXPECT_EQ(Def.VehicleMin, -2);
    EXPECT_EQ(Def.VehicleMax, 10);
    EXPECT_EQ(Def.VehicleIncrement, 2.5f);
    // What becomes of surplus names differs by line: 3.19 has five for four places and the last
    // place takes the rest with its comma, while 3.205 drops its third.
    const std::pair<const Table<std::string>*, std::vector<std::string>> names[] = {
        {&Def.ScanSounds, {"a.wav", "b.wav", "c.wav", "d.wav,e.wav"}},
        {&Def.AimingAidSounds, {"r.wav", "p.wav", "t.wav"}},
        {&Def.TargetSounds, {"on.wav", "off.wav"}},
        {&Def.MonsterAlertSounds, {"ahead.wav", "behind.wav"}},
        {&Def.OptionsMenuSounds, {"m1.wav", "m2.wav", "m3.wav", "m4.wav"}},
        {&Def.WallIndicatorSounds, {"e.wav", "n.wav", "w.wav", "s.wav"}},
    };
    for (const auto& [table, want] : names)
        for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ((*table)[i + 1], want[i]);
    EXPECT_EQ(Def.StepEchoVolume, -6000);
    EXPECT_EQ(Def.StepEchoOption, 0);
    EXPECT_EQ(Def.AmmoTypeCount, 2);
    EXPECT_EQ(Def.AmmoStartAmount[1], 10);
    EXPECT_EQ(Def.AmmoName[1], "Bullets");
    EXPECT_EQ(Def.AmmoName[2], "Shells");
    // The third field runs to the end of the line, so the comma inside "y,z" does not split it.
    EXPECT_EQ(Def.AmmoExtraText[2], "y,z");
    EXPECT_EQ(Def.AimDistanceStart, 1.5f);
    EXPECT_EQ(Def.AimDistanceStep, 0.5f);
    EXPECT_EQ(Def.ArmourTypeCount, 1);
    EXPECT_EQ(Def.ArmourName[1], "Leather");
    EXPECT_EQ(Def.ArmourProtection[1], 0.25f);
    // The blank after the comma stays in this field, while the ammunition names above lose theirs.
    EXPECT_EQ(Def.ArmourSound[1], " leather.wav");
    EXPECT_EQ(Def.KeyBindingCount, 2);
    EXPECT_EQ(Def.KeyBindings[1].KeyBindingRef, 6);
    EXPECT_EQ(Def.KeyBindings[1].KeyBindingKeyCode, 32);
    EXPECT_EQ(Def.KeyBindings[2].KeyBindingShift, 2);
    // A row holds reference, shift and key code; 65.5 is a tie and rounds to the even 66.
    EXPECT_EQ(Def.KeyBindings[2].KeyBindingKeyCode, 66);
    EXPECT_FALSE(Def.KeyBindings[2].KeyBindingAssigned);
    EXPECT_EQ(Def.OptionsMenuItemCount[0], 2);
    EXPECT_EQ(Def.OptionsMenuName[1], "G");
    EXPECT_EQ(Def.OptionsMenuName[2], "H");
    EXPECT_EQ(Def.OptionsMenuItemCount[1], 2);
    EXPECT_EQ(Def.OptionsItemKey[1][1], 65);
    // An item row gives the shift first and the key second, so "100, 6" puts 100 here.
    EXPECT_EQ(Def.OptionsItemShift[1][2], 100);
    EXPECT_EQ(Def.OptionsMenuItemCount[2], 1);
    EXPECT_EQ(Def.OptionsItemShift[2][1], 99);
    EXPECT_EQ(Def.ShellProgramCount, 1);
    EXPECT_EQ(Def.ShellProgram[1], "notepad.exe");
}

INSTANTIATE_TEST_SUITE_P(PlainAndScrambled, DefinitionFixtureTest, ::testing::Bool());

TEST_F(DefinitionReaderTest, AbsentLinesTakeTheirDefaults) {
    ASSERT_TRUE(Read(Head()));
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Def.SoundMinDistance, 125);
    EXPECT_TRUE(Def.MouseAllowed);
    EXPECT_EQ(Def.SightStep, 0.1f);
    EXPECT_EQ(Def.MonsterVolume, -1500);
    EXPECT_EQ(Def.NumberSoundFolder, "nm");
    EXPECT_EQ(Def.MenuSoundExtension, "wav");
    EXPECT_EQ(Def.DetectionInterval, 0.5f);
    EXPECT_EQ(Def.HomingTimeStep, 0.1f);
    EXPECT_EQ(Def.UserLevelList, ",,");
    EXPECT_EQ(Def.SongCount, 0);
    EXPECT_EQ(Def.AmmoTypeCount, 0);
    EXPECT_EQ(Def.KeyBindingCount, 0);
    // The regions get their names and cell bits on the way.
    EXPECT_EQ(Data.RegionTable[1].RegionName, "DEFAULT");
    EXPECT_EQ(Data.RegionTable[1].RegionBit, 0);
    // The bits checked here fit 2 to the power n + 3 for region n: 2^5 = 32 for region 2 and 2^29
    // = 536870912 for region 26. Region 1, the default, has none.
    EXPECT_EQ(Data.RegionTable[2].RegionBit, 32);
    EXPECT_EQ(Data.RegionTable[26].RegionBit, 536870912);
    EXPECT_TRUE(Data.RegionTable[2].RegionName.empty());
}

TEST_F(DefinitionReaderTest, FatalFaultsShowTheirMessageAndEndTheProgram) {
    struct Case {
        const char* name;
        std::string body;
        const char* text;
        const char* title;
    } cases[] = {
        {"empty file", "",
         "Error reading Game.DM file: Input past end of file in line  0\r\nLine: ", "ERROR! "},
        {"the first line is the heading", "[1.01] MYGAME\r\n[1.025] 200\r\n",
         "Bad game.id file. STemp2 =MYGAME Game Code = ", "VorrikEngineP"},
        {"another game", "'\r\n[1.01] OTHER\r\n[1.025] 200\r\n",
         "Bad game.id file. STemp2 =MYGAME Game Code = OTHER", "VorrikEngineP"},
        {"old format", "'\r\n[1.01] MYGAME\r\n[1.025] 199\r\n",
         "Game.DM version different than game engine version", "VorrikEngineP"},
        {"no format", "'\r\n[1.01] MYGAME\r\n",
         "Game.DM version different than game engine version", "VorrikEngineP"},
        {"16-bit overflow", Head() + "[1.304] 40000\r\n",
         "Error reading Game.DM file: Overflow in line  3\r\nLine: [1.304] 40000", "ERROR! "},
        {"32-bit overflow", Head() + "\r\n' note\r\n[1.11] 3e10\r\n",
         "Error reading Game.DM file: Overflow in line  5\r\nLine: [1.11] 3e10", "ERROR! "},
    };
    for (const auto& c : cases) {
        hp->window.boxes.clear();
        EXPECT_FALSE(Read(c.body)) << c.name;
        EXPECT_EQ(LastBox().text, c.text) << c.name;
        EXPECT_EQ(LastBox().title, c.title) << c.name;
    }
    // The version line passes with a fraction of zero and a comment.
    for (const char* version : {"[1.025] 200.0", "[1.025]200 // format"})
        EXPECT_TRUE(Read("'\r\n[1.01] MyGame\r\n" + std::string(version) + "\r\n")) << version;
    // The head is valid this time, but the caller's identity is that of another game.
    EXPECT_FALSE(Read(Head(), "OTHER"));
}

TEST_F(DefinitionReaderTest, MissingFilesCannotBeOpened) {
    try {
        // Calls the reader directly because Read would first write the file that has to be absent.
        ReadGameDefinition("MYGAME");
        ADD_FAILURE() << "a missing game.dm was read";
    } catch (const platform::ProgramExit&) {
    }
    // Each message names the file that failed and why.
    EXPECT_EQ(LastBox().text, "Error opening Game.DM file. " + Shell.Folders.GameFolder +
                                  "game.dm: No such file or directory.");
    EXPECT_EQ(LastBox().title, "Error!");
    // Nor can game.log be written when the user folder is gone: the log is the designer's,
    // and only the designer is stopped.
    RemoveFolderTree(Shell.Folders.UserFolder);
    for (bool designer : {false, true}) {
        SCOPED_TRACE(designer);
        hp->window.boxes.clear();
        Settings.DeveloperMode = designer;
        EXPECT_EQ(Read(Head()), !designer);
        EXPECT_EQ(hp->window.boxes.size(), designer ? 1u : 0u);
        if (designer) {
            EXPECT_EQ(LastBox().text, "Error creating the warnings log " +
                                          Shell.Folders.UserFolder +
                                          "game.log: No such file or directory.");
        }
    }
}

TEST_F(DefinitionReaderTest, ValuesTitleCommentsAndTruthWords) {
    // Text before the bracket, such as xyz, is ignored, and so is what follows the first //.
    ASSERT_TRUE(Read(Head() + Lines({"xyz [1.03] My Game // title", "[1.04]  Second  ",
                                     "[1.22] true", "[1.245] True value", "[1.305] FALSE",
                                     "[2.07] TRUE", "[3.01] a // b // c"})));
    EXPECT_EQ(Def.GameTitle, "My Game");
    EXPECT_EQ(hp->window.title, "My Game");
    EXPECT_EQ(hp->window.Ctl(Control::LBLTitle2).text, "Second");
    EXPECT_TRUE(Def.SongLoops);
    // The bare word alone counts as true, in small letters or capitals; "True value" reads as
    // false.
    EXPECT_FALSE(Def.Use3DDistances);
    EXPECT_FALSE(Def.MouseAllowed);
    EXPECT_TRUE(Def.TurnAtOpenings);
    EXPECT_EQ(Def.HurtSound, "a");
}

TEST_F(DefinitionReaderTest, TabsAreDataAndOnlyBlanksAreTrimmed) {
    ASSERT_TRUE(Read(Head() + Lines({"[1.03] \tMy Game\t // title", "[3.01] \t", "[3.02]  \tx  ",
                                     "[3.193] \tfront.wav\t"})));
    // The blanks around the value go but the tabs stay, even the one that stood before the
    // comment.
    EXPECT_EQ(Def.GameTitle, "\tMy Game\t");
    EXPECT_EQ(Def.HurtSound, "\t");
    EXPECT_EQ(Def.DeathSound, "\tx");
    EXPECT_EQ(Def.ScanMenuFrontSound, "\tfront.wav\t");
    // A line of tabs is no blank line: it is a line without a bracketed number.
    hp->window.boxes.clear();
    ASSERT_TRUE(Read(Head() + Lines({"[4.25] 3", "\t\t", "[4.256] 7"})));
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(LastBox().text, "Bad Reference Line Number in line \t\t");
    EXPECT_EQ(Def.AudibleMonsterLimit, 0);
    EXPECT_EQ(Def.AudibleObjectLimit, 7);
}

TEST_F(DefinitionReaderTest, BadReferenceLinesEmptyTheSettingBeingRead) {
    // The line after [4.25] is taken for 4.255, whose default is 10.
    for (const char* bad : {"[0] x", "[-3] x", "[] x", "[abc] x", "]1.01[ x", "// a note", "x"}) {
        hp->window.boxes.clear();
        ASSERT_TRUE(Read(Head() + Lines({"[4.25] 3", bad, "[4.256] 7"}))) << bad;
        // The turn of 4.255 is used up with no value, which gives 0 and not the default; the
        // reader stays in step, so 4.256 still gets its 7.
        EXPECT_EQ(Def.AudibleMonsterLimit, 0) << bad;
        EXPECT_EQ(Def.AudibleObjectLimit, 7) << bad;
        ASSERT_EQ(hp->window.boxes.size(), 1u) << bad;
        EXPECT_EQ(LastBox().text, std::string("Bad Reference Line Number in line ") + bad);
        EXPECT_EQ(LastBox().title, "Error! ");
        EXPECT_EQ(LastBox().style, platform::kMbExclamation);
    }
}

TEST_F(DefinitionReaderTest, ObsoleteAndMissingLinesGoToTheLog) {
    // Each odd line is obsolete for its own reason: 1.031 is no line of the catalogue, 2.01 comes
    // after 2.02 and so behind its turn, the second 2.03 finds that line already filled, and the
    // last 6.02 stands after the X that closed the list.
    const std::string body =
        Head() + Lines({"[1.03] T", "[1.031] extra // note", "[2.02] 2", "[2.01] 1", "[2.03] 3",
                        "[2.03] 4", "[6.02] X", "[6.02] 5, late, y"});
    ASSERT_TRUE(Read(body));
    EXPECT_EQ(Log(),
              "*** Obsolete line found: [1.031] extra // note\r\n"
              "*** Obsolete line found: [2.01] 1\r\n"
              "*** Obsolete line found: [2.03] 4\r\n"
              "*** Obsolete line found: [6.02] 5, late, y\r\n");
    EXPECT_TRUE(Data.DefinitionWarnings);
    // When 2.02 came, 2.01 was passed with its default of 0, and the value that follows too late
    // no longer counts.
    EXPECT_EQ(Def.FStepSize, 0);
    EXPECT_EQ(Def.BStepSize, 2);
    EXPECT_EQ(Def.SingleStepInterval, 3);
    EXPECT_EQ(Def.AmmoTypeCount, 0);

    // Designer mode adds warnings for lines that the file jumps over; without it the same body
    // logs the obsolete ones alone.
    Settings.DeveloperMode = true;
    ASSERT_TRUE(Read(body));
    std::string log = Log();
    EXPECT_NE(log.find("*** Missing line found: [1.04] \r\n"), std::string::npos);
    EXPECT_NE(log.find("*** Missing line found: [2.01] \r\n"), std::string::npos);
    EXPECT_NE(log.find("*** Missing line found: [5.05] \r\n"), std::string::npos);
    // Past the end of the file every line takes its default without a warning.
    EXPECT_EQ(log.find("[10.09]"), std::string::npos);
    EXPECT_NE(log.find("*** Obsolete line found: [2.01] 1\r\n"), std::string::npos);
    // Lists end at a greater line without a warning.
    EXPECT_EQ(log.find("[7.01]"), std::string::npos);
    EXPECT_EQ(log.find("[11.01]"), std::string::npos);
}

TEST_F(DefinitionReaderTest, WarningsBeforeAFaultThatEndsTheProgramAreInTheLog) {
    // The designer reads game.log to find what went wrong before the fault.
    EXPECT_FALSE(Read("' Test game\r\n[1.01] MYGAME\r\n[1.005] old\r\n[1.025] 100\r\n"));
    EXPECT_EQ(LastBox().text, "Game.DM version different than game engine version");
    EXPECT_EQ(Log(), "*** Obsolete line found: [1.005] old\r\n");
    EXPECT_FALSE(Read(Head() + Lines({"[0.5] early", "[1.2] 1e39"})));
    // Nothing is left from the read before, because the log starts anew with this one.
    EXPECT_EQ(Log(), "*** Obsolete line found: [0.5] early\r\n");
}

TEST_F(DefinitionReaderTest, DesignerModeWarnsOfSoundFilesMissingFromTheGameFolder) {
    Settings.DeveloperMode = true;
    // Written in other letters than the line below uses: the name is looked up without regard to
    // case.
    WriteAll(Shell.Folders.GameFolder + "Pain.OGG", "x");
    WriteAll(Shell.Folders.UserFolder + "hurt.wav", "x");  // not where sounds are loaded from
    ASSERT_TRUE(
        Read(Head() + Lines({"[3.01] hurt.wav, pain.ogg", "[3.02] hurt", "[3.03] a.mp3,b.wav"})));
    std::string log = Log();
    EXPECT_NE(log.find("*** File does not exist in line: [3.01] hurt.wav, pain.ogg\r\n"),
              std::string::npos);
    // A name without an extension is not looked up as a file.
    EXPECT_EQ(log.find("[3.02]"), std::string::npos);
    std::size_t first = log.find("*** File does not exist in line: [3.03] a.mp3,b.wav\r\n");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(log.find("[3.03] a.mp3,b.wav", first + 10), std::string::npos);
    // The word stands in the log once, as part of the line logged for hurt.wav; pain.ogg itself
    // was found and added no second entry.
    EXPECT_EQ(log.find("pain"), log.rfind("pain"));

    Settings.DeveloperMode = false;
    ASSERT_TRUE(Read(Head() + "[3.01] hurt.wav\r\n"));
    EXPECT_EQ(Log(), "");
}

TEST_F(DefinitionReaderTest, NumbersConvertToTheirKind) {
    struct Case {
        const char* line;
        std::function<bool()> holds;
    } cases[] = {
        {"[1.15] 40000", [] { return Def.MaxExperienceLevel == 40000; }},
        {"[1.29] 2.5", [] { return Def.StartWeapon == 2; }},
        {"[1.29] 3.5", [] { return Def.StartWeapon == 4; }},
        {"[1.2] seven", [] { return Def.CellSize == 0; }},
        {"[1.24] 0.5", [] { return Def.SoundMinDistance == 62.5f; }},
        {"[2.06] 1e-1", [] { return Def.QuarterTurnRate == 0.1 && Def.TurnInterval == 0.1f; }},
        {"[4.13] -5000", [] { return Def.StepEchoVolume == -5000 && Def.StepEchoOption == -1; }},
        {"[4.13] -5001", [] { return Def.StepEchoOption == 0; }},
        {"[6.07] 2", [] { return Def.ChargeSoundLoops == 2.0; }},
    };
    for (const auto& c : cases) {
        // Without this a value from the row before could pass for the result of this one; the -1
        // in StepEchoOption shows whether the reader wrote to it.
        Def = {};
        Def.StepEchoOption = -1;
        ASSERT_TRUE(Read(Head() + c.line + "\r\n")) << c.line;
        EXPECT_TRUE(c.holds()) << c.line;
    }
    // A decimal comma locale still reads the file's points.
    Shell.Startup.DecimalComma = true;
    // A point and a comma both work as the decimal sign here: 1,5 gives 1.5 just as .5 gives 0.5.
    ASSERT_TRUE(Read(Head() + Lines({"[4.245] .5", "[6.015] 0.25", "[6.05] 1,5"})));
    EXPECT_EQ(Def.SightStep, 0.5f);
    EXPECT_EQ(Def.ProximityFuseDistance, 0.25f);
    EXPECT_EQ(Def.ChargeTime, 1.5f);
}

TEST_F(DefinitionReaderTest, LinesOfSeveralFields) {
    struct Case {
        const char* line;
        bool passes;
        std::function<bool()> holds;
    } cases[] = {
        {"[1.21] theme.ogg", true,
         [] { return Def.SongName == "theme.ogg" && Def.SongCount == 1; }},
        {"[1.21] m", true, [] { return Def.SongCount == 0; }},
        {"[1.21] music*12.mp3", true,
         [] { return Def.SongName == "music*.mp3" && Def.SongCount == 12; }},
        {"[1.21] music*.ogg", false, nullptr},
        {"[1.21] a.b*3", false, nullptr},
        {"[1.21] music*3", false, nullptr},
        {"[2.09] 0, 10", false, nullptr},
        {"[2.09] 0, 10, 2", true,
         [] { return Def.VehicleMin == 0 && Def.VehicleMax == 10 && Def.VehicleIncrement == 2; }},
        {"[3.205] one.wav", false, nullptr},
        {"[3.205] a, b, c", true, [] { return Def.TargetSounds[2] == "b"; }},
        {"[3.21] one.wav", false, nullptr},
        {"[3.8] a,b,c,d,e", true, [] { return Def.WallIndicatorSounds[4] == "d,e"; }},
        {"[6.04] 1", false, nullptr},
        {"[6.04] 1, 2, 3, 4", true, [] { return Def.AimDistanceStep == 2; }},
        {"[6.02] 10, Bullets", false, nullptr},
        {"[7.01] Plate, 0.5", false, nullptr},
        {"[8.01] 6, 0, SPACE", false, nullptr},
        {"[8.01] 6, 0", false, nullptr},
        {"[9.01] 1\r\n[9.03] 5", false, nullptr},
        {"[9.01] 1\r\n[9.03] 0, x", false, nullptr},
    };
    for (const auto& c : cases) {
        Def = {};
        hp->window.boxes.clear();
        EXPECT_EQ(Read(Head() + c.line + "\r\n"), c.passes) << c.line;
        if (c.passes)
            EXPECT_TRUE(c.holds()) << c.line;
        else
            EXPECT_EQ(LastBox().title, "ERROR! ") << c.line;
    }
}

TEST_F(DefinitionReaderTest, ListsKeepTheirLimits) {
    auto repeated = [](const char* line, int n, const std::string& value) {
        std::string out;
        for (int i = 0; i < n; ++i) out += "[" + std::string(line) + "] " + value + "\r\n";
        return out;
    };
    // One entry over the limit is fatal for save slots (200), ammunition types (20), armour types
    // (10) and programs (9), as is a 26th menu name or item. Key bindings differ: the 201st is
    // left out and the read passes. Items find their menu by line number, (line - 9.02) * 100, so
    // 9.1 belongs to menu 8 and 9.12 to menu 10. A count of 30 menus passes as long as no line
    // needs a menu beyond the table.
    struct Case {
        const char* name;
        std::string body;
        bool passes;
        std::function<bool()> holds;
    } cases[] = {
        {"200 save slots", "[1.3] 200\r\n", true, [] { return Def.SaveSlotCount == 200; }},
        // The slot table is sized from this count.
        {"201 save slots", "[1.3] 201\r\n", false, nullptr},
        {"a hundred million save slots", "[1.3] 100000000\r\n", false, nullptr},
        {"20 ammunition types", repeated("6.02", 20, "1, a, b"), true,
         [] { return Def.AmmoTypeCount == 20; }},
        {"21 ammunition types", repeated("6.02", 21, "1, a, b"), false, nullptr},
        {"10 armour types", repeated("7.01", 10, "a, 1, b"), true,
         [] { return Def.ArmourTypeCount == 10; }},
        {"11 armour types", repeated("7.01", 11, "a, 1, b"), false, nullptr},
        {"201 key bindings read 200", repeated("8.01", 201, "1, 0, 65"), true,
         [] { return Def.KeyBindingCount == 200; }},
        {"9 programs", repeated("11.01", 9, "p"), true, [] { return Def.ShellProgramCount == 9; }},
        {"10 programs", repeated("11.01", 10, "p"), false, nullptr},
        {"a lower-case x is an entry", "[11.01] x\r\n[11.01] X\r\n[11.01] y\r\n", true,
         [] { return Def.ShellProgramCount == 1 && Def.ShellProgram[1] == "x"; }},
        {"a menu without a name still has items", "[9.01] 2\r\n[9.02] G\r\n[9.04] 99, 1\r\n", true,
         [] {
             // The name list ended after G, so menu 2 has an empty name, but its items find it by
             // line number 9.04.
             return Def.OptionsMenuName[2].empty() && Def.OptionsMenuItemCount[2] == 1 &&
                    Def.OptionsItemKey[2][1] == 1;
         }},
        {"line 9.1 holds menu 8", "[9.01] 10\r\n[9.1] 0, 65\r\n[9.12] 1, 66\r\n", true,
         [] { return Def.OptionsMenuItemCount[8] == 1 && Def.OptionsItemKey[10][1] == 66; }},
        {"more menus counted than written", "[9.01] 30\r\n[9.03] 0, 65\r\n", true,
         [] { return Def.OptionsMenuItemCount[0] == 30 && Def.OptionsMenuItemCount[1] == 1; }},
        {"menus up to 98 end before group 10", "[9.01] 98\r\n[10.01] 2\r\n", true,
         [] { return Def.DetectionInterval == 2; }},
        {"items for menu 27", "[9.01] 30\r\n[9.29] 0, 65\r\n", false, nullptr},
        // Menu 99's items would stand on line 10.01.
        {"a huge menu count", "[9.01] 2000000000\r\n[10.01] 2\r\n", false, nullptr},
        {"a huge menu count in a file that ends", "[9.01] 2000000000\r\n", true,
         [] { return Def.OptionsMenuItemCount[0] == 2000000000; }},
        {"26 menu names", "[9.01] 26\r\n" + repeated("9.02", 26, "N"), false, nullptr},
        {"items for menu 26", "[9.01] 26\r\n[9.28] 0, 1\r\n", false, nullptr},
        {"26 items in a menu", "[9.01] 1\r\n" + repeated("9.03", 26, "0, 1"), false, nullptr},
    };
    for (const auto& c : cases) {
        Def = {};
        hp->window.boxes.clear();
        EXPECT_EQ(Read(Head() + c.body), c.passes) << c.name;
        if (c.passes)
            EXPECT_TRUE(c.holds()) << c.name;
        else
            EXPECT_EQ(LastBox().title, "ERROR! ") << c.name;
    }
}

TEST_F(DefinitionReaderTest, ThePlainCopyNeverStaysBehind) {
    Data.DataKey = MakeDataKey("MYGAME");
    const std::string plain = Shell.Folders.TempFolder + "plain.txt";
    const std::string copy = Shell.Folders.TempFolder + "temp.tmp";
    auto scramble = [&](const std::string& body) {
        // ScrambleFile works from file to file, so the text goes to disk in plain form first.
        WriteAll(plain, body);
        ASSERT_TRUE(ScrambleFile(plain, Shell.Folders.GameFolder + "game.dm", Data.DataKey.Key));
    };
    // Goes past Read, which would overwrite the scrambled game.dm with a plain one.
    auto read = [&] {
        try {
            ReadGameDefinition("MYGAME");
            return true;
        } catch (const platform::ProgramExit&) {
            return false;
        }
    };
    // The scrambled form has no heading line: its first line is read.
    scramble("[1.01] MYGAME\r\n[1.025] 200\r\n[1.03] Hidden\r\n");
    EXPECT_TRUE(read());
    EXPECT_EQ(Def.GameTitle, "Hidden");
    EXPECT_FALSE(FileExists(copy));
    // Fatal ends delete it too.
    scramble("[1.01] MYGAME\r\n[1.025] 200\r\n[1.304] 99999\r\n");
    EXPECT_FALSE(read());
    EXPECT_FALSE(FileExists(copy));
    scramble("[1.01] OTHER\r\n");
    EXPECT_FALSE(read());
    EXPECT_FALSE(FileExists(copy));
    // A file scrambled under another key fails its check: sound as it is, it tells that
    // game.id is not its game's.
    WriteAll(plain, Head());
    const std::string gameDm = Shell.Folders.GameFolder + "game.dm";
    ASSERT_TRUE(ScrambleFile(plain, gameDm, 1234));
    EXPECT_FALSE(read());
    EXPECT_EQ(LastBox().text, "Bad game.id file. " + Shell.Folders.GameFolder +
                                  "game.id does not belong to " + gameDm +
                                  ": the key it gives does not open it.");
    EXPECT_EQ(LastBox().title, "Error!");
    EXPECT_FALSE(FileExists(copy));
    // A damaged one is named as such.
    ASSERT_TRUE(ScrambleFile(plain, gameDm, Data.DataKey.Key));
    std::string bytes = ReadAll(gameDm);
    // One flipped bit is enough to break the check, and the key is the right one, so the message
    // must blame the file and not game.id.
    bytes[10] = static_cast<char>(bytes[10] ^ 1);
    WriteAll(gameDm, bytes);
    EXPECT_FALSE(read());
    EXPECT_EQ(LastBox().text, "Corrupted game.dm file. " + gameDm +
                                  ": it is damaged (its check does not match its lines).");
    EXPECT_FALSE(FileExists(copy));
}

// The messages of a file that fails are about the bytes that were read, not a later look.
TEST_F(DefinitionReaderTest, GameDmIsReadOnceWhateverItHolds) {
    Data.DataKey = MakeDataKey("MYGAME");
    const std::string gameDm = Shell.Folders.GameFolder + "game.dm";
    const std::string plain = Shell.Folders.TempFolder + "plain.txt";
    // The same text is used for all forms; when scrambled it keeps its heading line, and the title
    // must still be read.
    WriteAll(plain, Head() + "[1.03] Hidden\r\n");
    const struct {
        const char* what;
        // Makes game.dm in the form of the row; it runs before the watch on the file starts.
        std::function<void()> write;
        bool reads;
        std::string box;
    } cases[] = {
        {"plain", [&] { WriteAll(gameDm, ReadAll(plain)); }, true, ""},
        {"scrambled", [&] { ASSERT_TRUE(ScrambleFile(plain, gameDm, Data.DataKey.Key)); }, true,
         ""},
        {"scrambled under another key", [&] { ASSERT_TRUE(ScrambleFile(plain, gameDm, 1234)); },
         false, "Bad game.id file."},
        {"scrambled and damaged",
         [&] {
             ASSERT_TRUE(ScrambleFile(plain, gameDm, Data.DataKey.Key));
             std::string bytes = ReadAll(gameDm);
             bytes[10] = static_cast<char>(bytes[10] ^ 1);
             WriteAll(gameDm, bytes);
         },
         false, "Corrupted game.dm file."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        hp->window.boxes.clear();
        // Made after the file is written, so that the opens of the write itself are not counted.
        testing::FileOpens opens(gameDm);
        // Without a working watch the count at the end would mean nothing.
        ASSERT_TRUE(opens.Watching());
        bool read = true;
        try {
            ReadGameDefinition("MYGAME");
        } catch (const platform::ProgramExit&) {
            read = false;
        }
        EXPECT_EQ(read, c.reads);
        if (c.reads) {
            EXPECT_EQ(Def.GameTitle, "Hidden");
        } else {
            EXPECT_TRUE(LastBox().text.starts_with(c.box)) << LastBox().text;
        }
        // Checked for failures too: a second open to find the reason would judge bytes that may
        // have changed since.
        EXPECT_EQ(opens.Count(), 1);
    }
}

TEST_F(DefinitionReaderTest, BadInputEndsWithAMessageNeverACrash) {
    const std::string fixture = "' heading\r\n" + FixtureBody();
    // A fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::string> inputs;
    // The step is a little over a fortieth of the text, which gives some 40 prefixes, from the
    // empty file on; the cuts take no notice of where a line ends.
    for (std::size_t cut = 0; cut < fixture.size(); cut += fixture.size() / 40 + 1)
        inputs.push_back(fixture.substr(0, cut));
    for (int i = 0; i < 20; ++i) {
        std::string noise(2000, '\0');
        for (char& c : noise) c = static_cast<char>(random());
        // Behind a valid head the noise gets past the checks of code and version and reaches the
        // reading of lines; behind /3 it meets the reader at once.
        inputs.push_back(Head() + noise);
        inputs.push_back("/3\r\n" + noise);
    }
    inputs.push_back(Head() + "[3.01] " + std::string(3'000'000, 'a') + "\r\n");
    // A line number of 100,000 nines is far beyond what a double can hold.
    inputs.push_back(Head() + "[" + std::string(100'000, '9') + "] x\r\n");
    std::string many = Head();
    // The ammunition list goes far past its 20 entries, and each [1.02] between them is behind its
    // turn.
    for (int i = 0; i < 20000; ++i) many += "[6.02] 1, a, b\r\n[1.02] 1\r\n";
    inputs.push_back(many);
    for (const std::string& input : inputs) {
        Def = {};
        // Data holds the warning and scrambled flags of the last read, so it is reset along with
        // the settings.
        Data = {};
        hp->window.boxes.clear();
        // Either outcome is accepted, as noise may happen to be readable. An end without a box is
        // a failure; an exception other than ProgramExit would leave the loop and fail the test by
        // itself.
        if (!Read(input)) {
            EXPECT_FALSE(hp->window.boxes.empty());
        }
        EXPECT_FALSE(FileExists(Shell.Folders.TempFolder + "temp.tmp"));
    }
}

}  // namespace
}  // namespace vorrik
