// Names are found without regard to case from a kept listing of each folder; files and
// folders made, renamed or removed behind the engine's back are seen at once, even when the
// folder's modification time does not move (a change within the same tick of a coarse
// clock).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "engine/platform/files.h"
#include "engine/platform/folder_listings.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class FolderListingsTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = Shell.Folders.GameFolder;
    }
    // Changes made by someone else: no engine call is told of them.
    void MakeBehindTheBack(const std::string& name) {
        int fd = ::open((folder + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << name;
        ::close(fd);
    }
    void RemoveBehindTheBack(const std::string& name) {
        ASSERT_EQ(::unlink((folder + name).c_str()), 0) << name;
    }
    void RenameBehindTheBack(const std::string& from, const std::string& to) {
        ASSERT_EQ(::rename((folder + from).c_str(), (folder + to).c_str()), 0) << from;
    }
    timespec FolderTime() {
        struct stat st;
        ::stat(folder.c_str(), &st);
        return st.st_mtim;
    }
    // Gives the folder a modification time, as a coarse clock would leave it unmoved.
    void SetFolderTime(timespec t) {
        const timespec both[2] = {t, t};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), both, 0), 0);
    }
    static timespec Yesterday() { return {std::time(nullptr) - 86400, 0}; }
    std::string Resolve(const std::string& name) {
        std::string path = ResolvePath(folder + name);
        return path.substr(folder.size());
    }

    std::string folder;
};

TEST_F(FolderListingsTest, ChangesBehindTheBackAreSeenInAFolderChangedLongAgo) {
    MakeBehindTheBack("Sound.wav");
    SetFolderTime(Yesterday());
    EXPECT_EQ(Resolve("SOUND.WAV"), "Sound.wav");
    EXPECT_EQ(Resolve("sound.wav"), "Sound.wav");
    EXPECT_EQ(Resolve("NEW.WAV"), "NEW.WAV");  // none: kept as given

    MakeBehindTheBack("New.wav");
    EXPECT_EQ(Resolve("NEW.WAV"), "New.wav");
    RenameBehindTheBack("Sound.wav", "Other.WAV");
    EXPECT_EQ(Resolve("SOUND.WAV"), "SOUND.WAV");
    EXPECT_EQ(Resolve("other.wav"), "Other.WAV");
    RemoveBehindTheBack("New.wav");
    EXPECT_EQ(Resolve("NEW.WAV"), "NEW.WAV");
    EXPECT_FALSE(FileExists(folder + "new.wav"));
    EXPECT_TRUE(FileExists(folder + "OTHER.wav"));
}

TEST_F(FolderListingsTest, ChangesThatLeaveTheFolderTimeAsItWasAreSeen) {
    // A folder changed a moment ago, and changed again within the same tick: its time
    // is the same after the second change as after the first.
    MakeBehindTheBack("Sound.wav");
    const timespec tick = FolderTime();
    EXPECT_EQ(Resolve("SOUND.WAV"), "Sound.wav");
    EXPECT_EQ(Resolve("LATER.WAV"), "LATER.WAV");

    const struct {
        const char* change;
        std::string asked, expected;
    } cases[] = {
        {"made", "LATER.WAV", "Later.wav"},
        {"renamed", "SOUND.WAV", "SOUND.WAV"},
        {"renamed", "moved.wav", "Moved.wav"},
        {"removed", "LATER.WAV", "LATER.WAV"},
    };
    for (const auto& c : cases) {
        std::string change = c.change;
        if (change == "made") MakeBehindTheBack("Later.wav");
        if (change == "renamed" && ::access((folder + "Sound.wav").c_str(), F_OK) == 0)
            RenameBehindTheBack("Sound.wav", "Moved.wav");
        if (change == "removed") RemoveBehindTheBack("Later.wav");
        SetFolderTime(tick);
        EXPECT_EQ(Resolve(c.asked), c.expected) << c.change << " " << c.asked;
    }
}

