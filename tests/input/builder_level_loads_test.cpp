// What every way of loading a level leaves of the level before it: the builder's Alt keys,
// the repository set-ups, a script's level change and a new game, in headless sessions.
#include <functional>
#include <string>
#include <vector>

#include "audio/wave_fixtures.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/speech.h"
#include "engine/data/data_state.h"
#include "engine/data/table_ops.h"
#include "engine/input/input_state.h"
#include "engine/input/key_dispatch.h"
#include "engine/start/game_flow.h"
#include "engine/triggers/run_trigger.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"
#include "engine_test.h"
#include "triggers/trigger_fixture.h"

namespace vorrik {
namespace {

using platform::kIdNo;
using platform::kIdYes;

constexpr int kShift = 1, kAlt = 4;

// A designer's game with three levels the builder made: the template level 0, level 1 and
// level 5, which has an orc and a humming lamp. The session ends in the builder on level 5.
class BuilderLevelLoadsTest : public testing::EngineTest {
  public:  // the cases' steps, written beside the tests, use them
    void SetUp() override {
        EngineTest::SetUp();
        StartDesignerSession();
        Def.UserLevelList = ",0,1,5,";
        Shell.Game.GamePlayOn = true;
        TTSSetup(1, false);
        DSInit();
        for (const char* name : {"growl.wav", "hum.wav"})
            ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + name, 0.5));
        for (int level : {0, 1}) {
            NewLevel(level, 6, 6);
            Key('S');
            Button(kIdNo);
            Key('E');
        }
        NewLevel(5, 8, 7);
        ResizeMonsterTable(1);
        Data.MonsterCount = 1;
        MonsterRecord& orc = Data.MonsterTable[1];
        orc.PositionX = orc.PositionY = 4.5f;
        orc.Name = "Orc";
        orc.HitPoints = 9;
        orc.SoundWave = "growl.wav";
        ResizeObjectTable(1);
        Data.ObjectCount = 1;
        ObjectRecord& lamp = Data.ObjectTable[1];
        lamp.PositionX = 5.5f;
        lamp.PositionY = 3.5f;
        lamp.Name = "Lamp";
        lamp.ObjectType = 1;
        lamp.SoundWave = "hum.wav";
        Key('S');
        hp->window.boxes.clear();
    }
    void TearDown() override {
        EXPECT_FALSE(FileExists(Shell.Folders.UserFolder + "error.log"));
        EngineTest::TearDown();
    }
    void Fresh() {
        TearDown();
        SetUp();
    }
    void Key(int code, int shift = kAlt) {
        int c = code, s = shift;
        Form_KeyDown(c, s);
    }
    void Answer(const std::string& text) { hp->window.AnswerNextInput(text); }
    void Button(int id) { hp->window.AnswerNextBox(id); }
    void NewLevel(int level, int columns, int rows) {
        for (const std::string& a : {std::to_string(level), std::to_string(columns),
                                     std::to_string(rows), std::string("2.5"), std::string("2.5")})
            Answer(a);
        Button(kIdYes);  // all walls removed
        Key('C');
    }
    // Alt+E, the work given up: level 5 in play.
    void LeaveBuilder() {
        Button(kIdNo);
        Key('E');
        ASSERT_FALSE(Input.LevelBuildingMode);
    }
    // The loops of the level in hand play, as the monster and object passes start them.
    void StartLoops() {
        for (int32_t m = 1; m <= Data.MonsterCount; ++m)
            Data.MonsterTable[m].SoundBuffer1 = PlaySound(Data.MonsterTable[m].SoundWave, 0, -1, 0,
                                                          0, Play3D | PlayLoop | PlayCategory3);
        for (int32_t o = 1; o <= Data.ObjectCount; ++o)
            Data.ObjectTable[o].SoundBuffer =
                PlaySound(Data.ObjectTable[o].SoundWave, 0, -1, 0, 0, PlayLoop | PlayCategory3);
    }
    // The names of the sounds looping now.
    std::vector<std::string> Looping() const {
        std::vector<std::string> names;
        for (const auto& [voice, v] : hp->sound.voices)
            if (v.playing && v.looping) names.push_back(v.name);
        return names;
    }
};

