// The builder's tools through their Alt keys on the headless backend: outside programs,
// the documentation, monster sounds, walking through walls, the sound library and the
// record export and import.
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bounded_child.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/speech.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/record_files.h"
#include "engine/data/table_ops.h"
#include "engine/input/input_state.h"
#include "engine/input/key_dispatch.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

// kAlt is the shift value that Key() passes with each code; the others are virtual-key codes, in
// which F1 is 112.
constexpr int kAlt = 4, kF3 = 114, kF5 = 116, kF10 = 121;
using Argv = std::vector<std::string>;

// Each test starts with DeveloperMode and GamePlayOn set. What a tool does is read back from the
// headless backend `hp`: started programs, spoken texts and message boxes are recorded there, and
// answers to input boxes are queued there beforehand.
class BuilderToolKeysTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Settings.DeveloperMode = true;
        Shell.Game.GamePlayOn = true;
        TTSSetup(1, false);  // speech through the screen reader, recorded
    }
    // Presses Alt with the given code. Both values go in as local ints, so whatever the handler
    // does to them ends with this call.
    void Key(int code) {
        int c = code, s = kAlt;
        Form_KeyDown(c, s);
    }
    // Queues the reply to one input box, std::nullopt standing for a cancelled one. Replies are
    // used in the order queued, and must be queued before Key(), which runs the tool to its end.
    void Answer(std::optional<std::string> text) { hp->window.AnswerNextInput(std::move(text)); }
    // Gives "" when nothing was spoken, since back() on an empty list is undefined.
    std::string LastSpoken() const {
        return hp->speech.spoken.empty() ? "" : hp->speech.spoken.back().text;
    }
    // Looks only for the file, so it stays true after the first error until error.log is deleted,
    // as the export test does after each case.
    bool ErrorLogged() { return FileExists(Shell.Folders.UserFolder + "error.log"); }
};

