#include "engine/shell/settings_store.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine_test.h"
#include "read_only_folder.h"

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

// A value that cannot be kept, or a key that cannot be removed, is said, and the store is
// left as it was.
TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenIsSaid) {
    const struct {
        const char* what;
        std::string stands;  // in the way: "folder", "file" or "read-only"
        std::string reason;
    } cases[] = {
        {"a folder in the file's place", "folder", "Is a directory"},
        {"a file in the place of the store's folder", "file", "Not a directory"},
        {"a read-only folder under a kept value", "read-only", "Read-only file system"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hp->window.boxes.clear();
        RemoveFolderTree(root + "config");
        ASSERT_TRUE(MakeFolders(root + "config/"));
        if (c.stands == "file") WriteAll(root + "config/Game", "x");
        if (c.stands == "folder") {
            ASSERT_TRUE(MakeFolders(SettingsStorePath() + "/"));
        }
        if (c.stands == "read-only") Store("[Game/UserSettings]\nScore=1\n");
        std::optional<testing::ReadOnlyFolder> readOnly;
        if (c.stands == "read-only") readOnly.emplace(root + "config/");
        EXPECT_FALSE(SaveSetting("Game", "UserSettings", "Score", "9"));
        // Removing a key rewrites the store only when it holds the key.
        const bool held = c.stands == "read-only";
        EXPECT_EQ(DeleteSetting("Game", "UserSettings", "Score"), !held);
        EXPECT_EQ(GetSetting("Game", "UserSettings", "Score", "none"), held ? "1" : "none");
        const std::string text =
            "Setting not saved. " + SettingsStorePath() + ": " + c.reason + ".";
        ASSERT_EQ(hp->window.boxes.size(), held ? 2u : 1u);
        for (const auto& box : hp->window.boxes) EXPECT_EQ(box.text, text);
    }
}

}  // namespace
}  // namespace vorrik
