#include "engine/platform/files.h"

#include <sys/stat.h>

#include <chrono>

#include "engine_test.h"

namespace vorrik {
namespace {

using FilesTest = testing::EngineTest;

TEST_F(FilesTest, NamesResolveWithoutRegardToCase) {
    MakeFolders(root + "Data/Levels");
    WriteAll(root + "Data/Saveslots.dm", "x");
    WriteAll(root + "Data/Levels/Level1.LVL", "y");
    struct Case {
        std::string asked, resolved;
    } cases[] = {
        {root + "Data/SAVESLOTS.DM", root + "Data/Saveslots.dm"},
        {root + "data\\levels\\level1.lvl", root + "Data/Levels/Level1.LVL"},
        {root + "DATA/new.txt", root + "Data/new.txt"},  // to be created: kept as given
        {root + "Data/Missing/x.dm", root + "Data/Missing/x.dm"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolvePath(c.asked), c.resolved) << c.asked;
    EXPECT_TRUE(FileExists(root + "DATA\\SAVESLOTS.DM"));
    EXPECT_FALSE(FileExists(root + "data"));
    EXPECT_TRUE(FolderExists(root + "data"));
}

// A script may name a file under any number of folders; the look-up costs one listing per
// folder that is there, not one per folder named.
TEST_F(FilesTest, AFileUnderThousandsOfMissingFoldersResolvesAtOnce) {
    MakeFolders(root + "Data");
    std::string asked = root + "DATA", resolved = root + "Data";
    for (int i = 0; i < 2000; ++i) {
        asked += "\\F" + std::to_string(i);
        resolved += "/F" + std::to_string(i);
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ResolvePath(asked + "\\x.wav"), resolved + "/x.wav");
    EXPECT_FALSE(FileExists(asked + "/x.wav"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(FilesTest, NamesFromDataStayInsideTheirFolder) {
    WriteAll(Shell.Folders.GameFolder + "Sound.wav", "s");
    EXPECT_EQ(ResolveInFolder(Shell.Folders.GameFolder, "SOUND.WAV"),
              Shell.Folders.GameFolder + "Sound.wav");
    for (const char* bad : {"../user/x", "a\\..\\..\\b", "/etc/passwd", "C:\\x", ""})
        EXPECT_EQ(ResolveInFolder(Shell.Folders.GameFolder, bad), "") << bad;
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    std::string path = Shell.Folders.UserFolder + "Saveslots.dm";
    WriteAll(path, std::string(500, 'a'));
    ASSERT_TRUE(WriteFileAtomic(Shell.Folders.UserFolder + "SAVESLOTS.DM", "new"));
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(ListFolder(Shell.Folders.UserFolder), std::vector<std::string>{"Saveslots.dm"});
    // An unwritable folder fails and leaves the old file as it was.
    ::chmod(Shell.Folders.UserFolder.c_str(), 0500);
    bool wrote = WriteFileAtomic(path, "lost");
    ::chmod(Shell.Folders.UserFolder.c_str(), 0700);
    if (::geteuid() != 0) {
        EXPECT_FALSE(wrote);  // root ignores the folder's mode
    }
    if (!wrote) {
        EXPECT_EQ(ReadAll(path), "new");
    }
}

TEST_F(FilesTest, PrivateTempFolderIsOwnerOnly) {
    std::string t = MakePrivateTempFolder();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.back(), '/');
    struct stat st;
    ASSERT_EQ(::stat(t.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(MakePrivateTempFolder(), t);
    RemovePrivateTempFolder();
    EXPECT_FALSE(FolderExists(t));
}

TEST_F(FilesTest, UserFolderFollowsXdgDataHome) {
    ::setenv("XDG_DATA_HOME", (root + "xdg").c_str(), 1);
    EXPECT_EQ(UserDataFolder("demo"), root + "xdg/demo/");
    EXPECT_TRUE(FolderExists(root + "xdg/demo"));
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace vorrik