TEST_F(BuilderToolKeysTest, OutsideProgramsStartFromTheirCommandLinesWithoutAShell) {
    MakeFolders(root + "tools/");
    WriteAll(root + "tools/Mapper.sh", "#!/bin/sh\n");
    struct Case {
        std::string commandLine;
        Argv want;
    };
    // Spaces and tabs part the arguments, double quotes hold one together, and "" is kept as an
    // empty one. Characters special to a shell come through as plain text: `$HOME;` is one
    // argument. The byte E9 becomes the UTF-8 pair C3 A9. In the last case, backslash and letter
    // case are matched to the file on disk, so TOOLS\mapper.sh starts tools/Mapper.sh.
    const Case cases[] = {
        {"mapper --level 3", {"mapper", "--level", "3"}},
        {"  \"my tool\"  \"a b\"\tc ", {"my tool", "a b", "c"}},
        {"echo $HOME; rm -rf x | y > z", {"echo", "$HOME;", "rm", "-rf", "x", "|", "y", ">", "z"}},
        {"say \"\" caf\xe9", {"say", "", "caf\xc3\xa9"}},
        {root + "TOOLS\\mapper.sh arg", {root + "tools/Mapper.sh", "arg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commandLine);
        Def.ShellProgramCount = 3;
        Def.ShellProgram[3] = c.commandLine;
        hp->programs.started.clear();
        Key('3');
        ASSERT_EQ(hp->programs.started.size(), 1u);
        EXPECT_EQ(hp->programs.started[0], c.want);
    }
    // Beyond the list nothing starts, and nothing is reported.
    hp->programs.started.clear();
    Key('5');
    // With a count of 3, this is the first number past the end of the list, where a bound wrong by
    // one would show.
    Key('4');
    EXPECT_TRUE(hp->programs.started.empty());
    EXPECT_FALSE(ErrorLogged());
    // A program that cannot start is logged; the game goes on.
    hp->programs.canStart = false;
    // Slot 3 still holds the last command line of the table, whose file exists, so the failure
    // comes from canStart alone.
    Key('3');
    EXPECT_TRUE(Shell.ErrorFlag);
    EXPECT_NE(ReadAll(Shell.Folders.UserFolder + "error.log").find("File not found"),
              std::string::npos);
}

// VISUAL may carry arguments: "myeditor -f" is split in two, while the path of the text, which
// contains spaces, follows as a single argument.
TEST_F(BuilderToolKeysTest, DocumentationOpensInTheEditorFromTheProgramFolder) {
    Shell.Folders.ProgramFolder = root + "prog/";
    MakeFolders(Shell.Folders.ProgramFolder);
    WriteAll(Shell.Folders.ProgramFolder + "Level Builder Summary.txt", "Alt keys\r\n");
    const char* visual = std::getenv("VISUAL");
    // The value is copied because setenv may invalidate the text that getenv returned; afterwards
    // `visual` serves only to tell set from unset.
    const std::string saved = visual ? visual : "";
    ::setenv("VISUAL", "myeditor -f", 1);
    Key('N');
    // VISUAL is restored before the first ASSERT, which would leave the function on failure and
    // let the changed value reach later tests.
    if (visual)
        ::setenv("VISUAL", saved.c_str(), 1);
    else
        ::unsetenv("VISUAL");
    ASSERT_EQ(hp->programs.started.size(), 1u);
    EXPECT_EQ(hp->programs.started[0],
              (Argv{"myeditor", "-f", Shell.Folders.ProgramFolder + "Level Builder Summary.txt"}));
    EXPECT_FALSE(ErrorLogged());
}

TEST_F(BuilderToolKeysTest, SwitchesSpeakTheirStateAndSilencingStopsEveryMonster) {
    ResizeMonsterTable(2);
    Data.MonsterCount = 2;
    // Each row gets a handle of its own, and both must be back at 0 after the switch, not only the
    // first.
    for (int32_t r = 1; r <= 2; ++r) Data.MonsterTable[r].SoundBuffer1 = kUnplacedSound + r;
    // The same key switches both ways, so the first press giving "off" relies on MonstersActive
    // being set at the start.
    Key(kF5);
    EXPECT_FALSE(Shell.Game.MonstersActive);
    EXPECT_EQ(LastSpoken(), "Monster sounds off.");
    for (int32_t r = 1; r <= 2; ++r) EXPECT_EQ(Data.MonsterTable[r].SoundBuffer1, 0) << r;
    Key(kF5);
    EXPECT_TRUE(Shell.Game.MonstersActive);
    EXPECT_EQ(LastSpoken(), "Monster sounds on.");

    Key(kF10);
    EXPECT_TRUE(Input.WalkThroughWalls);
    EXPECT_EQ(LastSpoken(), "you can walk through walls.");
    Key(kF10);
    EXPECT_FALSE(Input.WalkThroughWalls);
    EXPECT_EQ(LastSpoken(), "You can not walk through walls.");
}

// The answers are taken as the output folder first, then the folder of waves. The 64 letters in
// a.wav are no real wave, so the test shows that the library file is written, not that its
// contents can be played.
TEST_F(BuilderToolKeysTest, SoundLibraryIsBuiltFromTheFoldersAsked) {
    MakeFolders(root + "wav/");
    MakeFolders(root + "out/");
    WriteAll(root + "wav/a.wav", std::string(64, 'x'));
    Answer(root + "out/");
    Answer(root + "wav/");
    Key(kF3);
    EXPECT_TRUE(FileExists(root + "out/Sounds.dm"));
}

TEST_F(BuilderToolKeysTest, ExportWritesTheChosenTableAndImportReadsItBack) {
    ResizeObjectTable(2);
    Data.ObjectCount = 2;
    Data.ObjectTable[1].Name = "Lamp";
    Data.ObjectTable[1].ObjectType = 3;
    Data.ObjectTable[2].Name = "Door";
    Data.ObjectTable[2].ObjectType = 2;
    // Taken before any export, so that both exported files are held against the same text, byte
    // for byte.
    const std::string objects = RecordFileText(kObjectRecords);
    struct Case {
        const char* name;
        std::vector<std::optional<std::string>> answers;
        const char* file;  // where the export lands, "" for nowhere
        bool logged;
    };
    // The answers are a file name and a table number. A bare name lands in the user folder, a
    // backslash path is accepted, and "2.2" picks the same table as "2". Number 4 and a cancelled
    // name end quietly, while a missing folder is logged without a box.
    const Case cases[] = {
        {"user folder", {"Objects.txt", "2"}, "user/Objects.txt", false},
        {"a path", {root + "game\\Out.txt", "2.2"}, "game/Out.txt", false},
        {"type 4", {"Four.txt", "4"}, "", false},
        {"cancelled", {std::nullopt}, "", false},
        {"a folder that is not there", {root + "none\\x.txt", "2"}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hp->window.boxes.clear();
        for (const auto& a : c.answers) Answer(a);
        // Code 1229 runs the export; 1228, further down, runs the import.
        Key(1229);
        EXPECT_EQ(ErrorLogged(), c.logged);
        // Without this, one logged case would make ErrorLogged() true for those after it.
        DeleteFile(Shell.Folders.UserFolder + "error.log");
        if (*c.file == 0) {
            EXPECT_TRUE(hp->window.boxes.empty());
            continue;
        }
        EXPECT_EQ(ReadAll(root + c.file), objects);
        ASSERT_EQ(hp->window.boxes.size(), 1u);
        EXPECT_EQ(hp->window.boxes[0].text, "Done.");
        EXPECT_EQ(hp->window.boxes[0].title, Settings.ProgramTitle);
    }
    EXPECT_FALSE(FileExists(Shell.Folders.UserFolder + "Four.txt"));

    // The export's header line names no object: the import reads back the two rows alone.
    Data.ObjectCount = 0;
    // The name is typed in lower case though the export wrote Objects.txt, so the lookup must not
    // depend on case. Then come the object table, 2, and the reload mode, 1.
    for (const char* a : {"objects.txt", "2", "1"}) Answer(a);
    Key(1228);
    ASSERT_EQ(Data.ObjectCount, 2);
    EXPECT_EQ(Data.ObjectTable[1].Name, "Lamp");
    EXPECT_EQ(Data.ObjectTable[2].Name, "Door");
    EXPECT_EQ(hp->window.boxes.back().text, "Done.");
}

// An import that meets a line it cannot read (a number too large for its column) leaves
// the table as it stood, in every merge mode; the box names the line.
TEST_F(BuilderToolKeysTest, AnImportThatFailsPartWayChangesNothing) {
    ResizeMonsterTable(10);
    Data.MonsterCount = 10;
    for (int32_t r = 1; r <= 10; ++r) {
        Data.MonsterTable[r].Name = "M" + std::to_string(r);
        // Row 4 alone stands at -1, so the checks below also notice an import that overwrites or
        // resets that row.
        Data.MonsterTable[r].HitPoints = r == 4 ? -1 : 5;
    }
    const std::string good = "1.5,2.5,\"Ghoul\",3,5\r\n";
    struct Case {
        const char* what;
        std::string bad;
        const char* mode;
    };
    // 99999999999 is past the 32-bit limit of 2147483647, and 1e40 is past the largest single,
    // about 3.4e38. The modes are 1 for reload, 2 for reuse and 3 for append.
    const Case cases[] = {
        {"a 32-bit field, reload", "1.5,2.5,\"Bat\",99999999999,5", "1"},
        {"a single, reload", "1e40,2.5,\"Bat\",3,5", "1"},
        {"reuse", "1.5,2.5,\"Bat\",99999999999,5", "2"},
        {"append", "1.5,2.5,\"Bat\",99999999999,5", "3"},
    };
    const std::string file = Shell.Folders.UserFolder + "Monsters.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(file, good + good + c.bad + "\r\n" + good);
        for (const char* a : {"Monsters.txt", "1", c.mode}) Answer(a);
        Key(1228);
        EXPECT_EQ(hp->window.boxes.back().text,
                  "Line 3 of " + file + " cannot be read: Overflow. Nothing was imported.");
        ASSERT_EQ(Data.MonsterCount, 10);
        // Appending to ten rows would need a larger table, so the upper bound must not have moved
        // either.
        EXPECT_EQ(Data.MonsterTable.UpperBound(), 10);
        for (int32_t r = 1; r <= 10; ++r)
            EXPECT_EQ(Data.MonsterTable[r].Name, "M" + std::to_string(r));
        EXPECT_EQ(Data.MonsterTable[4].HitPoints, -1);
    }
    // A file without end is refused before anything is read into a table.
    for (const char* a : {"/dev/zero", "1", "1"}) Answer(a);
    Key(1228);
    EXPECT_EQ(hp->window.boxes.back().text,
              "/dev/zero is larger than 64 MB. Nothing was imported.");
    EXPECT_EQ(Data.MonsterCount, 10);
    // A named pipe that no program writes is refused at once, not waited on.
    const std::string pipe = Shell.Folders.UserFolder + "Pipe.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until a writer appears. The import therefore runs
    // in a bounded child, where a hang would show in run.stopped instead of stalling the whole
    // test program. The returned string arrives as run.report, so the box text and the monster
    // count are joined in it.
    const testing::ChildRun run = testing::RunBounded(
        [&] {
            for (const char* a : {"Pipe.txt", "1", "1"}) Answer(a);
            Key(1228);
            return hp->window.boxes.back().text + "|" + std::to_string(Data.MonsterCount);
        },
        256, 10);
    EXPECT_EQ(run.stopped, "");
    EXPECT_EQ(
        run.report,
        pipe + " cannot be read: Not a regular file (a named pipe). Nothing was imported.|10");
}

}  // namespace
}  // namespace vorrik
