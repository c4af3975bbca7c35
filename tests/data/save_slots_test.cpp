/*
 * Tests the table of save slots, the file that keeps it and the clean-up of save files that no
 * slot names. Row 0 of the table is the game in play and the rows from 1 up are the stored slots,
 * so storing copies row 0 into a slot and loading copies a slot back to row 0. A slot joins a
 * game's id to 32 save numbers, one for a level, and id 3 with number 120 names the re-entry save
 * SG3-120.dm. The clean-up tests rest on that link. ReadSaveSlots has to size the table before a
 * test fills its rows.
 */
#include "engine/data/save_slots.h"

#include <random>
#include <string>
#include <vector>

#include "bounded_child.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/platform/folder_listings.h"
#include "engine/start/main_window.h"
#include "engine_test.h"

namespace vorrik {
namespace {

// The helpers work on the global Data, Def and Shell and on files in the fixture's user folder.
// EmptySlots comes before SetSlot, since SetSlot writes into rows that must already exist.
class SaveSlotsTest : public testing::EngineTest {
  protected:
    // A table of `slots` slots read from no file: every value 0.
    void EmptySlots(int32_t slots) {
        // The count goes first because ReadSaveSlots sizes the table from it. The zeros depend on
        // the user folder holding no slot file, as one that is there would be read.
        Def.SaveSlotCount = slots;
        ReadSaveSlots();
    }
    // Fills row k, where 0 is the game in play. The numbers are pairs of a level and its save
    // number, and levels not named keep what they held, so {{1, 120}, {32, 5}} on a fresh row
    // leaves levels 2 to 31 at 0.
    void SetSlot(long k, int32_t id, int32_t level, std::vector<std::pair<long, int32_t>> numbers) {
        Data.SaveSlotId[k] = id;
        Data.SaveSlotLevel[k] = level;
        for (auto [lvl, n] : numbers) Data.SaveNumbers[k][lvl] = n;
    }
    std::vector<std::string> SlotFileLines() {
        return SplitLines(ReadAll(Shell.Folders.UserFolder + "Saveslots.dm"));
    }
    void Touch(const std::string& name) { WriteAll(Shell.Folders.UserFolder + name, "x"); }
};

// Stores row 0 in the middle one of three slots, so that the lines before and after it show
// whether the neighbours keep their places. A slot takes one line for id and level and 32 for the
// numbers, so slot k starts at index 33 * (k - 1) and its level n stands n lines further on.
TEST_F(SaveSlotsTest, StoreWritesThirtyThreeLinesASlotThatReadBack) {
    EmptySlots(3);
    SetSlot(0, 7, 2, {{1, 120}, {32, 5}});
    // Differs from the level 2 in row 0, so the line "7,5" can only have come from the current
    // level.
    Shell.Game.CurrentLevel = 5;
    SetSlot(3, 4, 9, {{3, 44}});
    ASSERT_TRUE(StoreSaveSlot(2));

    std::vector<std::string> lines = SlotFileLines();
    ASSERT_EQ(lines.size(), 99u);
    EXPECT_EQ(lines[0], "0,0");
    EXPECT_EQ(lines[33], "7,5");  // the current level, not row 0's
    EXPECT_EQ(lines[34], "120");
    EXPECT_EQ(lines[35], "0");
    EXPECT_EQ(lines[65], "5");
    EXPECT_EQ(lines[66], "4,9");
    // Slot 3 starts at index 66, and its level 3 is at 66 + 3 = 69.
    EXPECT_EQ(lines[69], "44");
    // Looks at the raw text, because splitting into lines would hide which line ending was
    // written.
    EXPECT_NE(ReadAll(Shell.Folders.UserFolder + "Saveslots.dm").find("7,5\r\n120\r\n"),
              std::string::npos);

    // Keeps the table as it stood after the store, since ReadSaveSlots fills the same table again
    // and there would be nothing left to compare with.
    auto ids = Data.SaveSlotId;
    auto levels = Data.SaveSlotLevel;
    auto numbers = Data.SaveNumbers;
    ReadSaveSlots();
    for (long k = 1; k <= 3; ++k) {
        EXPECT_EQ(Data.SaveSlotId[k], ids[k]) << k;
        EXPECT_EQ(Data.SaveSlotLevel[k], levels[k]) << k;
        for (long level = 1; level <= 32; ++level)
            EXPECT_EQ(Data.SaveNumbers[k][level], numbers[k][level]) << k << "/" << level;
    }
    EXPECT_EQ(Data.SaveSlotId[0], 0);  // row 0 is not in the file
}

TEST_F(SaveSlotsTest, StoreReplacesTheFileUnderItsExistingNameAndReportsAFailedWrite) {
    EmptySlots(1);
    // The name differs from the engine's own spelling only in case. The store has to find this
    // file and write over it; a second file beside it would show up in the folder listing below.
    WriteAll(Shell.Folders.UserFolder + "SAVESLOTS.DM", "old");
    Data.SaveSlotId[0] = 3;
    ASSERT_TRUE(StoreSaveSlot(1));
    EXPECT_EQ(ListFolder(Shell.Folders.UserFolder), std::vector<std::string>{"SAVESLOTS.DM"});
    EXPECT_EQ(SplitLines(ReadAll(Shell.Folders.UserFolder + "SAVESLOTS.DM")).size(), 33u);

    // With its folder gone the file can't be written, and the store has to report that by
    // returning false.
    RemoveFolderTree(Shell.Folders.UserFolder);
    EXPECT_FALSE(StoreSaveSlot(1));
}

TEST_F(SaveSlotsTest, ReadingTakesItemsInOrderAndLeavesWhatIsMissingZero) {
    // Slot 1 whole (an item that is no number and one too large read as 0 and keep their
    // places); slot 2 cut short after its first save number; slot 3 absent.
    std::string text = "5,2\r\n";
    // Level 4 is no number and level 5 is beyond 32 bits; the other levels hold ten times their
    // own number, so a value that slipped by one place would show. Lines end in CR LF or in LF
    // alone, and both have to be read.
    for (int level = 1; level <= 32; ++level)
        text += level == 4   ? "abc\r\n"
                : level == 5 ? "99999999999\r\n"
                             : std::to_string(level * 10) + "\n";
    // The blank after the comma must not spoil the level, which is read as 3.
    text += "6, 3\r\n77\r\n";
    WriteAll(Shell.Folders.UserFolder + "saveSLOTS.dm", text);
    Def.SaveSlotCount = 3;
    ReadSaveSlots();

    ASSERT_EQ(Data.SaveSlotId.UpperBound(), 3);
    EXPECT_EQ(Data.SaveSlotId[1], 5);
    EXPECT_EQ(Data.SaveSlotLevel[1], 2);
    EXPECT_EQ(Data.SaveNumbers[1][3], 30);
    // Levels 4 and 5 become 0 without moving what follows: level 32 still reads 320 below.
    EXPECT_EQ(Data.SaveNumbers[1][4], 0);
    EXPECT_EQ(Data.SaveNumbers[1][5], 0);
    EXPECT_EQ(Data.SaveNumbers[1][32], 320);
    EXPECT_EQ(Data.SaveSlotId[2], 6);
    EXPECT_EQ(Data.SaveSlotLevel[2], 3);
    EXPECT_EQ(Data.SaveNumbers[2][1], 77);
    EXPECT_EQ(Data.SaveNumbers[2][2], 0);
    EXPECT_EQ(Data.SaveSlotId[3], 0);

    // Takes the slot file away with its folder. The table was filled by the read above, so the
    // zeros below also show that a new read keeps nothing of the old rows.
    RemoveFolderTree(Shell.Folders.UserFolder);
    Def.SaveSlotCount = 2;
    ReadSaveSlots();  // no file: an empty table of the definition's size
    ASSERT_EQ(Data.SaveNumbers.UpperBound(), 2);
    EXPECT_EQ(Data.SaveSlotId[1], 0);
    EXPECT_EQ(Data.SaveNumbers[1][1], 0);
}

TEST_F(SaveSlotsTest, ItemsPastTheSlotsTakeNoMemoryBeyondTheFileItself) {
    Def.SaveSlotCount = 3;
    // Writes the file and reads it through RunBounded, which hands back the string as the report
    // together with the memory growth. The string holds the first item and the last item used, so
    // "7 7" shows that the slots were filled from end to end.
    const auto read = [&](const std::string& text) {
        WriteAll(Shell.Folders.UserFolder + "Saveslots.dm", text);
        return testing::RunBounded([] {
            ReadSaveSlots();
            return std::to_string(Data.SaveSlotId[1]) + " " +
                   std::to_string(Data.SaveNumbers[3][32]);
        });
    };
    // The 3 x 34 items of the slots alone, then followed by one-digit lines up to the
    // largest slot file that is read: half a million items more, none of them used.
    std::string text;
    // A slot has 34 items: id, level and 32 numbers. Here each stands on a line of its own, id and
    // level included, so the reader must go by the order of the items and not by the lines.
    for (int item = 0; item < 3 * 34; ++item) text += "7\n";
    const testing::ChildRun slots = read(text);
    while (text.size() + 2 <= kSettingFileBytes) text += "7\n";
    const testing::ChildRun full = read(text);
    EXPECT_EQ(slots.report, "7 7");
    EXPECT_EQ(full.report, "7 7");
    EXPECT_EQ(full.stopped, "");
    // Compares the two runs, so that what the process needs anyway cancels out. The 4 MB leave
    // room for holding the text of the file but not for a large record for each of the half
    // million unused items.
    EXPECT_LT(full.growthKb - slots.growthKb, 4 * 1024) << "KB more for a file of 1 MB";
}

TEST_F(SaveSlotsTest, LoadCopiesASlotIntoTheGameInPlay) {
    EmptySlots(2);
    SetSlot(2, 9, 4, {{1, 11}, {4, 44}});
    // Level 2 of the game in play holds 22 and slot 2 has 0 there. The 0 expected after the load
    // shows that the whole row is replaced, not just the levels with a save.
    SetSlot(0, 1, 1, {{2, 22}});
    LoadSaveSlot(2);
    EXPECT_EQ(Data.SaveSlotId[0], 9);
    EXPECT_EQ(Data.SaveSlotLevel[0], 4);
    EXPECT_EQ(Data.SaveNumbers[0][1], 11);
    EXPECT_EQ(Data.SaveNumbers[0][2], 0);
    EXPECT_EQ(Data.SaveNumbers[0][4], 44);
}

// The new id is the smallest from 1 up that no stored slot uses; 0 marks a slot without a game and
// doesn't count. Ids 1, 2, 4 give 3, ids 3, 1, 2 give 4, and no slots at all give 1.
TEST_F(SaveSlotsTest, NewRecordTakesTheSmallestFreeId) {
    struct Case {
        std::vector<int32_t> ids;
        int32_t expected;
    } cases[] = {{{1, 2, 4}, 3}, {{0, 0, 0}, 1}, {{3, 1, 2}, 4}, {{2, 0, 7}, 1}, {{}, 1}};
    for (const Case& c : cases) {
        EmptySlots(static_cast<int32_t>(c.ids.size()));
        for (std::size_t k = 0; k < c.ids.size(); ++k) Data.SaveSlotId[k + 1] = c.ids[k];
        // The old id 99 must not count as taken, and level and numbers must be cleared for the new
        // game, which starts at level 1.
        SetSlot(0, 99, 6, {{1, 5}, {32, 6}});
        NewSaveRecord();
        EXPECT_EQ(Data.SaveSlotId[0], c.expected) << ::testing::PrintToString(c.ids);
        EXPECT_EQ(Data.SaveSlotLevel[0], 1);
        EXPECT_EQ(Data.SaveNumbers[0][1], 0);
        EXPECT_EQ(Data.SaveNumbers[0][32], 0);
    }
}

// A file goes only if its name is a full re-entry save name and no slot holds that id together
// with that number. SG3-9.dm goes although 9 is in use, because 9 belongs to game 4. Names compare
// without regard to case, and names that merely resemble the pattern stay. Row 0 gives no
// protection, so SG6-50.dm goes too.
TEST_F(SaveSlotsTest, OrphanCleanUpDeletesOnlyUnreferencedReentrySaves) {
    EmptySlots(2);
    SetSlot(1, 3, 2, {{2, 120}, {5, 8}});
    SetSlot(2, 4, 1, {{1, 9}});
    SetSlot(0, 6, 1, {{1, 50}});  // the game in play, stored in no slot
    struct Case {
        const char* name;
        bool kept;
    } cases[] = {
        {"sg3-120.dm", true},   {"SG3-8.DM", true},
        {"Sg4-9.Dm", true},     {"SG3-9.dm", false},
        {"SG4-120.dm", false},  {"SG6-50.dm", false},
        {"SG03-008.dm", true},  {"SG99999999999999-1.dm", false},
        {"SGx.dm", true},       {"SG3.dm", true},
        {"SG-5.dm", true},      {"SG3-.dm", true},
        {"SG3-12a.dm", true},   {"SG3-1.5.dm", true},
        {"SG3-9.dm.bak", true}, {"SG 3-9.dm", true},
        {"savegame1.dm", true}, {"Saveslots.dm", true},
    };
    for (const Case& c : cases) Touch(c.name);
    DeleteOrphanSaves();
    for (const Case& c : cases)
        EXPECT_EQ(FileExists(Shell.Folders.UserFolder + c.name), c.kept) << c.name;
}

// Three slots: game 3 with the saves of levels 1 and 2, game 4 with that of level 1, and an
// empty slot; as the engine writes them.
std::string WholeSlotFile() {
    // The two slots in use take 103 and 102 bytes and the empty one 101, so the cut at 120 bytes
    // falls inside slot 2.
    std::string text;
    const int32_t ids[] = {3, 4, 0}, levels[] = {2, 1, 0};
    const int32_t saves[][2] = {{11, 12}, {21, 0}, {0, 0}};
    for (int k = 0; k < 3; ++k) {
        text += std::to_string(ids[k]) + "," + std::to_string(levels[k]) + "\r\n";
        for (int level = 1; level <= 32; ++level)
            text += std::to_string(level <= 2 ? saves[k][level - 1] : 0) + "\r\n";
    }
    return text;
}

// Runs the shutdown after reading a whole or a damaged slot file. A damaged file may have lost the
// numbers that name a save, so then nothing is deleted and one message box tells the fault.
TEST_F(SaveSlotsTest, TheEndDeletesLeftOverSavesOnlyAfterAWholeSlotFile) {
    const std::string whole = WholeSlotFile();
    std::string random(309, '\0');
    // A fixed seed gives the same bytes on every run.
    std::mt19937 bytes(55);
    for (char& c : random) c = static_cast<char>(bytes() & 0xFF);
    std::string notANumber = whole;
    notANumber.replace(notANumber.find("\r\n11\r\n") + 2, 2, "1l");
    struct Case {
        const char* what;
        std::string text;
        std::string fault;  // "" for a whole file; "?" for any
    } cases[] = {
        {"whole", whole, ""},
        {"emptied", "", "it is empty"},
        {"cut at 120 bytes", whole.substr(0, 120), "it is cut short"},
        {"cut after its first slot", whole.substr(0, whole.find("4,1")), "it is cut short"},
        {"cut inside its last line", whole.substr(0, whole.size() - 2), "it is cut short"},
        {"random bytes", random, "?"},
        {"an item that is not a number", notANumber, "line 2 holds something other than a number"},
        {"a number too large", "3,99999999999\r\n" + whole.substr(whole.find('\n') + 1),
         "line 1 holds something other than a number"},
        {"a level's line of two items", "3,2\r\n11,5\r\n" + whole.substr(whole.find("12\r\n")),
         "line 2 is not a line of save slots"},
        {"more after its last slot", whole + "5\r\n", "it goes on past its last slot"},
        {"blank lines after its last slot", whole + "\r\n \r\n", ""},
    };
    const std::vector<std::string> named = {"SG3-11.dm", "SG3-12.dm", "SG4-21.dm"};
    // SG3-99.dm has a number that slot doesn't hold, SG7-1.dm an id no slot holds, and sg4-12.DM
    // pairs game 4 with a number of game 3.
    const std::vector<std::string> orphans = {"SG3-99.dm", "SG7-1.dm", "sg4-12.DM"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the fixture anew for each case, so that files, tables and message boxes of the
        // case before don't count here.
        TearDown();
        SetUp();
        const std::string file = Shell.Folders.UserFolder + "Saveslots.dm";
        WriteAll(file, c.text);
        for (const std::string& name : named) Touch(name);
        for (const std::string& name : orphans) Touch(name);
        Def.SaveSlotCount = 3;
        ReadSaveSlots();
        if (c.fault.empty()) {
            EXPECT_EQ(Data.SaveNumbers[2][1], 21);
        }
        ShutdownForm1();

        for (const std::string& name : named)
            EXPECT_TRUE(FileExists(Shell.Folders.UserFolder + name));
        for (const std::string& name : orphans)
            EXPECT_EQ(FileExists(Shell.Folders.UserFolder + name), !c.fault.empty()) << name;
        // The shutdown must leave the slot file as it was, damaged or not.
        EXPECT_EQ(ReadAll(file), c.text);
        if (c.fault.empty()) {
            EXPECT_TRUE(hp->window.boxes.empty());
            continue;
        }
        ASSERT_EQ(hp->window.boxes.size(), 1u);
        const std::string& box = hp->window.boxes[0].text;
        const std::string said = file + " is damaged: ";
        EXPECT_EQ(box.substr(0, said.size()), said) << box;
        if (c.fault != "?") {
            EXPECT_EQ(box, said + c.fault +
                               ". Its slots are read as far as they go, and no re-entry save is "
                               "deleted.");
        }
    }
}

// Counts folder reads instead of time: with 2000 files to look at, one listing for each file would
// go far past the limit of 2.
TEST_F(SaveSlotsTest, TheEndReadsTheFolderABoundedNumberOfTimesWhateverItHolds) {
    EmptySlots(2);  // no slot file: every re-entry save is left over
    SetSlot(1, 3, 1, {{1, 5}});
    constexpr int kFiles = 2000;
    for (int n = 1; n <= kFiles; ++n) Touch(ReentrySaveName(3, n));
    Touch("Saveslots.dm");
    // Makes sure that ReentrySaveName builds the names the clean-up looks for; otherwise the files
    // would prove nothing.
    ASSERT_TRUE(FileExists(Shell.Folders.UserFolder + "SG3-2000.dm"));

    const std::size_t before = FolderReads();
    DeleteOrphanSaves();
    EXPECT_LE(FolderReads() - before, 2u);
    EXPECT_EQ(ListFolder(Shell.Folders.UserFolder),
              (std::vector<std::string>{"SG3-5.dm", "Saveslots.dm"}));
}

}  // namespace
}  // namespace vorrik
