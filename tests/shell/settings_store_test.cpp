#include "engine/shell/settings_store.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/base/engine_error.h"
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
