#include "engine/start/level_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "data/save_world.h"
#include "engine/audio/audio_state.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_write.h"
#include "engine/data/save_slots.h"
#include "engine/data/scrambler.h"
#include "engine/platform/folder_listings.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"
#include "engine_test.h"
#include "file_size_limit.h"

namespace vorrik {
namespace {

using testing::FileSizeLimit;

class SaveLevelTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Def.SaveSlotCount = 2;
        ReadSaveSlots();
        NewSaveRecord();
        testing::WorldMaker(5).Make(4, false);
    }
    // The plain lines of a file in the user folder, unscrambled with the user-level key.
    std::vector<std::string> PlainLines(const std::string& name) {
        const std::string plain = root + "plain.txt";
        if (!UnscrambleFile(Shell.Folders.UserFolder + name, plain, Settings.UserLevelKey))
            return {};
        return SplitLines(ReadAll(plain));
    }
    bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
        for (const std::string& l : lines)
            if (l == line) return true;
        return false;
    }
    bool Queued(const std::string& name) {
        for (const std::string& queued : Audio.QueueName)
            if (queued == name) return true;
        return false;
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& b : hp->window.boxes) texts.push_back(b.title + ": " + b.text);
        return texts;
    }
    int32_t AddObject(const std::string& name, int32_t attributes, int32_t monster) {
        int32_t row = ++Data.ObjectCount;
        ResizeObjectTable(row);
        Data.ObjectTable[row] = ObjectRecord{};
        Data.ObjectTable[row].Name = name;
        Data.ObjectTable[row].ObjectType = 7;
        Data.ObjectTable[row].Attributes = attributes;
        Data.ObjectTable[row].MonsterNumber = monster;
        return row;
    }
};

TEST_F(SaveLevelTest, BuilderSaveClearsThePlayersTracesInTheLiveWorld) {
    Data.LevelMap(1, 1) = kWallBit | kVisitedBit | kMarkedBit | kRoomBit;
    Data.LevelMap(2, 2) = -1;
    Data.PathGrid(1, 1) = 0x0F | 0x30;  // the whole trail, and a monster path's arrows
    Data.PathGrid(2, 2) = -1;
    Data.TraceFlag = 3;  // outside designer mode no source lines are written
    Data.TriggerCount = 1;
    ResizeTriggerTable(1);
    Data.TriggerTable[1] = {.TriggerName = "Guard", .TriggerLine = "SOURCE LINE", .TriggerType = 1};
    Data.MonsterCount = 1;
    ResizeMonsterTable(1);
    Data.MonsterTable[1] = {{.HitPoints = 10, .TriggerName = "guard"}};
    Data.MonsterTable[1].TriggerNumber = 77;

    {
        FileSizeLimit diskFull(100);
        EXPECT_FALSE(SaveLevel(4, 0));
    }
    EXPECT_FALSE(Queued("#Level Saved."));  // a save that failed is not announced
    hp->window.boxes.clear();

    ASSERT_TRUE(SaveLevel(4, 0));
    EXPECT_TRUE(Queued("#Level Saved."));
    EXPECT_EQ(Data.LevelMap(1, 1), kWallBit | kRoomBit);
    EXPECT_EQ(Data.LevelMap(2, 2), ~(kVisitedBit | kMarkedBit));
    EXPECT_EQ(Data.PathGrid(1, 1), 0x30);
    EXPECT_EQ(Data.PathGrid(2, 2), ~0x0F);
    EXPECT_EQ(Data.MonsterTable[1].TriggerNumber, 1);  // labels resolved before writing
    EXPECT_EQ(Data.TraceFlag, 0);

    std::vector<std::string> lines = PlainLines("Level4.dm");
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].starts_with(ShortestText(Data.MapHeight) + ","))
        << lines[0];  // no version
    EXPECT_FALSE(HasLine(lines, "SOURCE LINE"));
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(SaveLevelTest, TheTemplateLevelIsAlwaysSavedAsALevel) {
    for (int32_t mode : {0, -1, 99}) {
        Data.SaveFileName = "savegame1.dm";
        ASSERT_TRUE(SaveLevel(0, mode)) << mode;
        EXPECT_EQ(ListFolder(Shell.Folders.UserFolder), std::vector<std::string>{"Level0.dm"})
            << mode;
        EXPECT_EQ(PlainLines("Level0.dm")[0].find("1004"), std::string::npos) << mode;
        for (long level = 0; level <= kSaveSlotLevels; ++level)
            EXPECT_EQ(Data.SaveNumbers[0][level], 0) << mode;
    }
}