TEST_F(FolderListingsTest, TheEnginesOwnWritesRenewTheListing) {
    MakeBehindTheBack("Old.dm");
    SetFolderTime(Yesterday());
    EXPECT_EQ(Resolve("SAVE.DM"), "SAVE.DM");
    // Even if the folder's time did not move, what the engine wrote or deleted is seen.
    ASSERT_TRUE(WriteFileBytes(folder + "Save.dm", "x"));
    SetFolderTime(Yesterday());
    EXPECT_EQ(Resolve("SAVE.DM"), "Save.dm");
    ASSERT_TRUE(WriteFileAtomic(folder + "Slots.dm", "x"));
    SetFolderTime(Yesterday());
    EXPECT_EQ(Resolve("slots.DM"), "Slots.dm");
    ASSERT_TRUE(DeleteFile(folder + "SAVE.DM"));
    SetFolderTime(Yesterday());
    EXPECT_EQ(Resolve("SAVE.DM"), "SAVE.DM");
    EXPECT_EQ(Resolve("old.dm"), "Old.dm");
}

TEST_F(FolderListingsTest, AnExactNameComesFirstAndFoldersResolveToo) {
    MakeBehindTheBack("Sound.wav");
    MakeBehindTheBack("SOUND.WAV");
    ASSERT_TRUE(MakeFolders(folder + "Levels/Deep"));
    WriteAll(folder + "Levels/Deep/One.lvl", "x");
    SetFolderTime(Yesterday());
    for (int pass = 0; pass < 2; ++pass) {  // from a fresh read, then from the kept listing
        EXPECT_EQ(Resolve("SOUND.WAV"), "SOUND.WAV");
        EXPECT_EQ(Resolve("Sound.wav"), "Sound.wav");
        EXPECT_EQ(Resolve("LEVELS\\deep\\ONE.LVL"), "Levels/Deep/One.lvl");
        EXPECT_EQ(Resolve("levels//DEEP/"), "Levels/Deep/");
        EXPECT_EQ(Resolve("levels/missing/one.lvl"), "Levels/missing/one.lvl");
    }
}

TEST_F(FolderListingsTest, AKeptListingFollowsEachChangeWithoutReadingTheFolderAgain) {
    MakeBehindTheBack("Sound.wav");
    MakeBehindTheBack("SOUND.WAV");
    EXPECT_EQ(Resolve("sound.WAV"), "Sound.wav");
    const std::size_t before = FolderReads();
    const struct {
        const char* change;
        std::string asked, expected;
    } cases[] = {
        {"remove SOUND.WAV", "SOUND.WAV", "Sound.wav"},
        {"make sOuNd.wav", "sound.WAV", "Sound.wav"},
        {"remove Sound.wav", "SOUND.WAV", "sOuNd.wav"},
        {"rename sOuNd.wav Other.wav", "sound.wav", "sound.wav"},
        {"rename sOuNd.wav Other.wav", "OTHER.WAV", "Other.wav"},
        {"engine's write", "LATER.WAV", "Later.wav"},
        {"engine's deletion", "OTHER.WAV", "OTHER.WAV"},
    };
    for (const auto& c : cases) {
        const std::string change = c.change;
        if (change == "remove SOUND.WAV") RemoveBehindTheBack("SOUND.WAV");
        if (change == "make sOuNd.wav") MakeBehindTheBack("sOuNd.wav");
        if (change == "remove Sound.wav") RemoveBehindTheBack("Sound.wav");
        if (change.starts_with("rename") && ::access((folder + "sOuNd.wav").c_str(), F_OK) == 0)
            RenameBehindTheBack("sOuNd.wav", "Other.wav");
        if (change == "engine's write") {
            ASSERT_TRUE(WriteFileAtomic(folder + "Later.wav", "x"));
        }
        if (change == "engine's deletion") {
            ASSERT_TRUE(DeleteFile(folder + "other.WAV"));
        }
        EXPECT_EQ(Resolve(c.asked), c.expected) << c.change << " " << c.asked;
    }
    EXPECT_EQ(FolderReads(), before);
}

