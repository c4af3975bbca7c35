/*
 * Checks how the player's options are saved to and loaded from a text file, TST.ini in the user
 * folder. One test saves, resets the engine state and loads again; the load tests write a file of
 * known content first, or none, then compare the global state with its fields. A default copy in
 * the game folder comes into play when the player has no file. The failure test blocks the write
 * and looks at the sound, the message box and the log.
 */
#include "engine/triggers/player_options.h"

#include <optional>
#include <string>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_queue.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/shell/shell.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/world_state.h"
#include "input/flow_fixture.h"
#include "read_only_folder.h"

namespace vorrik {
namespace {

class PlayerOptionsTest : public testing::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        Def.GameCode = "TST";
        Def.CheatListWrittenSound = "saved.wav";
        Sounds({"saved.wav"});
    }
    // The names are spelled out here, so they must agree with the game code TST given in SetUp.
    std::string UserFile() const { return Shell.Folders.UserFolder + "TST.ini"; }
    std::string DefaultFile() const { return Shell.Folders.GameFolder + "TSTDefault.ini"; }
    std::string CheckFile() const { return Shell.Folders.UserFolder + "check.ini"; }
    // Builds a complete file of 15 lines: the given first line, the display line, ten empty lines
    // for variables 1 to 10, the speech line, the surround value and the secondary speech line.
    // The last field of the first line is the song volume.
    static std::string Lines(int32_t surround, int32_t secondary, const std::string& first) {
        std::string out = first + "\r\n#TRUE#,0,-1,1,0\r\n";
        for (int i = 1; i <= 10; ++i) out += "\r\n";
        out += "3,1,2,80\r\n" + std::to_string(surround) + "\r\n" + std::to_string(secondary) +
               ",0,0,0,0\r\n";
        return out;
    }
};

TEST_F(PlayerOptionsTest, SavingAndLoadingGivesBackEveryOptionAndTheKeptVariables) {
    Data.DescriptiveOption = 2;
    Def.AmbientOption = 1;
    Audio.SongOn = 0;
    Def.StepOption = 1;
    Def.StepEchoOption = 1;
    Audio.WordListActive = true;
    Input.JoystickOption = -1;
    Audio.SongVolumeLevel = 7;
    Shell.Startup.DisplayOption = true;
    Data.NaturalTurn = -1;
    Data.AnnounceSpeed = 0;
    World.AutoRange = 1;
    Data.UseDegrees = -1;
    Triggers.ScriptVariables[1] = Variant::Integer(42);
    // The comma must not split the value when it is read back.
    Triggers.ScriptVariables[2] = Variant("a, text");
    Triggers.ScriptVariables[3] = Variant::Boolean(true);
    Triggers.ScriptVariables[4] = Variant(2.5);
    Triggers.ScriptVariables[11] = Variant::Integer(9);  // not kept
    Audio.SpeechMode = 3;
    Audio.SapiVoiceIndex = 2;
    Audio.SapiRate = -3;
    Audio.SapiVolume = 90;
    Audio.SurroundSoundOption = 1;
    Audio.SecondarySpeechMode = 1;
    SaveUserOptions();
    // The confirmation goes through the sound queue, so the queue is flushed before asking what
    // was heard.
    FlushSoundQueue(false);
    EXPECT_TRUE(WasHeard("saved.wav"));
    ASSERT_TRUE(FileExists(UserFile()));
    EXPECT_EQ(SplitLines(ReadAll(UserFile())).size(), 15u);

    // After the reset, the values can only come from the file. The folders and the game code are
    // put back because they lead to it.
    const ShellState::FolderGroup folders = Shell.Folders;
    ResetEngineState();
    Shell.Folders = folders;
    Def.GameCode = "TST";
    LoadUserOptions();
    EXPECT_EQ(Data.DescriptiveOption, 2);
    EXPECT_EQ(Def.AmbientOption, 1);
    EXPECT_EQ(Audio.SongOn, 0);
    EXPECT_EQ(Def.StepOption, 1);
    EXPECT_EQ(Def.StepEchoOption, 1);
    EXPECT_TRUE(Audio.WordListActive);
    EXPECT_EQ(Input.JoystickOption, -1);
    EXPECT_EQ(Audio.SongVolumeLevel, 7);
    EXPECT_TRUE(Shell.Startup.DisplayOption);
    EXPECT_EQ(Data.NaturalTurn, -1);
    EXPECT_EQ(World.AutoRange, 1);
    EXPECT_EQ(Data.UseDegrees, -1);
    EXPECT_EQ(Triggers.ScriptVariables[1].Number, 42);
    EXPECT_EQ(Triggers.ScriptVariables[2], Variant("a, text"));
    EXPECT_EQ(Triggers.ScriptVariables[3], Variant::Boolean(true));
    EXPECT_EQ(Triggers.ScriptVariables[4].Number, 2.5);
    // Variable 5 was empty when saved and comes back empty, not as zero or an empty text.
    EXPECT_TRUE(Triggers.ScriptVariables[5].IsEmpty());
    EXPECT_TRUE(Triggers.ScriptVariables[11].IsEmpty());
    EXPECT_EQ(Audio.SpeechMode, 3);
    EXPECT_EQ(Audio.SapiVoiceIndex, 2);
    EXPECT_EQ(Audio.SapiRate, -3);
    EXPECT_EQ(Audio.SapiVolume, 90);
    EXPECT_EQ(Audio.SurroundSoundOption, 1);
    EXPECT_EQ(Audio.SecondarySpeechMode, 1);
}

