/*
 * Sends script values through SetDefinitionValue and checks which field of the shared Def changes
 * and how the value is converted on the way. The line number and the part pick the target, and the
 * value, a number or a text, is kept as given, converted or ignored. The table test rebuilds a
 * known definition before a row runs, since the rows write to the same Def. The later tests cover
 * the window titles, how closely a line number must match, and what is left standing when a
 * conversion throws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/engine_error.h"
#include "engine/base/variant.h"
#include "engine/data/definition.h"
#include "engine/data/definition_setter.h"
#include "engine_test.h"

namespace vorrik {
namespace {

using platform::Control;

class DefinitionSetterTest : public testing::EngineTest {
  protected:
    // A script names a line by its engine parameter: the line times 10000.
    static void Set(int parameter, const ScriptSetting& value, int part = 0) {
        // 42450 becomes 4.245. The quotient is narrowed to float, so the setter receives the
        // nearest single and not the exact decimal, and has to allow for that when it looks up the
        // line.
        SetDefinitionValue(static_cast<float>(parameter / 10000.0), value, part);
    }
};

TEST_F(DefinitionSetterTest, StoresEachLineWithItsKind) {
    using S = std::string;
    struct Case {
        int parameter;
        ScriptSetting value;
        int part;
        // Run after the call. One row can test two fields at once, such as the one that changes
        // and a neighbour that must not.
        std::function<bool()> holds;
    };
    // The definition as it stood before the call, for the lines that must change nothing.
    static Definition before;
    // The lambdas capture nothing: Def and the static before are read when a check is called,
    // after the row's Set, not when the table is built. The two CellSize rows pin the rounding of
    // halves to the even number: 2.5 is stored as 2 and 3.5 as 4.
    const Case cases[] = {
        {12400, 2.0, 0, [] { return Def.SoundMinDistance == 5000; }},
        {20900, 12.0, 2, [] { return Def.VehicleMax == 12 && Def.VehicleMin == 1; }},
        {20900, 12.0, 4, [] { return Def.VehicleMax == 3 && Def.VehicleIncrement == 3; }},
        {20900, 12.0, 0, [] { return Def.VehicleMin == 1 && Def.VehicleMax == 3; }},
        {60400, S("0.25"), 2, [] { return Def.AimDistanceStep == 0.25f; }},
        {60400, 1.0, 3, [] { return Def.AimDistanceStep == 0; }},
        {13200, S("abc"), 0, [] { return Def.CheatCode1 == "abc"; }},
        {14100, S("zz"), 0, [] { return Def.CheatCode10 == "zz"; }},
        {31200, S(" hit.wav "), 0, [] { return Def.MonsterHitSound == " hit.wav "; }},
        {31930, S(" front.wav "), 0, [] { return Def.ScanMenuFrontSound == "front.wav"; }},
        {31900, S(" d.wav "), 4, [] { return Def.ScanSounds[4] == "d.wav"; }},
        {32100, S(" b.wav "), 2, [] { return Def.MonsterAlertSounds[2] == "b.wav"; }},
        {38000, S(" e.wav "), 1, [] { return Def.WallIndicatorSounds[1] == " e.wav "; }},
        {35650, S("m1.wav"), 0, [] { return Def.OptionsMenuSounds[1] == "m1.wav"; }},
        {35680, S("m4.wav"), 0, [] { return Def.OptionsMenuSounds[4] == "m4.wav"; }},
        {32050, S("a,b"), 1, [] { return Def.TargetSounds[1].empty(); }},
        {32150, S("c.wav"), 0, [] { return Def.FacingOffsetSound.empty(); }},
        {36300, 5.0, 0, [] { return Def.ErrorSound == "5"; }},
        // A number stored into a text line is written out in full.
        {36300, 1e20, 0, [] { return Def.ErrorSound == "100000000000000000000"; }},
        {36300, 0.0000001, 0, [] { return Def.ErrorSound == "0.0000001"; }},
        {36300, -2.5, 0, [] { return Def.ErrorSound == "-2.5"; }},
        // The number lines keep the value as given, a text too.
        {40700, S("on"), 0, [] { return Def.StartLocatorOn == Variant("on"); }},
        {40700, 1.5, 0, [] { return Def.StartLocatorOn == Variant(1.5); }},
        {60700, S("yes"), 0, [] { return Def.ChargeSoundLoops == Variant("yes"); }},
        {60700, S("2"), 0, [] { return Def.ChargeSoundLoops == Variant("2"); }},
        {60300, S(" aim "), 0, [] { return Def.AimSound == " aim "; }},
        {12000, S("2.5"), 0, [] { return Def.CellSize == 2; }},
        {12000, 3.5, 0, [] { return Def.CellSize == 4; }},
        {42200, 5.0, 0, [] { return Def.NearestMonsterAlert; }},
        {20600, 0.3, 0, [] { return Def.QuarterTurnRate == 0.3 && Def.TurnInterval == 0.3f; }},
        {12100, S("song*4.ogg"), 0,
         [] { return Def.SongName == "song*.ogg" && Def.SongCount == 4; }},
        {12100, S("x"), 0, [] { return Def.SongName == "x" && Def.SongCount == 0; }},
        {41200, 0.0, 0, [] { return Def.StepOption == 0; }},
        {41300, -6000.0, 0, [] { return Def.StepEchoVolume == -6000 && Def.StepEchoOption == 0; }},
        {41300, -5000.0, 0, [] { return Def.StepEchoVolume == -5000 && Def.StepEchoOption == -1; }},
        {90150, S("ogg"), 0, [] { return Def.MenuSoundExtension == "ogg"; }},
        {20710, 1.0, 0, [] { return Def == before; }},  // settable, kept nowhere
        // Fixed lines and unknown numbers change nothing.
        {10100, S("OTHER"), 0, [] { return Def.GameCode == "GAME"; }},
        {100100, 9.0, 0, [] { return Def.DetectionInterval == 0.5f; }},
        {12900, 9.0, 0, [] { return Def.StartWeapon == 0; }},
        {90100, 9.0, 0, [] { return Def.OptionsMenuItemCount[0] == 0; }},
        {15000, S("1"), 0, [] { return Def.UserLevelList == ",,"; }},
        {12345, 1.0, 0, [] { return Def == before; }},
    };
    for (const auto& c : cases) {
        // Start afresh, so that no row sees what an earlier one stored.
        Def = {};
        Def.GameCode = "GAME";
        // These differ from the 12 that the rows send: part 2 must move VehicleMax off 3 and leave
        // VehicleMin at 1, while parts 0 and 4 must leave the 3 alone.
        Def.VehicleMin = 1;
        Def.VehicleMax = Def.VehicleIncrement = 3;
        // -1 stands apart from the 0 that the step rows expect: an echo volume of -6000 must bring
        // StepEchoOption to 0, while after -5000 it must still read -1.
        Def.StepOption = Def.StepEchoOption = -1;
        // Copied after the starting values and before Set; copied later, it would already hold the
        // change it has to reveal.
        before = Def;
        Set(c.parameter, c.value, c.part);
        EXPECT_TRUE(c.holds()) << c.parameter << " part " << c.part;
    }
}

TEST_F(DefinitionSetterTest, TitleLinesNameTheWindow) {
    // Given a text of its own, so that the last check can tell that neither title line writes to
    // this label.
    hp->window.Ctl(Control::LBLTitle2).text = "Subtitle";
    Set(10300, std::string("Dungeon"));
    EXPECT_EQ(Def.GameTitle, "Dungeon");
    EXPECT_EQ(hp->window.Ctl(Control::LBLTitle1).text, "Dungeon");
    EXPECT_EQ(hp->window.title, "Dungeon");
    // 10300 reached the field, the first label and the window's title; 10400 replaces the window's
    // title and leaves both labels.
    Set(10400, std::string("Level two"));
    EXPECT_EQ(hp->window.title, "Level two");
    EXPECT_EQ(hp->window.Ctl(Control::LBLTitle1).text, "Dungeon");
    EXPECT_EQ(hp->window.Ctl(Control::LBLTitle2).text, "Subtitle");
}

TEST_F(DefinitionSetterTest, MatchesTheLineToFourDecimals) {
    // 4.24504 rounds to 4.2450 at four decimals, so it still finds the line of SightStep.
    SetDefinitionValue(4.24504f, 0.3, 0);
    EXPECT_EQ(Def.SightStep, 0.3f);
    // 4.2455 stays 4.2455 at four decimals and misses that line: the 0.7 is dropped without an
    // error.
    SetDefinitionValue(4.2455f, 0.7, 0);
    EXPECT_EQ(Def.SightStep, 0.3f);
}

TEST_F(DefinitionSetterTest, AFailedConversionKeepsTheOldValue) {
    // A script's text is converted by the locale's own rules, without the file's swap.
    Shell.Startup.DecimalComma = true;
    // With a decimal comma the text "0.2" is refused, but the number 0.2 below is taken, as it
    // needs no parsing. A text has to be written "0,5".
    EXPECT_THROW(Set(42450, std::string("0.2")), EngineError);
    EXPECT_EQ(Def.SightStep, 0.1f);
    Set(42450, 0.2);
    EXPECT_EQ(Def.SightStep, 0.2f);
    Set(42450, std::string("0,5"));
    EXPECT_EQ(Def.SightStep, 0.5f);

    Def.SongName = "old.ogg";
    // A star needs a count and an ending after it, as in "song*4.ogg". The first text lacks the
    // count and the second the ending, and neither may disturb the old name.
    EXPECT_THROW(Set(12100, std::string("bad*.ogg")), EngineError);
    EXPECT_THROW(Set(12100, std::string("bad*2")), EngineError);
    EXPECT_EQ(Def.SongName, "old.ogg");
    Def.SaveSlotCount = 4;
    // 200 is the largest count taken; 201 throws and leaves the 4 in place.
    EXPECT_THROW(Set(13000, 201.0), EngineError);
    EXPECT_EQ(Def.SaveSlotCount, 4);
    Set(13000, 200.0);
    EXPECT_EQ(Def.SaveSlotCount, 200);
    // Line 2.06 keeps its value as given; its single copy needs a number.
    Def.TurnInterval = 0.5f;
    // The throw does not undo the first store, so the two fields differ afterwards: "fast" in one,
    // the old 0.5 in the other.
    EXPECT_THROW(Set(20600, std::string("fast")), EngineError);
    EXPECT_EQ(Def.QuarterTurnRate, Variant("fast"));
    EXPECT_EQ(Def.TurnInterval, 0.5f);
    Set(20600, std::string("0,25"));
    EXPECT_EQ(Def.QuarterTurnRate, Variant("0,25"));
    EXPECT_EQ(Def.TurnInterval, 0.25f);
    // A number too large for the field and a text that is no number both throw, and CellSize is
    // not touched.
    EXPECT_THROW(Set(12000, 3e10), EngineError);
    EXPECT_THROW(Set(12000, std::string("ten")), EngineError);
    EXPECT_EQ(Def.CellSize, 0);
}

}  // namespace
}  // namespace vorrik
