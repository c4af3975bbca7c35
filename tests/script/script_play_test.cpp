/*
 * Drives a script text through the whole path from source to play: the level is loaded in building
 * mode, the text is compiled into it, the level is saved, then loaded again with building mode
 * off. What the start chain did is read from the calls recorded by the sound and speech hosts and
 * from one script variable. The order matters: the save must follow the successful compile, and
 * the recorded calls must be emptied before the second load, or output of the building stage could
 * satisfy the checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "../data/level_fixtures.h"
#include "audio/wave_fixtures.h"
#include "engine/audio/sound_system.h"
#include "engine/input/input_state.h"
#include "engine/script/script_loader.h"
#include "engine/script/script_tables.h"
#include "engine/start/level_save.h"
#include "engine/triggers/trigger_state.h"

namespace vorrik {
namespace {

using testing::LevelLoadTest;

class ScriptPlayTest : public LevelLoadTest {
  protected:
    void SetUp() override {
        LevelLoadTest::SetUp();
        // The builder saves "Level<n>.dm" into the user folder, where play looks for the
        // levels of the user level list.
        Def.GameCode = "";
        Def.UserLevelList = ",3,";
        DSInit();
        InitScriptTables();
        for (const char* name : {"Bell.WAV", "wind.wav", "GONG.wav"})
            ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + name, 0.1));
    }
    // Folds the recorded file names to lower case, so a check does not depend on whether the
    // engine passes on the script's spelling or the one on disk.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& c : hp->sound.CallsOf("play")) {
            std::string name = c.name;
            // The character is taken as unsigned because tolower is undefined for negative values
            // other than EOF.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            names.push_back(name);
        }
        return names;
    }
    // The comparison is exact, case included. A text expected to be absent must therefore be given
    // in the form it would be spoken in, here upper case, or the check would pass for the wrong
    // reason.
    bool Heard(const std::string& text) {
        for (const auto& s : hp->speech.spoken)
            if (s.text == text) return true;
        return false;
    }
};

TEST_F(ScriptPlayTest, ACompiledScriptSavedIntoTheLevelRunsItsStartChainInPlay) {
    testing::InstallLevelFile(Shell.Folders.UserFolder + "level3.dm", testing::Level3Text(),
                              Settings.UserLevelKey);
    Input.LevelBuildingMode = true;
    Load(3, 0);
    const std::vector<std::string> script = {
        "Start:",
        "TEXTSPEECH TYPE 3",
        "DEFINE COUNT AS VAR20",
        "COUNT = 4",
        "IF COUNT >= 4 THEN",
        "  TEXTSPEECH SAYTEXT \"welcome to the hall\"",
        "ELSE",
        "  TEXTSPEECH SAYTEXT \"never said\"",
        "ENDIF",
        "IFRANDOM < 1 THEN SOUNDS",
        "SOUNDS:",
        "PLAYSOUND \"bell.wav\"",
        "SETAMBIENT WIND.WAV FOR NORTH",
        "SETATTRIBUTE @ORC ASLEEP ON",
        "IFEXISTS @ORC THEN ALIVE ELSE GONE",
        "ALIVE:",
        "CREATE OBJECT FROM #GEM GIVING VAR21",
        "SETCHARACTER 3.05 TO 7",
        "WAITSECONDS 0",
        "EVENTTIMERINSECONDS 50 EXECUTETRIGGER LATER",
        "TEXTSPEECH SAYVALUE COUNT",
        "EXECUTEFUNCTION CLEARALLUSERVARIABLES",
        "SETCELLSTATUS 4,2 ADD WALL",
        "SETWEAPONHIT 1 CHARACTER TO GONG.WAV",
        "OrcTrig:",
        "EXIT",
        "GemTrig:",
        "EXIT",
        "Key1:",
        "EXIT",
        "Enter:",
        "EXIT",
        "GONE:",
        "EXIT",
        "LATER:",
        "TEXTSPEECH SAYTEXT \"later\"",
        "ENDSCRIPT",
    };
    std::string text;
    for (const std::string& line : script) text += line + "\r\n";
    WriteAll(Shell.Folders.UserFolder + "Script3.txt", text);
    Data.LevelStartLabel = "Start";
    ReloadScriptCommand();
    ASSERT_FALSE(hp->window.boxes.empty());
    // Searching backwards from position 0 can match at the start only, so this is a prefix test.
    // On failure the message box and the compiler's listing are printed to show the line at fault.
    ASSERT_EQ(hp->window.boxes.back().text.rfind("Script loaded successfully.", 0), 0u)
        << hp->window.boxes.back().text << "\n"
        << ReadAll(Shell.Folders.GameFolder + "Script3.LST");
    ASSERT_TRUE(SaveLevel(3, 0));

    Input.LevelBuildingMode = false;
    hp->sound.calls.clear();
    hp->speech.spoken.clear();
    Load(3, 0);
    EXPECT_TRUE(Heard("WELCOME TO THE HALL"));
    EXPECT_FALSE(Heard("NEVER SAID"));
    // The value is spoken before the script clears its user variables, so 4 is heard although
    // VAR20 ends at 0.
    EXPECT_TRUE(Heard("4"));
    EXPECT_FALSE(Heard("LATER"));  // the event timer has not fired yet
    const std::vector<std::string> played = Played();
    EXPECT_NE(std::find(played.begin(), played.end(), "bell.wav"), played.end());
    EXPECT_EQ(Triggers.ScriptVariables[20].Number, 0.0);  // cleared by the function row
}

}  // namespace
}  // namespace vorrik
