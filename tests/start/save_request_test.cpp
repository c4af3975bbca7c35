/*
 * Checks that a save or load requested during play reports what really happened. Each test raises
 * a request flag in Input, queues the key that picks slot 2 and runs one GameLoopTurn, which does
 * the work. The outcome is read from the slot tables, the files, the queued sounds and the message
 * boxes. Failures are produced on disk, by a size limit, a folder in a file's place or a file cut
 * in half.
 */
#include <string>

#include "engine/audio/audio_state.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/save_slots.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/shell/shell_state.h"
#include "engine/start/game_loop.h"
#include "engine_test.h"
#include "file_size_limit.h"

namespace vorrik {
namespace {

class SaveRequestTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Def.SaveSlotCount = 2;
        // A completed save queues this sound, so finding it in the queue stands for the
        // confirmation.
        Def.CheatListWrittenSound = "saved.wav";
        ReadSaveSlots();
        NewSaveRecord();
        Shell.Game.CurrentLevel = 3;
    }
    bool Queued(const std::string& name) {
        for (const std::string& queued : Audio.QueueName)
            if (queued == name) return true;
        return false;
    }
    // The save key's request, answered with slot 2 in the chooser.
    void SaveIntoSlot2() {
        Input.InMenu = true;
        Input.SaveRequest = true;
        // Slightly ahead of the clock, so the key falls due inside the turn, when the chooser is
        // waiting.
        hp->window.PressAt(hp->clock.now + 0.01, '2');
        GameLoopTurn();
    }
};

TEST_F(SaveRequestTest, TheSlotAndTheConfirmationFollowOnlyAWrittenSave) {
    {
        // Lives only in this block, so the second save below runs without the limit and succeeds.
        testing::FileSizeLimit diskFull(100);
        SaveIntoSlot2();
    }
    EXPECT_EQ(Data.SaveSlotId[2], 0);
    // Not even a partly written or temporary file may remain.
    EXPECT_TRUE(ListFolder(Shell.Folders.UserFolder).empty());
    EXPECT_FALSE(Queued("saved.wav"));
    ASSERT_FALSE(hp->window.boxes.empty());
    // The box says which file was not written and why.
    const std::string text = hp->window.boxes.back().text;
    EXPECT_EQ(text.rfind("Level not saved.", 0), 0u) << text;
    EXPECT_NE(text.find("savegame2.dm"), std::string::npos) << text;
    EXPECT_NE(text.find("File too large"), std::string::npos) << text;

    SaveIntoSlot2();
    EXPECT_EQ(Data.SaveSlotId[2], Data.SaveSlotId[0]);
    EXPECT_EQ(Data.SaveSlotLevel[2], 3);
    EXPECT_TRUE(FileExists(Shell.Folders.UserFolder + "savegame2.dm"));
    EXPECT_TRUE(Queued("saved.wav"));
}

// The saved game is written but the slot file is not: the player hears that the slot was
// not kept, and no confirmation.
TEST_F(SaveRequestTest, ASlotFileThatCannotBeWrittenIsSaidAndTheSaveNotConfirmed) {
    const std::string slots = Shell.Folders.UserFolder + "Saveslots.dm";
    // A folder at the slot file's path makes the write fail while the saved game beside it can
    // still be written.
    ASSERT_TRUE(MakeFolders(slots + "/"));
    SaveIntoSlot2();
    EXPECT_FALSE(Queued("saved.wav"));
    ASSERT_FALSE(hp->window.boxes.empty());
    EXPECT_EQ(hp->window.boxes.back().text, "Save slots not saved. " + slots + ": Is a directory.");
}

TEST_F(SaveRequestTest, LoadingASavedGameMakesItsLevelTheLevelInPlay) {
    SaveIntoSlot2();
    ASSERT_TRUE(FileExists(Shell.Folders.UserFolder + "savegame2.dm"));
    // Moved off level 3, so that the 3 expected below can only come from the saved game.
    Shell.Game.CurrentLevel = 1;
    Input.InMenu = true;
    Input.LoadRequest = true;
    hp->window.PressAt(hp->clock.now + 0.01, '2');
    GameLoopTurn();
    EXPECT_EQ(Shell.Game.CurrentLevel, 3);
    // Later saves name the loaded game's level.
    SaveIntoSlot2();
    EXPECT_EQ(Data.SaveSlotLevel[2], 3);
}

TEST_F(SaveRequestTest, ADamagedSavedGameIsRefusedAndTheGameInPlayGoesOn) {
    SaveIntoSlot2();
    const std::string file = Shell.Folders.UserFolder + "savegame2.dm";
    std::string bytes = ReadAll(file);
    WriteAll(file, bytes.substr(0, bytes.size() / 2));
    Def.GameLoadedSound = "loaded.wav";
    const int32_t id = Data.SaveSlotId[0];
    // Made to differ from entry 0, so that entry 0 keeping its value proves the refused load did
    // not take over the slot's id.
    Data.SaveSlotId[2] = id + 1;  // the slot's game is not loaded either
    Shell.Game.CurrentLevel = 1;
    Input.InMenu = true;
    Input.LoadRequest = true;
    hp->window.PressAt(hp->clock.now + 0.01, '2');
    ASSERT_NO_THROW(GameLoopTurn());
    EXPECT_EQ(Shell.Game.CurrentLevel, 1);
    EXPECT_EQ(Data.SaveSlotId[0], id);
    EXPECT_FALSE(Queued("loaded.wav"));
    ASSERT_FALSE(hp->window.boxes.empty());
    EXPECT_NE(hp->window.boxes.back().text.find(file), std::string::npos);
    // A damaged save is reported in a box and does not end the program.
    EXPECT_FALSE(hp->window.exitCode.has_value());
}

}  // namespace
}  // namespace vorrik