TEST_F(SaveLevelTest, ReentrySavesAreNewFilesWithTheCarriedObjectsLeftOut) {
    Data.SaveSlotId[0] = 3;
    const int32_t carried = AddObject("Carried", ObjectAttr::kInInventory, 0);
    const int32_t riding = AddObject("Riding", ObjectAttr::kOnMonster, 2);
    const int32_t dragged = AddObject("Dragged", ObjectAttr::kDraggedByMonster, 1);
    const int32_t loose = AddObject("Loose", 0, 3);

    ASSERT_TRUE(SaveLevel(4, 99));
    const int32_t first = Data.SaveNumbers[0][4];
    ASSERT_TRUE(SaveLevel(4, 99));
    const int32_t second = Data.SaveNumbers[0][4];
    EXPECT_NE(first, second);
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 32000);
    ASSERT_TRUE(FileExists(Shell.Folders.UserFolder + ReentrySaveName(3, first)));
    std::vector<std::string> lines = PlainLines(ReentrySaveName(3, second));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "1004");

    // In the file the carried object is a free row; in the table it stays what it was.
    auto recordLine = [&](int32_t row) {
        LevelWriter w;
        WriteObjectRecord(w, row);
        return std::string(RTrim(w.Text().substr(0, w.Text().size() - 2)));
    };
    EXPECT_EQ(Data.ObjectTable[carried].ObjectType, 7);
    Data.ObjectTable[carried].ObjectType = 0;
    EXPECT_TRUE(HasLine(lines, recordLine(carried)));
    Data.ObjectTable[carried].ObjectType = 7;
    // A tie to a monster stays only for objects that ride or are dragged.
    EXPECT_EQ(Data.ObjectTable[riding].MonsterNumber, 2);
    EXPECT_EQ(Data.ObjectTable[dragged].MonsterNumber, 1);
    EXPECT_EQ(Data.ObjectTable[loose].MonsterNumber, 0);
    EXPECT_TRUE(HasLine(lines, recordLine(loose)));

    // A level beyond the record's places is saved but not recorded.
    Shell.Game.CurrentLevel = 33;
    ASSERT_TRUE(SaveLevel(33, 99));
    EXPECT_EQ(ListFolder(Shell.Folders.UserFolder).size(), 3u);
    EXPECT_EQ(Data.SaveNumbers[0][4], second);
}

// A name that anything has, a folder or a FIFO as much as a file, is no free re-entry save
// number: the save takes another number and leaves what stands there as it was.
TEST_F(SaveLevelTest, AReentrySaveTakesANumberThatNothingHas) {
    Data.SaveSlotId[0] = 3;
    struct Stand {
        const char* what;
        int (*make)(const char* path);
    } stands[] = {
        {"a folder", [](const char* p) { return ::mkdir(p, 0700); }},
        {"a FIFO", [](const char* p) { return ::mkfifo(p, 0600); }},
        {"a link to nowhere", [](const char* p) { return ::symlink("/nowhere", p); }},
    };
    for (const Stand& s : stands) {
        SCOPED_TRACE(s.what);
        hp->window.boxes.clear();
        // The number the save takes from this seed, which then goes to the thing.
        SeedRandom(21);
        ASSERT_TRUE(SaveLevel(4, 99));
        const int32_t taken = Data.SaveNumbers[0][4];
        const std::string path = Shell.Folders.UserFolder + ReentrySaveName(3, taken);
        ASSERT_TRUE(DeleteFile(path));
        ASSERT_EQ(s.make(path.c_str()), 0);
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);

        SeedRandom(21);
        EXPECT_TRUE(SaveLevel(4, 99));
        const int32_t number = Data.SaveNumbers[0][4];
        EXPECT_NE(number, taken);
        EXPECT_TRUE(FileExists(Shell.Folders.UserFolder + ReentrySaveName(3, number)));
        EXPECT_TRUE(BoxTexts().empty());
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        RemoveFolderTree(path);
        ASSERT_TRUE(DeleteFile(Shell.Folders.UserFolder + ReentrySaveName(3, number)));
    }
}

