#include <gtest/gtest.h>

#include "../data/level_fixtures.h"
#include "engine/data/level_load.h"
#include "engine/triggers/trigger_state.h"

namespace vorrik {
namespace {

using testing::FullSave;
using testing::Level3Text;
using testing::LevelLoadTest;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_F(LevelLoadTest, LevelStartChainRunsWhenTheLevelIsLoaded) {
    // The start row adds 7 to variable 5, then goes on to a row that is still a placeholder.
    InstallLevel(3, Replaced(Level3Text(), "1,5,3001,5,7,0,\"Second\",\"t1\"",
                             "27,0,0,5,7,0,\"Second\",\"\",\"+\""));
    Load(3, 0);
    ASSERT_EQ(Data.LevelStartTrigger, 1);
    EXPECT_EQ(Triggers.ScriptVariables[5], Variant::Single(7));
}

TEST_F(LevelLoadTest, LevelResumeChainRunsWhenASavedGameIsLoaded) {
    // The saved game's only row becomes the resume row: variable 1 (the whole number 5 in
    // the save) doubles, times the single 2.
    std::string save =
        Replaced(FullSave{}.Text(), "1,0,0,0,0,0,\"\",\"\",\"\",\"\",\" \",\"\",\" 7 KeyTrig\"",
                 "27,0,0,1,2,0,\"\",\"\",\"*\",\"\",\" \",\"\",\" 7 Resume\"");
    InstallSave("savegame1.dm", Replaced(save, "4,5,6,7,8,1,0", "4,5,6,7,8,0,1"));
    Def.KeyBindingCount = 3;
    Load(5, -1);
    ASSERT_EQ(Data.LevelResumeTrigger, 1);
    EXPECT_EQ(Triggers.ScriptVariables[1], Variant::Single(10));
}

}  // namespace
}  // namespace vorrik