TEST_F(PlayerOptionsTest, TheFirstStartInstallsTheDefaultCopy) {
    WriteAll(DefaultFile(), Lines(0, 2, "1,1,-1,1,1,#FALSE#,-1,4"));
    LoadUserOptions();
    EXPECT_TRUE(FileExists(UserFile()));
    EXPECT_TRUE(FileExists(CheckFile()));
    EXPECT_EQ(Data.DescriptiveOption, 1);
    EXPECT_EQ(Input.JoystickOption, -1);
    EXPECT_EQ(Audio.SongVolumeLevel, 4);
    EXPECT_TRUE(Shell.Startup.DisplayOption);
    EXPECT_EQ(Audio.SapiVolume, 80);
    EXPECT_EQ(Audio.SecondarySpeechMode, 2);
}

// The volumes tell the files apart: 9 is the player's, 4 the default's. The first pass has no
// default copy, the second has one.
TEST_F(PlayerOptionsTest, ThePlayersOwnFileIsReadAndNeverReplacedByTheDefaultCopy) {
    for (bool defaultCopy : {false, true}) {
        if (defaultCopy) WriteAll(DefaultFile(), Lines(0, 1, "1,1,-1,1,1,#FALSE#,0,4"));
        WriteAll(UserFile(), Lines(0, 1, "1,1,-1,1,1,#FALSE#,0,9"));
        DeleteFile(CheckFile());
        // Cleared so that the 9 loaded in the first pass cannot satisfy the second.
        Audio.SongVolumeLevel = 0;
        LoadUserOptions();
        EXPECT_EQ(Audio.SongVolumeLevel, 9) << defaultCopy;
        EXPECT_EQ(ReadAll(UserFile()), Lines(0, 1, "1,1,-1,1,1,#FALSE#,0,9")) << defaultCopy;
    }
}

// The player hears why the options were not kept; error.log keeps it where it can.
TEST_F(PlayerOptionsTest, AFailedSaveIsSaidAndNotConfirmed) {
    const struct {
        const char* what;
        bool readOnly;  // else a folder of the file's name stands in the way
        std::string reason;
        bool logged;
    } cases[] = {
        {"a folder in the file's place", false, "Is a directory", true},
        {"a read-only user folder", true, "Read-only file system", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh fixture, since exactly one box is expected below.
        TearDown();
        SetUp();
        if (!c.readOnly) {
            // The trailing slash makes TST.ini itself a folder, so it cannot be opened for
            // writing.
            ASSERT_TRUE(MakeFolders(UserFile() + "/"));
        }
        {
            // The guard exists only in the read-only case and ends with this block, right after
            // the save.
            std::optional<testing::ReadOnlyFolder> readOnly;
            if (c.readOnly) readOnly.emplace(Shell.Folders.UserFolder);
            SaveUserOptions();
        }
        FlushSoundQueue(false);
        EXPECT_FALSE(WasHeard("saved.wav"));
        ASSERT_EQ(hp->window.boxes.size(), 1u);
        EXPECT_EQ(hp->window.boxes[0].text,
                  "Options not saved. " + UserFile() + ": " + c.reason + ".");
        // The log lies in the same user folder, so the read-only case cannot write it either.
        EXPECT_EQ(
            ReadAll(Shell.Folders.UserFolder + "error.log").find("TST.ini") != std::string::npos,
            c.logged);
    }
}

// With neither a player's file nor a default copy, loading changes nothing and creates nothing.
TEST_F(PlayerOptionsTest, WithoutAnyFileTheOptionsStayAndNoFileIsMade) {
    Audio.SongVolumeLevel = 5;
    Input.JoystickOption = 0;
    LoadUserOptions();
    EXPECT_EQ(Audio.SongVolumeLevel, 5);
    EXPECT_FALSE(FileExists(UserFile()));
    EXPECT_FALSE(FileExists(CheckFile()));
}

// Values out of range are replaced by 1, not moved to the nearest limit: a secondary mode of 2
// loads as it is, yet 7 becomes 1.
TEST_F(PlayerOptionsTest, OutOfRangeSpeechAndSurroundValuesLoadAsOne) {
    WriteAll(UserFile(), Lines(-2, 7, "1,1,-1,1,1,#FALSE#,0,4"));
    LoadUserOptions();
    EXPECT_EQ(Audio.SurroundSoundOption, 1);
    EXPECT_EQ(Audio.SecondarySpeechMode, 1);
}

// The file ends after two fields of the first line. Those two are taken, while the volume and rate
// set beforehand survive.
TEST_F(PlayerOptionsTest, AShortFileLeavesTheRestAsItWas) {
    WriteAll(UserFile(), "2,1\r\n");
    Audio.SongVolumeLevel = 6;
    Audio.SapiRate = 4;
    LoadUserOptions();
    EXPECT_EQ(Data.DescriptiveOption, 2);
    EXPECT_EQ(Def.AmbientOption, 1);
    EXPECT_EQ(Audio.SongVolumeLevel, 6);
    EXPECT_EQ(Audio.SapiRate, 4);
}

}  // namespace
}  // namespace vorrik
