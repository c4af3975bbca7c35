/*
 * Runs SETCHARACTER rows as one-row triggers for the player and reads back the engine settings
 * they change. A table of parameter numbers covers the usual case, a value converted to the type
 * of its field and stored. The other tests cover refused values, parameters that also act on
 * shots, ambient loops or the display, and large numbers that address a definition line instead.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell_state.h"
#include "engine/triggers/engine_parameters.h"
#include "engine/world/world_state.h"
#include "trigger_fixture.h"

namespace vorrik {
namespace {

using testing::TriggerRow;

// SETCHARACTER p TO a literal (or from a variable, or from the row's text).
TriggerRecord SetRow(double p, double value, double from = 0, const std::string& text = "") {
    // In the row the value comes before the parameter number. The last number chooses where the
    // value is taken from: 0 the literal, a positive number that variable, -1 the row's text.
    TriggerRecord t = TriggerRow(22, value, p, from);
    t.TriggerText1 = text;
    return t;
}

class EngineParametersTest : public testing::TriggerTest {};

TEST_F(EngineParametersTest, EveryParameterStoresItsConvertedValue) {
    struct Case {
        int32_t p;
        const char* name;
        double value;
        double stored;
        // A function, because the field must be read after the row has run; returning double lets
        // fields of different types share one table.
        std::function<double()> read;
    };
    // Whole-number fields round to the nearest, halves to even: 2.5 is stored as 2, 3.5 as 4 and
    // -6000.4 as -6000. Parameter 11 takes a weapon number and sets that slot to -1. Parameter 15
    // appears twice because one row sets two fields.
    const Case cases[] = {
        {1, "Invisibility", -1, -1, [] { return Input.Invisibility; }},
        {2, "WalkThroughWalls", -1, -1, [] { return Input.WalkThroughWalls; }},
        {2, "WalkThroughWalls", 2, 2, [] { return Input.WalkThroughWalls; }},
        {3, "EndlessAmmo", 2.5, 2, [] { return Input.EndlessAmmo; }},
        {4, "TotallyInvincible", 3.5, 4, [] { return Input.TotallyInvincible; }},
        {5, "WillNotBeTargeted", -1, -1, [] { return Input.WillNotBeTargeted; }},
        {5, "WillNotBeTargeted", 1, 1, [] { return Input.WillNotBeTargeted; }},
        {6, "AllWeapons", -1, -1, [] { return World.AllWeapons; }},
        {7, "OpenAllLocks", -1, -1, [] { return Input.OpenAllLocks; }},
        {8, "FastWalker", -1, -1, [] { return Input.FastWalker; }},
        {8, "FastWalker", 3, 3, [] { return Input.FastWalker; }},
        {9, "BlastWalls", -1, -1, [] { return Input.BlastWalls; }},
        {10, "UnlimitedBatteries", -1, -1, [] { return Input.UnlimitedBatteries; }},
        {11, "AddWeapon", 30, -1, [] { return World.WeaponCarried[30]; }},
        {13, "FStepSize", 0.75, 0.75, [] { return Def.FStepSize; }},
        {14, "BStepSize", 0.25, 0.25, [] { return Def.BStepSize; }},
        {15, "DetectDistance", 6.5, 6.5, [] { return Shell.Turn.DetectionRange; }},
        {15, "DetectDistance", 6.5, 6.5, [] { return Def.DetectionBaseRange; }},
        {16, "VehicleMin", 1.5, 1.5, [] { return Def.VehicleMin; }},
        {17, "VehicleMax", 9.5, 9.5, [] { return Def.VehicleMax; }},
        {18, "VehicleAcceleration", 0.5, 0.5, [] { return Def.VehicleAcceleration; }},
        {19, "VehicleIncrement", 0.5, 0.5, [] { return Def.VehicleIncrement; }},
        {20, "MonsterAlertDistance", 4.5, 4.5, [] { return Def.MonsterAlertDistance; }},
        {21, "StepEchoVolume", -6000.4, -6000, [] { return Def.StepEchoVolume; }},
        {22, "CellSize", 3, 3, [] { return Def.CellSize; }},
        {23, "PlayerVelocity", 1.25, 1.25, [] { return Def.PlayerVelocity; }},
        {24, "NonPlayerVelocity", -1, -1, [] { return Def.NonPlayerVelocity; }},
        {25, "DescriptiveOption", 2, 2, [] { return Data.DescriptiveOption; }},
        {27, "StepOption", -1, -1, [] { return Def.StepOption; }},
        {28, "StepEchoOption", -1, -1, [] { return Def.StepEchoOption; }},
        {29, "JoystickOption", 1, 1, [] { return Input.JoystickOption; }},
        {31, "NaturalTurn", -1, -1, [] { return Data.NaturalTurn; }},
        {32, "AnnounceSpeed", -1, -1, [] { return Data.AnnounceSpeed; }},
        {33, "AutoRange", 5, 5, [] { return World.AutoRange; }},
        {34, "UseDegrees", -1, -1, [] { return Data.UseDegrees; }},
        {35, "WeaponVelocity", 2.5, 2.5, [] { return Def.WeaponVelocity; }},
        {36, "NearValue", 0.4, 0.4f, [] { return Def.NearValue; }},
        {37, "CruiseSpeed", 0.3, 0.3f, [] { return Def.CruiseSpeed; }},
        {38, "SurroundSoundOption", 1, 1, [] { return Audio.SurroundSoundOption; }},
    };
    for (const Case& c : cases) {
        Fresh();
        EXPECT_STREQ(EngineParameterName(c.p), c.name);
        RunTrigger(Add(SetRow(c.p, c.value)), kSourcePlayer, 0, 0);
        // The comparison tolerates only four units in the last place of a double, so
        // single-precision fields need 0.4f and 0.3f as expected values. Numbers such as 2.5 are
        // exact in both precisions.
        EXPECT_DOUBLE_EQ(c.read(), c.stored) << c.name;
    }
    // RemoveWeapon, from a variable holding the text 7.
    World.WeaponCarried[7] = -1;
    Var(9) = Variant("7");
    RunTrigger(Add(SetRow(12, 0, 9)), kSourcePlayer, 0, 0);
    EXPECT_EQ(World.WeaponCarried[7], 0);
}

TEST_F(EngineParametersTest, RefusedValuesChangeNothing) {
    Input.Invisibility = 5;
    // The text is no number, so the row stores nothing; the 5 set beforehand would reveal a
    // fallback to 0.
    RunTrigger(Add(SetRow(1, 0, -1, "lots")), kSourcePlayer, 0, 0);
    EXPECT_EQ(Input.Invisibility, 5);
    RunTrigger(Add(SetRow(11, 31)), kSourcePlayer, 0, 0);  // no weapon 31
    // Slots 0 to 30 are all checked, so a weapon number cut down to 30 would show as well.
    for (int32_t w = 0; w <= 30; ++w) EXPECT_EQ(World.WeaponCarried[w], 0);
    // Exactly 10000 is neither a parameter nor a definition line.
    const float step = Def.FStepSize;
    RunTrigger(Add(SetRow(10000, 3)), kSourcePlayer, 0, 0);
    EXPECT_EQ(Def.FStepSize, step);
}

TEST_F(EngineParametersTest, FollowUps) {
    World.ProjectileX[3] = 4.5f;
    RunTrigger(Add(SetRow(5, -1)), kSourcePlayer, 0, 0);
    EXPECT_EQ(World.ProjectileX[3], 4.5f);  // the shots fly on
    // Setting parameter 5 to 0 clears the projectile positions, while the -1 above left them
    // alone.
    RunTrigger(Add(SetRow(5, 0)), kSourcePlayer, 0, 0);
    EXPECT_EQ(World.ProjectileX[3], 0.0f);

    // Any AmbientOption but -1 stops the loops that play.
    World.AmbientPlaying[2] = true;
    RunTrigger(Add(SetRow(26, 1)), kSourcePlayer, 0, 0);
    EXPECT_EQ(Def.AmbientOption, 1);
    EXPECT_FALSE(World.AmbientPlaying[2]);

    // DisplayOption 5 is true: the map display shows.
    RunTrigger(Add(SetRow(30, 5)), kSourcePlayer, 0, 0);
    EXPECT_TRUE(Shell.Startup.DisplayOption);
    RunTrigger(Add(SetRow(30, 0)), kSourcePlayer, 0, 0);
    EXPECT_FALSE(Shell.Startup.DisplayOption);
}

TEST_F(EngineParametersTest, DefinitionLinesGoThroughTheDefinitionSetter) {
    // Line 2.01, the forward step, part 1.
    TriggerRecord t = SetRow(20100, 0.6);
    // The line number is the parameter divided by 10000, so 20100 gives 2.01, and TriggerText2
    // names the part of that line.
    t.TriggerText2 = "1";
    RunTrigger(Add(t), kSourcePlayer, 0, 0);
    EXPECT_FLOAT_EQ(Def.FStepSize, 0.6f);
    // A part that is no number fails the whole row.
    t = SetRow(20100, 0.9);
    // The rebuilt row no longer carries the part set above. Its 0.9 differs from the stored 0.6,
    // so a store in spite of the failure would show.
    RunTrigger(Add(t), kSourcePlayer, 0, 0);
    EXPECT_FLOAT_EQ(Def.FStepSize, 0.6f);
}

}  // namespace
}  // namespace vorrik