// A save that fails at any point leaves the previous one as it was, says so, and records
// nothing.
TEST_F(SaveLevelTest, AFailedSaveKeepsThePreviousSave) {
    Data.SaveFileName = "savegame1.dm";
    ASSERT_TRUE(SaveLevel(4, -1));
    const std::string previous = ReadAll(Shell.Folders.UserFolder + "savegame1.dm");
    World.Points += 1;
    // The new save's plain size, so that a limit can let the plain copy through and stop
    // the scrambled one.
    Data.SaveFileName = "probe.dm";
    ASSERT_TRUE(SaveLevel(4, -1));
    std::string plain;
    ASSERT_TRUE(UnscrambleText(Shell.Folders.UserFolder + "probe.dm", Settings.UserLevelKey,
                               kLevelFileBytes, plain));
    ASSERT_TRUE(DeleteFile(Shell.Folders.UserFolder + "probe.dm"));

    struct Case {
        const char* what;
        rlim_t sizeLimit;  // 0: none
        std::string fileName;
        bool badRow;
        bool errorBox;
        std::string reason;  // what the box gives as the reason, after the file
    } cases[] = {
        {"the disk takes almost nothing", 100, "savegame1.dm", false, false,
         ": it cannot be written (File too large)."},
        {"the disk takes less than the save", plain.size() + 8, "savegame1.dm", false, false,
         ": it cannot be written (File too large)."},
        {"the name leaves the user folder", 0, "../savegame1.dm", false, false,
         ": the name leaves the user folder."},
        {"a row cannot be read", 0, "savegame1.dm", true, true, ": Subscript out of range."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hp->window.boxes.clear();
        Data.SaveFileName = c.fileName;
        const int32_t objects = Data.ObjectCount;
        if (c.badRow) Data.ObjectCount = Data.ObjectTable.UpperBound() + 1;
        bool saved;
        if (c.sizeLimit) {
            FileSizeLimit limit(c.sizeLimit);
            saved = SaveLevel(4, -1);
        } else {
            saved = SaveLevel(4, -1);
        }
        Data.ObjectCount = objects;
        EXPECT_FALSE(saved);
        EXPECT_TRUE(ListFolder(Shell.Folders.TempFolder).empty());
        EXPECT_EQ(ReadAll(Shell.Folders.UserFolder + "savegame1.dm"), previous);
        EXPECT_EQ(ListFolder(Shell.Folders.UserFolder), std::vector<std::string>{"savegame1.dm"});
        std::vector<std::string> expected;
        if (c.errorBox)
            expected.push_back(
                "Error!: Error in Save level routine. Subscript out of range, number: 9");
        // The box names the file that was not written and why.
        expected.push_back("Save Level.: Level not saved. " + Shell.Folders.UserFolder +
                           c.fileName + c.reason);
        EXPECT_EQ(BoxTexts(), expected);
    }

    // A failed re-entry save names no file.
    Data.SaveSlotId[0] = 2;
    {
        FileSizeLimit limit(100);
        EXPECT_FALSE(SaveLevel(4, 99));
    }
    EXPECT_EQ(Data.SaveNumbers[0][4], 0);
    EXPECT_EQ(ListFolder(Shell.Folders.UserFolder), std::vector<std::string>{"savegame1.dm"});
}

// The save is scrambled in memory: no plain copy of the player's game is ever written, in
// the private temporary folder or, without one, in the user folder, and the file holds the
// bytes that scrambling its plain text as a file gives.
TEST_F(SaveLevelTest, NoPlainCopyOfASaveIsWritten) {
    Data.SaveSlotId[0] = 3;
    Data.SaveFileName = "savegame1.dm";
    // A folder in the plain copy's place: a writer that made the copy would fail.
    MakeFolders(Shell.Folders.TempFolder + "temp.tmp/");
    for (int32_t mode : {0, -1, 99}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(SaveLevel(4, mode));
        EXPECT_EQ(ListFolder(Shell.Folders.TempFolder), std::vector<std::string>{"temp.tmp"});
        EXPECT_TRUE(ListFolder(Shell.Folders.TempFolder + "temp.tmp/").empty());
        const std::string name = mode > 0    ? ReentrySaveName(3, Data.SaveNumbers[0][4])
                                 : mode == 0 ? "Level4.dm"
                                             : "savegame1.dm";
        const std::string saved = ReadAll(Shell.Folders.UserFolder + name);
        std::string plain;
        ASSERT_TRUE(UnscrambleText(Shell.Folders.UserFolder + name, Settings.UserLevelKey,
                                   kLevelFileBytes, plain));
        WriteAll(root + "plain.txt", plain);
        ASSERT_TRUE(ScrambleFile(root + "plain.txt", root + "scrambled.dm", Settings.UserLevelKey));
        EXPECT_EQ(saved, ReadAll(root + "scrambled.dm"));
    }

    // Without a temporary folder of its own the engine's temporary files go to the user
    // folder, which then holds the save alone.
    for (const std::string& file : ListFolder(Shell.Folders.UserFolder))
        ASSERT_TRUE(DeleteFile(Shell.Folders.UserFolder + file));
    Shell.Folders.TempFolder = Shell.Folders.UserFolder;
    ASSERT_TRUE(SaveLevel(4, -1));
    EXPECT_EQ(ListFolder(Shell.Folders.UserFolder), std::vector<std::string>{"savegame1.dm"});
}

TEST_F(SaveLevelTest, ASlotIsStoredOnlyWithItsSavedGame) {
    Shell.Game.CurrentLevel = 4;
    Data.SaveSlotId[0] = 5;
    {
        FileSizeLimit limit(100);
        EXPECT_FALSE(SaveGameInSlot(2));
    }
    EXPECT_EQ(Data.SaveSlotId[2], 0);
    EXPECT_TRUE(ListFolder(Shell.Folders.UserFolder).empty());

    ASSERT_TRUE(SaveGameInSlot(2));
    EXPECT_EQ(Data.SaveSlotId[2], 5);
    EXPECT_EQ(Data.SaveSlotLevel[2], 4);
    EXPECT_EQ(ListFolder(Shell.Folders.UserFolder),
              (std::vector<std::string>{"Saveslots.dm", "savegame2.dm"}));
    EXPECT_EQ(PlainLines("savegame2.dm")[0], "1004");
}

TEST_F(SaveLevelTest, ReentrySavesAmongThousandsReadTheFolderABoundedNumberOfTimes) {
    Shell.Game.CurrentLevel = 4;
    constexpr int kFiles = 2000;
    for (int n = 1; n <= kFiles; ++n)
        WriteAll(Shell.Folders.UserFolder + ReentrySaveName(Data.SaveSlotId[0], n), "x");
    ASSERT_TRUE(SaveLevel(4, 1));
    const std::size_t before = FolderReads();
    constexpr int kSaves = 20;
    for (int save = 0; save < kSaves; ++save) ASSERT_TRUE(SaveLevel(4, 1));
    EXPECT_LE(FolderReads() - before, 2u);
    EXPECT_EQ(ListFolder(Shell.Folders.UserFolder).size(), std::size_t{kFiles + kSaves + 1});
    EXPECT_TRUE(FileExists(Shell.Folders.UserFolder +
                           ReentrySaveName(Data.SaveSlotId[0], Data.SaveNumbers[0][4])));
}

}  // namespace
}  // namespace vorrik
