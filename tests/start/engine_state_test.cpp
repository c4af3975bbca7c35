// A reset puts back what a run left behind, also the state that lives outside the
// subsystems' structs, so that a test or a second run starts clean by one call.
#include "engine/start/engine_state.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/level_load.h"
#include "engine/platform/files.h"
#include "engine/shell/upcalls.h"
#include "engine/world/map_cells.h"
#include "engine/world/obstruction_index.h"
#include "engine_test.h"
#include "world/map_fixture.h"

namespace vorrik {
namespace {

class EngineStateTest : public testing::EngineTest {
  protected:
    // The folders the kernel watches for this process, from its own account of each open
    // inotify instance: what the folder cache holds of the folders it has looked into.
    static int FolderWatchesHeld() {
        int watches = 0;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fdinfo")) {
            std::ifstream info(fd.path());
            for (std::string line; std::getline(info, line);)
                if (line.starts_with("inotify wd:")) ++watches;
        }
        return watches;
    }
    static std::array<double, 3> ThreeDraws() { return {Rnd(), Rnd(), Rnd()}; }
    // An open map of 12 by 12 cells with one monster.
    static void LevelWithMonsterAt(float x, float y) {
        testing::LayOutMap(std::vector<std::string>(12, std::string(12, '.')));
        Data.MonsterCount = 1;
        Data.MonsterTable.Resize(1);
        MonsterRecord& m = Data.MonsterTable[1];
        m.PositionX = x;
        m.PositionY = y;
        m.HitPoints = 10;
        m.Size = 0.5f;
    }
};

TEST_F(EngineStateTest, AResetLeavesNothingOfWhatARunLeftBehind) {
    SeedRandom(kStartSeed);
    const std::array<double, 3> fromTheStart = ThreeDraws();
    std::optional<ObstructionIndexScope> index;
    const LevelFileChoice chosen;
    struct Case {
        const char* what;
        std::function<void()> leaveBehind;
        std::function<void()> expectClean;
    };
    const Case cases[] = {
        {"the random generator's place in its sequence",
         [&] {
             SeedRandom(99);
             ASSERT_NE(ThreeDraws(), fromTheStart);
         },
         [&] { EXPECT_EQ(ThreeDraws(), fromTheStart); }},
        {"the reason the last file call failed",
         [&] {
             std::string bytes;
             ASSERT_FALSE(ReadFileBytes(root + "missing.dat", kSettingFileBytes, bytes));
             ASSERT_NE(LastFileError(), "");
         },
         [] { EXPECT_EQ(LastFileError(), ""); }},
        // The index of a movement pass still in force, built for the old tables, must not
        // answer for the new ones.
        {"the obstruction index",
         [&] {
             LevelWithMonsterAt(3.5f, 3.5f);
             index.emplace();
             ASSERT_TRUE(IsPositionBlocked(3.5f, 3.5f, 0, 0, 0.1f));
         },
         [&] {
             LevelWithMonsterAt(8.5f, 8.5f);
             EXPECT_TRUE(IsPositionBlocked(8.5f, 8.5f, 0, 0, 0.1f));
             index.reset();
         }},
        {"the level file chosen for a load", [&] { Data.ChosenLevelFile = &chosen; },
         [] { EXPECT_EQ(Data.ChosenLevelFile, nullptr); }},
        // The listings of the folders a run looked into, and the kernel's watches on them.
        {"the folder cache",
         [&] {
             ASSERT_TRUE(FolderExists(root + "game/"));
             ASSERT_GT(FolderWatchesHeld(), 0);
         },
         [] { EXPECT_EQ(FolderWatchesHeld(), 0); }},
        {"the trace's names of attribute bits",
         [] { Up.TraceAttributeName = [](int32_t, int32_t) { return std::string("Asleep"); }; },
         [] { EXPECT_EQ(Up.TraceAttributeName(1, 1), ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.leaveBehind();
        ResetEngineState();
        c.expectClean();
    }
}

}  // namespace
}  // namespace vorrik
