/*
 * Exercises the numbered script variables, which mix user slots with numbers bound to live engine
 * values. A value travels through run.WorkValue in both directions: Write fills it before
 * SetScriptVariable, and Read returns what GetScriptVariable left there. The tests check the
 * conversion on each write, the side effects some numbers have on sound, speed and the run's
 * source, and the cases that must change nothing. The run lives as long as one test, so an earlier
 * call's WorkValue can show through a later one.
 */
#include "engine/triggers/script_variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/audio_state.h"
#include "engine/data/definition.h"
#include "engine/shell/shell_state.h"
#include "engine/world/world_state.h"
#include "trigger_fixture.h"

namespace vorrik {
namespace {

class ScriptVariablesTest : public testing::TriggerTest {
  protected:
    // The value stays in WorkValue after the call, even when the number is unbound and nothing was
    // stored.
    void Write(int32_t n, Variant v) {
        run.WorkValue = std::move(v);
        SetScriptVariable(run, n);
    }
    // Nothing is reset before the call, so a read that does nothing returns the previous content
    // of WorkValue.
    Variant Read(int32_t n) {
        GetScriptVariable(run, n);
        return run.WorkValue;
    }
    TriggerRun run;
};

TEST_F(ScriptVariablesTest, UserVariablesKeepKindAndUnboundNumbersDoNothing) {
    Write(5, Variant("text"));
    EXPECT_EQ(Read(5), Variant("text"));
    Write(300, Variant::Boolean(true));
    EXPECT_EQ(Read(300), Variant::Boolean(true));
    EXPECT_TRUE(Read(1000).IsEmpty());
    // An unbound read leaves WorkValue as the last read left it.
    for (int32_t n : {0, -3, 256, 282, 299, 1001}) {
        SCOPED_TRACE(n);
        // This must be repeated in each pass, because the Write that ends the pass leaves 1.0 in
        // WorkValue.
        Read(5);
        EXPECT_EQ(Read(n), Variant("text"));
        Write(n, Variant(1.0));
    }
    // A new run starts with an Empty WorkValue, so an unbound first read yields Empty rather than
    // a leftover.
    TriggerRun fresh;
    GetScriptVariable(fresh, 282);
    EXPECT_TRUE(fresh.WorkValue.IsEmpty());
}

TEST_F(ScriptVariablesTest, EverySystemVariableIsBoundToItsEngineValue) {
    // Variable 260 is the ammunition of the weapon in hand. Weapon 2 uses ammo type 3, which leads
    // the access to AmmoCounts[3].
    Data.WeaponTable[2].AmmoType = 3;
    World.CurrentWeapon = 2;
    struct Case {
        int32_t n;
        Variant written;  // 3.5 for the numbers: it shows the conversion
        Variant read;
        std::function<double()> engine;
    };
    const Variant half(3.5);
    // The order matters: 254 changes the current weapon to 4, so it must come after 260, which
    // depends on weapon 2. Variable 268 is written with -1 because other values stop the song.
    // Integer-bound numbers show 3.5 as 4, single-bound ones keep 3.5, and flags turn it into
    // true.
    const Case cases[] = {
        {250, half, Variant::Integer(4), [] { return World.Points; }},
        {251, half, Variant::Integer(4), [] { return Shell.Game.ExperienceLevel; }},
        {252, half, Variant::Single(3.5f), [] { return World.HitPoints; }},
        {253, half, Variant::Single(3.5f), [] { return World.MaxHitPoints; }},
        {255, half, Variant::Integer(4), [] { return Data.CurrentArmour; }},
        {257, half, Variant::Integer(4), [] { return Shell.Game.TrainingMode; }},
        {259, half, Variant::Single(3.5f), [] { return World.DirectionFacing; }},
        {260, half, Variant::Integer(4), [] { return World.AmmoCounts[3]; }},
        {261, half, Variant::Integer(4), [] { return Shell.Game.CurrentLevel; }},
        {264, half, Variant::Single(3.5f), [] { return World.PlayerX; }},
        {265, half, Variant::Single(3.5f), [] { return World.PlayerY; }},
        {266, half, Variant::Integer(4), [] { return Def.MaxExperienceLevel; }},
        {267, half, Variant::Boolean(true), [] { return World.ScopeOn ? -1 : 0; }},
        {268, Variant(-1.0), Variant::Integer(-1), [] { return Audio.SongOn; }},
        {269, half, Variant::Boolean(true), [] { return Shell.Game.GamePlayOn ? -1 : 0; }},
        {270, half, Variant::Integer(4), [] { return Data.NoHighScore; }},
        {273, half, Variant::Single(3.5f), [] { return Triggers.Result; }},
        {274, half, Variant::Single(3.5f), [] { return World.PlayerZ; }},
        {275, half, Variant::Boolean(true), [] { return Def.VehicleMode ? -1 : 0; }},
        {278, half, Variant::Integer(4), [] { return Shell.Turn.OrientationFlag; }},
        {279, half, Variant::Single(3.5f), [] { return Shell.Turn.Orientation; }},
        {280, half, Variant::Single(3.5f), [] { return World.GroundHeight; }},
        {281, half, Variant::Integer(4), [] { return World.ObjectLocatorOn; }},
        {258, half, Variant::Single(3.5f), [] { return World.StepSize; }},
        {254, half, Variant::Integer(4), [] { return World.CurrentWeapon; }},
        {271, half, Variant::Single(3.5f), [&] { return run.TriggeringX; }},
        {272, half, Variant::Single(3.5f), [&] { return run.TriggeringY; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Write(c.n, c.written);
        EXPECT_EQ(Read(c.n), c.read);
        const double expected = c.read.Number;
        // Looking at the engine field itself rules out a variable that merely remembers what was
        // written. A true flag has the number -1, which is why the lambdas for flags return -1.
        EXPECT_EQ(c.engine(), expected);
    }
    // 2.5 rounds to the even 2; a text that is no number changes nothing.
    Write(250, Variant(2.5));
    EXPECT_EQ(World.Points, 2);
    Write(250, Variant("abc"));
    EXPECT_EQ(World.Points, 2);
    Write(250, Variant("7"));
    EXPECT_EQ(World.Points, 7);
    Write(269, Variant(0.0));
    EXPECT_FALSE(Shell.Game.GamePlayOn);
}

TEST_F(ScriptVariablesTest, ReadOnlyCountsRefuseWritesWithADesignerMessage) {
    AddMonster(1, 1);
    Write(276, Variant(9.0));
    // The refused write leaves the count alone and, outside developer mode, shows no box.
    EXPECT_EQ(Data.MonsterCount, 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Read(276), Variant::Integer(1));
    EXPECT_EQ(Read(277), Variant::Integer(0));

    Settings.DeveloperMode = true;
    TriggerRecord row = testing::CalcRow(276, "=", 9);
    row.TriggerLine = "CALC TopMonsterNumber = 9";
    // The message quotes the TriggerLine of the row the run is on, so run.Row has to point at it
    // before the write.
    run.Row = Add(row);
    Write(276, Variant(9.0));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Variable can not be changed. Line: CALC TopMonsterNumber = 9");
    EXPECT_EQ(Boxes()[0].title, Settings.ProgramTitle);
    EXPECT_EQ(Data.MonsterCount, 1);
}

TEST_F(ScriptVariablesTest, StepSizeSetsTheVehicleSpeedStepAndNeverHangs) {
    Def.VehicleMin = 0;
    Def.VehicleMax = 1;
    struct Case {
        float increment, step, speed;
    };
    // The target climbs from VehicleMin in increments until it reaches the step: with 0.25, a step
    // of 0.3 gives 0.5. Above the maximum of 1 the step is taken as it is, and below the minimum
    // the target is 0. An increment that is zero, negative or as tiny as 1e-9 cannot be used for
    // climbing, since a float sum of such steps stops growing before 0.3, so the step itself
    // becomes the target.
    const Case cases[] = {
        {0.25f, 0.3f, 0.5f}, {0.25f, 1.5f, 1.5f}, {0.25f, -0.2f, 0.0f}, {0.0f, 0.3f, 0.3f},
        {0.0f, -0.1f, 0.0f}, {1e-9f, 0.3f, 0.3f}, {-0.25f, 0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.increment) + " " + std::to_string(c.step));
        Def.VehicleIncrement = c.increment;
        Write(258, Variant::Single(c.step));
        EXPECT_EQ(World.StepSize, c.step);
        EXPECT_EQ(World.VehicleTargetSpeed, c.speed);
    }
}

TEST_F(ScriptVariablesTest, ContextWritesMoveTheRunsSource) {
    AddMonster(2.5f, 3.5f);
    AddMonster(4.5f, 5.5f);
    AddObject(6.5f, 7.5f);
    run.TriggeringZ = 9;
    Write(262, Variant(2.0));
    EXPECT_EQ(run.TriggeringMonster, 2);
    // The sign tells the two kinds of sound source apart: monster 2 is stored as -2, object 1 as
    // 1.
    EXPECT_EQ(run.TriggeringSoundSource, -2);
    EXPECT_EQ(run.SourceKind, kSourceMonster);
    EXPECT_EQ(run.TriggeringX, 4.5f);
    EXPECT_EQ(run.TriggeringY, 5.5f);
    // The write copies x and y from the table but leaves the height of the run untouched.
    EXPECT_EQ(run.TriggeringZ, 9);

    Write(263, Variant(1.0));
    EXPECT_EQ(run.TriggeringObject, 1);
    EXPECT_EQ(run.TriggeringSoundSource, 1);
    EXPECT_EQ(run.SourceKind, kSourceObject);
    EXPECT_EQ(run.TriggeringX, 6.5f);
    // Moving the source to an object does not forget the monster chosen before.
    EXPECT_EQ(run.TriggeringMonster, 2);

    // An object above the table: the object and sound source change, not the place.
    Write(263, Variant(5.0));
    EXPECT_EQ(run.TriggeringObject, 5);
    EXPECT_EQ(run.TriggeringSoundSource, 5);
    EXPECT_EQ(run.SourceKind, kSourceObject);
    EXPECT_EQ(run.TriggeringX, 6.5f);
    // A monster outside the table: all but the place change.
    Write(262, Variant(9.0));
    EXPECT_EQ(run.TriggeringMonster, 9);
    EXPECT_EQ(run.SourceKind, kSourceMonster);
    EXPECT_EQ(run.TriggeringX, 6.5f);
}

TEST_F(ScriptVariablesTest, SongAndListenerFollowUps) {
    Audio.SongHandle = 5;
    Write(268, Variant(-1.0));
    EXPECT_EQ(Audio.SongHandle, 5);
    Write(268, Variant(1.0));  // any value but -1 stops the song
    EXPECT_EQ(Audio.SongHandle, 0);
    EXPECT_EQ(Audio.SongOn, 1);

    Shell.Turn.LastListenerFacing = 90;
    Write(278, Variant(1.0));
    Write(279, Variant(45.0));
    // The two writes together move the remembered facing by one, from 90 to 91, and not by one
    // each.
    EXPECT_EQ(Shell.Turn.LastListenerFacing, 91);
}

TEST_F(ScriptVariablesTest, NumbersThatAreNoNumbersAreNeitherStoredNorRead) {
    Settings.DeveloperMode = true;
    // Each pass makes three failing steps: a write to a user slot, a write to an engine value and
    // a read of one. Three bad values give the nine boxes counted at the end.
    for (double bad : {INFINITY, -INFINITY, NAN}) {
        Triggers.ScriptVariables[5] = Variant(2.0);
        Write(5, Variant(bad));
        EXPECT_EQ(Triggers.ScriptVariables[5], Variant(2.0)) << bad;
        Write(264, Variant::Single(static_cast<float>(bad)));
        EXPECT_EQ(World.PlayerX, 0.0f) << bad;
        // An engine value that became one reads as a failing step: WorkValue stays.
        Triggers.Result = static_cast<float>(bad);
        run.WorkValue = Variant("kept");
        EXPECT_EQ(Read(273), Variant("kept")) << bad;
    }
    EXPECT_EQ(Boxes().size(), 9u);  // each a failing step, shown in designer mode
}

TEST_F(ScriptVariablesTest, OperandFieldsNameVariablesByMinusTheirNumber) {
    Triggers.ScriptVariables[7] = Variant("seven");
    EXPECT_EQ(OperandValue(run, Variant(-7.0)), Variant("seven"));
    // Looking up an operand goes through GetScriptVariable, so it overwrites WorkValue; a caller
    // that still needs the old value must save it first.
    EXPECT_EQ(run.WorkValue, Variant("seven"));
    EXPECT_EQ(OperandValue(run, Variant(0.3)), Variant::Single(0.3f));
}

}  // namespace
}  // namespace vorrik