struct LoadCase {
    const char* what;
    std::function<void(BuilderLevelLoadsTest&)> before;  // from the builder on level 5
    std::function<void(BuilderLevelLoadsTest&)> load;
};

// A path recorded up to a level load ends with it: the next step writes the player's trail.
TEST_F(BuilderLevelLoadsTest, EveryLevelLoadEndsThePathRecording) {
    using T = BuilderLevelLoadsTest;
    auto inBuilder = [](T&) {};
    const std::vector<LoadCase> cases = {
        {"Alt+L", inBuilder,
         [](T& t) {
             t.Button(kIdNo);
             t.Answer("5");
             t.Key('L');
         }},
        {"Alt+Shift+L", inBuilder,
         [](T& t) {
             t.Button(kIdNo);
             t.Answer("1");
             t.Key('L', kAlt + kShift);
         }},
        {"Alt+E", inBuilder, [](T& t) { t.LeaveBuilder(); }},
        {"Alt+Shift+M, back to building", inBuilder,
         [](T& t) {
             t.Button(kIdNo);
             t.Button(kIdNo);
             t.Button(kIdYes);
             t.Key('M', kAlt + kShift);
         }},
        {"Alt+Shift+O from play", [](T& t) { t.LeaveBuilder(); },
         [](T& t) {
             t.Button(kIdNo);
             t.Key('O', kAlt + kShift);
         }},
        {"a script's level change", [](T& t) { t.LeaveBuilder(); },
         [](T&) {
             Data.TriggerCount += 1;
             Data.TriggerTable.Resize(Data.TriggerCount);
             Data.TriggerTable[Data.TriggerCount] = testing::TriggerRow(9, 1, -1);
             RunTrigger(Data.TriggerCount, kSourcePlayer, 0, 0);
             EXPECT_EQ(Shell.Game.CurrentLevel, 1);
         }},
        {"a new game", [](T& t) { t.LeaveBuilder(); },
         [](T&) {
             LevelStart();
             EXPECT_EQ(Shell.Game.CurrentLevel, 1);
         }},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        c.before(*this);
        Answer("3");
        Key(811);
        ASSERT_EQ(World.PathLayer, 3);
        c.load(*this);
        EXPECT_EQ(World.PathLayer, 0);
        // A step east from the start: the cell left points east in the trail alone.
        const float x = World.PlayerX, y = World.PlayerY;
        World.PlayerX += 1;
        RecordPlayerTrail(x, y);
        EXPECT_EQ(Data.PathGrid(static_cast<long>(x) + 1, static_cast<long>(y) + 1), 1);
    }
}

// The loops of the level left stop with it, whichever command gives it up.
TEST_F(BuilderLevelLoadsTest, TheLeftLevelsLoopsStop) {
    using T = BuilderLevelLoadsTest;
    auto inBuilder = [](T&) {};
    auto inPlay = [](T& t) { t.LeaveBuilder(); };
    const std::vector<LoadCase> cases = {
        {"Alt+E", inBuilder, [](T& t) { t.LeaveBuilder(); }},
        {"Alt+L", inBuilder,
         [](T& t) {
             t.Button(kIdNo);
             t.Answer("1");
             t.Key('L');
         }},
        {"Alt+Shift+M, not back to building", inBuilder,
         [](T& t) {
             t.Button(kIdNo);
             t.Button(kIdNo);
             t.Button(kIdNo);
             t.Key('M', kAlt + kShift);
         }},
        {"Alt+Shift+O from play", inPlay,
         [](T& t) {
             t.Button(kIdNo);
             t.Key('O', kAlt + kShift);
         }},
        {"Alt+C from play", inPlay, [](T& t) { t.NewLevel(7, 6, 6); }},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        c.before(*this);
        StartLoops();
        ASSERT_EQ(Looping(), (std::vector<std::string>{"GROWL.WAV", "HUM.WAV"}));
        c.load(*this);
        EXPECT_EQ(Looping(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vorrik
