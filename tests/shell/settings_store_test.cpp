#include "engine/shell/settings_store.h"

#include <cstdlib>
#include <string>

#include "engine_test.h"

namespace vorrik {
namespace {

// The store's file in the test's own folder, for a game folder named "Game".
class SettingsStoreTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ::setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
        Shell.Folders.GameFolder = root + "Game/";
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        EngineTest::TearDown();
    }
    void Store(const std::string& text) {
        MakeFolders(root + "config/Game/");
        WriteAll(SettingsStorePath(), text);
    }
};

TEST_F(SettingsStoreTest, ADeletedNameIsGoneWhereverTheFileHeldIt) {
    // A file edited by hand can hold a name twice, in one section or in two sections of
    // the same name: a script's delete leaves neither behind.
    Store(
        "[Game/UserSettings]\nScore=1\nScore=2\n[Other/UserSettings]\nScore=7\n"
        "[game/usersettings]\nSCORE=3\n");
    EXPECT_EQ(GetSetting("Game", "UserSettings", "score", "none"), "1");
    DeleteSetting("Game", "UserSettings", "Score");
    EXPECT_EQ(GetSetting("Game", "UserSettings", "Score", "none"), "none");
    EXPECT_EQ(GetSetting("Other", "UserSettings", "Score", "none"), "7");
    // A value stored again is the only one.
    SaveSetting("Game", "UserSettings", "Score", "9");
    DeleteSetting("Game", "UserSettings", "Score");
    EXPECT_EQ(GetSetting("Game", "UserSettings", "Score", "none"), "none");
}

}  // namespace
}  // namespace vorrik