TEST_F(FolderListingsTest, ChangesOnTheWayToAFolderAreSeen) {
    ASSERT_TRUE(MakeFolders(folder + "Levels/Deep"));
    WriteAll(folder + "Levels/Deep/One.lvl", "x");
    EXPECT_EQ(Resolve("levels/deep/one.lvl"), "Levels/Deep/One.lvl");
    EXPECT_EQ(Resolve("levels/later/two.lvl"), "Levels/later/two.lvl");

    // The folder above is renamed and another takes its place: its listing is a new one.
    RenameBehindTheBack("Levels", "Gone");
    ASSERT_EQ(::mkdir((folder + "LEVELS").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((folder + "LEVELS/DEEP").c_str(), 0755), 0);
    MakeBehindTheBack("LEVELS/DEEP/ONE.LVL");
    EXPECT_EQ(Resolve("levels/deep/one.lvl"), "LEVELS/DEEP/ONE.LVL");
    // A folder that was missing is made, with a file in it.
    ASSERT_EQ(::mkdir((folder + "LEVELS/Later").c_str(), 0755), 0);
    MakeBehindTheBack("LEVELS/Later/Two.lvl");
    EXPECT_EQ(Resolve("levels/later/two.lvl"), "LEVELS/Later/Two.lvl");
    // The folder holding the listing goes, and the names below it are kept as given.
    RemoveBehindTheBack("LEVELS/DEEP/ONE.LVL");
    ASSERT_EQ(::rmdir((folder + "LEVELS/DEEP").c_str()), 0);
    EXPECT_EQ(Resolve("levels/deep/one.lvl"), "LEVELS/deep/one.lvl");
}

// A folder kept under watch that is moved or removed and made again under the same name: the
// new one is watched in its turn.
TEST_F(FolderListingsTest, AFolderMadeAgainUnderItsOldNameIsWatchedAgain) {
    ASSERT_TRUE(MakeFolders(folder + "Levels/Deep"));
    EXPECT_EQ(Resolve("levels/deep/one.lvl"), "Levels/Deep/one.lvl");
    for (const bool removed : {false, true}) {
        if (removed) {
            ASSERT_EQ(::rmdir((folder + "Levels/Deep").c_str()), 0);
        } else {
            RenameBehindTheBack("Levels/Deep", "Levels/Moved");
        }
        ASSERT_EQ(::mkdir((folder + "Levels/Deep").c_str(), 0755), 0);
        EXPECT_EQ(Resolve("levels/deep/one.lvl"), "Levels/Deep/one.lvl");
        MakeBehindTheBack("Levels/Deep/One.lvl");
        EXPECT_EQ(Resolve("levels/deep/one.lvl"), "Levels/Deep/One.lvl") << removed;
        RemoveBehindTheBack("Levels/Deep/One.lvl");
        EXPECT_EQ(Resolve("levels/deep/one.lvl"), "Levels/Deep/one.lvl") << removed;
    }
    // The folder above goes with everything in it; the same names are made again.
    RenameBehindTheBack("Levels", "Gone");
    ASSERT_TRUE(MakeFolders(folder + "Levels/Deep"));
    EXPECT_EQ(Resolve("levels/deep/one.lvl"), "Levels/Deep/one.lvl");
    MakeBehindTheBack("Levels/Deep/One.lvl");
    EXPECT_EQ(Resolve("levels/deep/one.lvl"), "Levels/Deep/One.lvl");
}

// A folder reached through a symbolic link that another program points elsewhere while the
// engine runs (a new version put in place): what is made in the new target afterwards is
// found, in the link's own folder as in the folders below it.
TEST_F(FolderListingsTest, AFolderReachedThroughALinkPointedElsewhereIsWatchedAnew) {
    const struct {
        const char* how;
        bool renamedOver;   // else the link is removed and made again
        std::string below;  // the folder asked for, under the link
    } cases[] = {
        {"a new link renamed over the old", true, ""},
        {"a new link renamed over the old, a folder below", true, "Deep/"},
        {"the link removed and made again", false, ""},
        {"the link removed and made again, a folder below", false, "Deep/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TearDown();
        SetUp();
        for (const char* version : {"v1", "v2"})
            ASSERT_TRUE(MakeFolders(folder + version + "/Deep")) << version;
        ASSERT_EQ(::symlink("v1", (folder + "cur").c_str()), 0);
        const std::string asked = "cur/" + c.below;
        EXPECT_EQ(Resolve(asked + "one.dat"), asked + "one.dat");

        if (c.renamedOver) {
            ASSERT_EQ(::symlink("v2", (folder + "cur.new").c_str()), 0);
            RenameBehindTheBack("cur.new", "cur");
        } else {
            RemoveBehindTheBack("cur");
            ASSERT_EQ(::symlink("v2", (folder + "cur").c_str()), 0);
        }
        EXPECT_EQ(Resolve(asked + "one.dat"), asked + "one.dat");
        MakeBehindTheBack("v2/" + c.below + "One.dat");
        EXPECT_EQ(Resolve(asked + "one.dat"), asked + "One.dat");
        EXPECT_TRUE(FileExists(folder + asked + "ONE.DAT"));
    }
}

}  // namespace
}  // namespace vorrik
