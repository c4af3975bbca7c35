/*
 * Runs sound-related trigger rows against a fake sound device, clock and window, and checks which
 * sounds start, where they are placed and how long a run takes. Each test adds its rows, RunRows
 * chains them in table order and starts at row 1, and the recorded device calls are then read back
 * through Started, Count or CallsOf. Durations are measured on the fake clock, which the waiting
 * routines move forward. The tone files written in SetUp must exist before a row plays them, and
 * their lengths are what the timing checks rely on.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_system.h"
#include "engine/data/definition.h"
#include "engine/world/world_state.h"
#include "trigger_fixture.h"
#include "world/map_fixture.h"

namespace vorrik {
namespace {

using testing::Owned;
using testing::TriggerRow;
using testing::WriteToneFile;

constexpr int kSpace = 32;

// A variable number other than 0 makes the row take its text from that variable, in which case
// spec can stay empty.
TriggerRecord PlaySoundRow(const std::string& spec, double variable = 0) {
    TriggerRecord t = TriggerRow(1, variable);
    t.TriggerText1 = spec;
    return t;
}
// A sound routine on a channel with a literal value.
TriggerRecord Routine(int code, double channel, double value = 0, double variable = 0) {
    // As with other rows, a non-zero variable number replaces the literal value. The routine's
    // code is passed as text, not as a number.
    TriggerRecord t = TriggerRow(23, channel, value, variable);
    t.TriggerText3 = std::to_string(code);
    return t;
}

class SoundRowsTest : public testing::TriggerTest {
  protected:
    void SetUp() override {
        TriggerTest::SetUp();
        DSInit();
        testing::LayOutMap(
            {"#########", "#.......#", "#.......#", "#.......#", "#.......#", "#########"});
        World.PlayerX = 4.5f;
        World.PlayerY = 3.5f;
        // The lengths are chosen for the waits: long.wav lasts the full second that WAIT is timed
        // against, and tune.wav is long enough for a key press to interrupt it.
        for (auto [name, seconds] : {std::pair{"bell.wav", 0.2},
                                     {"wind.wav", 0.5},
                                     {"mark.wav", 0.1},
                                     {"long.wav", 1.0},
                                     {"tune.wav", 5.0}})
            ASSERT_TRUE(WriteToneFile(Shell.Folders.GameFolder + name, seconds));
    }
    void RunRows(int32_t kind = kSourcePlayer, int32_t source = 0) {
        // The last row keeps its own link. Relinking on each call is needed because tests replace
        // whole rows between runs, which wipes their TriggerNext.
        for (int32_t r = 1; r < Data.TriggerCount; ++r) Data.TriggerTable[r].TriggerNext = r + 1;
        RunTrigger(1, kind, source, 0);
    }
    // The names of the sounds started, in order.
    std::vector<std::string> Started() {
        std::vector<std::string> names;
        for (const auto& c : hp->sound.CallsOf("play")) {
            std::string name = c.name;
            // Names are lowered so that the comparison does not depend on case. The cast to
            // unsigned char is required, since tolower is undefined for negative values.
            for (char& ch : name)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            names.push_back(name);
        }
        return names;
    }
    int Count(const std::string& name) {
        int n = 0;
        for (const auto& s : Started()) n += s == name;
        return n;
    }
};

TEST_F(SoundRowsTest, PlaySoundIsPlacedAtTheTriggeringSource) {
    const int32_t o = AddObject(2.5f, 1.5f, 1);
    Var(4) = "bell.wav 3D";
    Add(PlaySoundRow("bell.wav 3D"));
    Add(TriggerRow(100));
    RunRows(kSourceObject, o);
    EXPECT_EQ(Audio.SoundX, 2.5f);
    EXPECT_EQ(Audio.SoundY, 1.5f);
    EXPECT_EQ(Count("bell.wav"), 1);

    // After SETTRIGGERING CHARACTER the place is the player's; the text comes from a variable.
    Data.TriggerTable[1] = TriggerRow(31);
    // The row's own text is empty, so a second bell can come only from variable 4.
    Data.TriggerTable[2] = PlaySoundRow("", 4);
    RunRows(kSourceObject, o);
    EXPECT_EQ(Audio.SoundX, 4.5f);
    EXPECT_EQ(Count("bell.wav"), 2);

    Data.TriggerTable[2] = PlaySoundRow("");  // nothing to play
    RunRows(kSourceObject, o);
    EXPECT_EQ(Started().size(), 2u);
}

TEST_F(SoundRowsTest, SetAmbientIsHeardAtTheEndOfTheRun) {
    Def.AmbientOption = -1;
    // This fills slot 1 with volume -700. The name carries a volume of its own, V:-500, but
    // AmbientSound keeps just the file name and the row's number wins.
    TriggerRecord east = TriggerRow(7, 1, -700);
    east.TriggerText1 = "wind.wav V:-500";
    TriggerRecord north = TriggerRow(7, 3, 0);
    north.TriggerText1 = "wind.wav";
    Add(east);
    Add(north);
    // This row comes last, yet its sound must be the first one started: the ambient rows only note
    // their sounds, and those start when the run is over.
    Add(PlaySoundRow("mark.wav"));
    RunRows();
    EXPECT_EQ(Data.AmbientSound[1], "wind.wav");
    EXPECT_EQ(Data.AmbientVolume[1], -700);
    EXPECT_GT(Data.AmbientBuffer[1], 0);
    const std::vector<std::string> started = Started();
    ASSERT_FALSE(started.empty());
    EXPECT_NE(started.front().find("mark"), std::string::npos) << "heard before the run ended";
    EXPECT_GE(started.size(), 2u);
    for (std::size_t i = 1; i < started.size(); ++i)
        EXPECT_NE(started[i].find("wind"), std::string::npos) << started[i];

    // An empty name releases the slot's sound and keeps its volume.
    TriggerRecord silent = TriggerRow(7, 1, -100);
    Data.TriggerTable[1] = silent;
    RunRows();
    EXPECT_EQ(Data.AmbientBuffer[1], 0);
    // The -100 in the silent row is ignored because it comes with no name.
    EXPECT_EQ(Data.AmbientVolume[1], -700);
}

TEST_F(SoundRowsTest, RoutinesActOnTheirChannels) {
    Add(PlaySoundRow("long.wav H:3"));
    Add(Routine(1, 3));  // ISPLAYING
    // Copies Result, which is variable 273, into variable 10. It has to stand here, because the
    // second ISPLAYING overwrites the -1 with 0 once the sound has ended.
    Add(TriggerRow(26, 10, 0, 273));
    Add(Routine(7, 3, -1500));  // VOLUME
    Add(Routine(6, 3, 0, 5));   // PAN from variable 5
    Add(Routine(3, 3));         // WAIT
    Add(Routine(1, 3));
    Var(5) = 2000.0;
    const double start = hp->clock.now;
    RunRows();
    EXPECT_EQ(Var(10), Variant::Single(-1));
    EXPECT_EQ(Triggers.Result, 0);
    // The wait takes the whole length of long.wav, one second on the fake clock.
    EXPECT_NEAR(hp->clock.now - start, 1.0, 0.1);
    const auto volumes = hp->sound.CallsOf("volume");
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.back().volume, -1500);
    const auto pans = hp->sound.CallsOf("pan");
    ASSERT_FALSE(pans.empty());
    EXPECT_EQ(pans.back().pan, 2000);
}

TEST_F(SoundRowsTest, StopOnChannelZeroStopsTheSong) {
    // The song is started directly and not by a row, so that its handle sits in SongHandle and not
    // in a numbered channel. Channel 0 in the stop row then stands for that handle.
    Audio.SongHandle = PlaySound("tune.wav", 0, -1, 0, 0, 0);
    ASSERT_GT(Audio.SongHandle, 0);
    Add(Routine(2, 0));
    Add(TriggerRow(100));
    RunRows();
    EXPECT_EQ(Audio.SongHandle, 0);
    EXPECT_FALSE(hp->sound.CallsOf("stop").empty());
}

TEST_F(SoundRowsTest, WaitInterruptEndsAtAKeyAndStopsTheSound) {
    Triggers.Result = 5;
    Add(PlaySoundRow("tune.wav H:4"));
    Add(Routine(9, 4));
    const double start = hp->clock.now;
    // The key arrives after one second of a five-second tune, so a run of about one second proves
    // that the key ended the wait. Result changes from 5 to the key's code, 32.
    hp->window.PressAt(start + 1, kSpace);
    RunRows();
    EXPECT_EQ(Triggers.Result, kSpace);
    EXPECT_EQ(Audio.SoundChannels[4], 0);
    EXPECT_NEAR(hp->clock.now - start, 1.0, 0.1);
}

TEST_F(SoundRowsTest, FailingRoutinesAndUnknownCodesPass) {
    Settings.DeveloperMode = true;
    Add(Routine(1, 21));        // no such channel
    Add(Routine(7, 1, 40000));  // beyond 16 bits
    Add(Routine(42, 1));
    // Variable 10 becomes 7 only if the chain gets past all three rows before it. Two boxes appear
    // for them, as the unknown code 42 is passed over in silence.
    Add(TriggerRow(26, 10, 7));
    RunRows();
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Var(10), Variant::Single(7));
}

TEST_F(SoundRowsTest, StepSoundsAndMonsterAndObjectSounds) {
    Data.RegionTable[4].RegionBit = 64;
    // The row finds its region by RegionBit: 64 matches region 4. TriggerText2 becomes the step
    // sound and TriggerText1 the sound of the region's name; TriggerText3 is left empty, and so is
    // NearWallSound.
    TriggerRecord steps = TriggerRow(28, 64);
    steps.TriggerText2 = "gravel.wav";
    steps.TriggerText1 = "cave.wav";
    Add(steps);
    TriggerRecord wall = TriggerRow(28, 1);  // the wall's code: no region carries it
    wall.TriggerText2 = "nothing.wav";
    Add(wall);
    const int32_t m = AddMonster(2, 2);
    const int32_t o = AddObject(3, 3);
    // Gives the object a loaded sound, so the test can see that a new wave name releases the old
    // buffer and sets the handle to 0.
    Data.ObjectTable[o].SoundBuffer = PlaySound("bell.wav", 0, -1, 0, 0, 0);
    TriggerRecord monster = Owned(TriggerRow(29), 1, 3001);
    monster.TriggerText2 = "orcname.wav";
    Add(monster);
    // Owner kind 2 directs the same row code at an object, whose wave comes from TriggerText3; for
    // the monster, kind 1, the name comes from TriggerText2.
    TriggerRecord object = Owned(TriggerRow(29), 2, 3001);
    object.TriggerText3 = "chime.wav";
    Add(object);
    RunRows();
    EXPECT_EQ(Data.RegionTable[4].StepSound, "gravel.wav");
    EXPECT_EQ(Data.RegionTable[4].RegionNameSound, "cave.wav");
    EXPECT_EQ(Data.RegionTable[4].NearWallSound, "");
    // Looks through the whole region table, since a row whose code matches no region must not fall
    // back to some default entry.
    for (long r = 1; r <= kRegionCount; ++r)
        EXPECT_NE(Data.RegionTable[r].StepSound, "nothing.wav") << r;
    EXPECT_EQ(Data.MonsterTable[m].NameWave, "orcname.wav");
    EXPECT_EQ(Data.ObjectTable[o].SoundWave, "chime.wav");
    EXPECT_EQ(Data.ObjectTable[o].SoundBuffer, 0);
}

}  // namespace
}  // namespace vorrik
