#include "engine/shell/settings_store.h"

#include <cstdlib>
#include <string>

#include "engine/base/engine_error.h"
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

// A key or a value longer than the bound is refused, and the file stays as it was.
TEST_F(SettingsStoreTest, AKeyOrAValueBeyondItsBoundIsRefused) {
    const std::string old = "[Game/UserSettings]\nOld=1\n";
    struct Case {
        std::string key, value;
        bool refused;
    } cases[] = {
        {"Big", std::string(kMaxSettingBytes, '\xe9'), false},
        {"Big", std::string(kMaxSettingBytes + 1, 'v'), true},
        {std::string(kMaxSettingBytes + 1, 'k'), "1", true},
    };
    for (const Case& c : cases) {
        Store(old);
        if (c.refused) {
            EXPECT_THROW(SaveSetting("Game", "UserSettings", c.key, c.value), EngineError);
            EXPECT_TRUE(ReadAll(SettingsStorePath()) == old);
        } else {
            SaveSetting("Game", "UserSettings", c.key, c.value);
            EXPECT_TRUE(GetSetting("Game", "UserSettings", c.key, "") == c.value);
        }
    }
}

// The store's file grows up to its bound and no further; a file already over it (from
// elsewhere) may still be read and made smaller, and one too large to read is left alone.
TEST_F(SettingsStoreTest, TheStoreGrowsNoFurtherThanItsBound) {
    const std::string head = "[Game/UserSettings]\nFill=";
    const auto filled = [&](std::size_t bytes) {
        return head + std::string(bytes - head.size() - 1, 'f') + "\n";
    };
    // Ten bytes short of the bound: "New=12345\n" fits exactly, a byte more does not.
    Store(filled(kMaxSettingsStoreBytes - 10));
    EXPECT_THROW(SaveSetting("Game", "UserSettings", "New", "123456"), EngineError);
    EXPECT_EQ(ReadAll(SettingsStorePath()).size(), kMaxSettingsStoreBytes - 10);
    SaveSetting("Game", "UserSettings", "New", "12345");
    EXPECT_EQ(ReadAll(SettingsStorePath()).size(), kMaxSettingsStoreBytes);
    EXPECT_THROW(SaveSetting("Game", "UserSettings", "New", "123456"), EngineError);
    EXPECT_EQ(GetSetting("Game", "UserSettings", "New", ""), "12345");

    // Over the bound already: nothing makes it larger, a value of the same length may
    // change, and a delete makes room.
    const std::string over = filled(kMaxSettingsStoreBytes + 1000) + "Other=ab\n";
    Store(over);
    EXPECT_THROW(SaveSetting("Game", "UserSettings", "New", "1"), EngineError);
    EXPECT_THROW(SaveSetting("Game", "UserSettings", "Other", "abc"), EngineError);
    EXPECT_TRUE(ReadAll(SettingsStorePath()) == over);
    SaveSetting("Game", "UserSettings", "Other", "cd");
    EXPECT_EQ(GetSetting("Game", "UserSettings", "Other", ""), "cd");
    DeleteSetting("Game", "UserSettings", "Fill");
    SaveSetting("Game", "UserSettings", "New", "1");
    EXPECT_EQ(ReadAll(SettingsStorePath()), "[Game/UserSettings]\nOther=cd\nNew=1\n");

    // Too large to read: every use is refused, and the file is never replaced.
    const std::string huge = filled(kMaxSettingsReadBytes + 1);
    Store(huge);
    EXPECT_THROW(GetSetting("Game", "UserSettings", "Fill", "none"), EngineError);
    EXPECT_THROW(SaveSetting("Game", "UserSettings", "New", "1"), EngineError);
    EXPECT_THROW(DeleteSetting("Game", "UserSettings", "Fill"), EngineError);
    EXPECT_EQ(ReadAll(SettingsStorePath()).size(), huge.size());
}

}  // namespace
}  // namespace vorrik
