// Every reader of the game folder and of the player's folder, with something in its file's
// place that is not a file to read: a link to /dev/zero, a FIFO, a folder, and a file
// larger than any of its kind. Each reader ends as it ends for its file missing (or for
// its file and the default it would be installed from both missing), in bounded memory and
// time, names the file and the reason, and leaves what stands there as it found it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bounded_child.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_help_menu.h"
#include "engine/audio/sound_library.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/word_list.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/definition_reader.h"
#include "engine/data/game_identity.h"
#include "engine/data/high_scores.h"
#include "engine/data/level_load.h"
#include "engine/data/save_slots.h"
#include "engine/data/weapon_table.h"
#include "engine/input/game_flow_keys.h"
#include "engine/input/help_window.h"
#include "engine/input/input_state.h"
#include "engine/input/joystick_settings.h"
#include "engine/input/key_bindings.h"
#include "engine/input/mouse_settings.h"
#include "engine/platform/files.h"
#include "engine/script/script_loader.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/settings_store.h"
#include "engine/shell/shell.h"
#include "engine/start/startup.h"
#include "engine/triggers/player_options.h"
#include "engine/triggers/score_posting.h"
#include "engine/triggers/trigger_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

// Which base folder a Reader's file is relative to; PathOf turns the pair into a full path.
enum class Folder { Game, User, Program, Config };

// One row of the table below. The test calls prepare once, in its own process, and run in a child
// process for the reference and again for each stand, so engine variables that run changes do not
// carry over to the next run. Files that it writes do stay on the disk. The state comes back as
// text because it has to cross from the child and is compared as a whole.
struct Reader {
    const char* name;
    Folder folder;
    const char* file;
    // The largest file of its kind that is read; 0 for no over-size case here (the file is
    // not read whole, or its own tests hold that case).
    std::size_t limit;
    // What the reader needs besides its file (a default to install from, the settings).
    std::function<void(const std::string& root)> prepare;
    // Runs the reader; the engine state it leaves, as text.
    std::function<std::string()> run;
    // For the reference run besides the file: the default it would be installed from.
    const char* defaultFile = nullptr;
};

// GoogleTest finds this overload by the type's namespace and prints the row's name in its
// messages; without it, it would print the struct's raw bytes.
void PrintTo(const Reader& r, std::ostream* out) {
    *out << r.name;
}

// The space after the number keeps neighbours apart: 1 and 23 give "1 23 ", while 12 and 3 give
// "12 3 ". Flags pass through here too, as 0 or 1.
std::string Text(int32_t n) {
    return std::to_string(n) + " ";
}

// The assertion leaves only this helper when the write fails; the caller goes on, with the test
// marked as failed.
void Write(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(WriteFileBytes(path, bytes)) << path;
}

const Reader kReaders[] = {
    // ---------------------------------------------------------------- the player's folder
    {"save_slots", Folder::User, "Saveslots.dm", 1 << 20,
     [](const std::string&) { Def.SaveSlotCount = 3; },
     [] {
         ReadSaveSlots();
         std::string s;
         // Slots and levels count from 1, and the 3 is the SaveSlotCount set in prepare; change
         // both together.
         for (long k = 1; k <= 3; ++k) {
             s += Text(Data.SaveSlotId[k]) + Text(Data.SaveSlotLevel[k]);
             for (long level = 1; level <= kSaveSlotLevels; ++level)
                 s += Text(Data.SaveNumbers[k][level]);
         }
         return s;
     }},
    {"high_scores", Folder::User, "HighScores.dm", 1 << 20, [](const std::string&) {},
     [] {
         std::vector<HighScoreEntry> entries;
         std::string s = ReadHighScores(entries) ? "read " : "not read ";
         for (const HighScoreEntry& e : entries) s += Text(e.Levels) + e.Name + Text(e.Score);
         return s;
     }},
    {"mouse_settings", Folder::User, "mouse.ini", 1 << 20,
     [](const std::string&) {
         Write(Shell.Folders.GameFolder + "mouseDefault.ini",
               "MOUSE ENABLED = TRUE\r\nLEFTBUTTON = [A]\r\n");
     },
     [] {
         // Set in the run itself, so that the state shows what the load made of a known value.
         Input.Mouse.MouseEnabled = true;
         LoadMouseSetupFile();
         return Text(Input.Mouse.MouseEnabled) +
                Text(static_cast<int32_t>(Input.Mouse.MouseAssignment.size()));
     },
     "mouseDefault.ini"},
    {"key_bindings", Folder::User, "keystrokes.ini", 1 << 20,
     [](const std::string&) {
         Write(Shell.Folders.GameFolder + "keystrokesDefault.ini", "[A] = 5\r\n");
         Write(Shell.Folders.UserFolder + "check2.ini", "");
         // One known binding to start from: as long as the load leaves it alone, the state reads
         // "1 66 7 ". Its 7 differs from the 5 in the default file.
         Def.KeyBindingCount = 1;
         Def.KeyBindings[1].KeyBindingKeyCode = 66;
         Def.KeyBindings[1].KeyBindingRef = 7;
     },
     [] {
         LoadKeystrokesFile();
         std::string s = Text(Def.KeyBindingCount);
         for (int row = 1; row <= Def.KeyBindingCount; ++row)
             s += Text(Def.KeyBindings[row].KeyBindingKeyCode) +
                  Text(Def.KeyBindings[row].KeyBindingRef);
         return s;
     },
     "keystrokesDefault.ini"},
    {"joystick_settings", Folder::User, "joystick.ini", 1 << 20,
     [](const std::string&) {
         Write(Shell.Folders.GameFolder + "JoystickDefault.ini", "INDEPENDENT AXIS = 1\r\n");
         Input.JoystickOption = 1;
     },
     [] {
         // The order matters: the install step has its chance to put the default in place before
         // the read looks for the file.
         InstallJoystickSettingsFile();
         const bool read = ReadJoystickFile() == JoystickFileResult::Read;
         return Text(read) + Text(Input.JoystickOption) + Text(Input.Joystick.IndependentAxis);
     },
     "JoystickDefault.ini"},
    {"sound_settings", Folder::User, "sounds.ini", 1 << 20,
     [](const std::string&) {
         Write(Shell.Folders.GameFolder + "soundsDefault.ini", "SOUND BUFFERS = 50\r\n");
         Audio.SoundInitDone = true;
     },
     [] {
         DSInit();
         return Text(Audio.SoundBufferCount) + Text(Audio.OggBufferCount);
     },
     "soundsDefault.ini"},
    {"user_options", Folder::User, "ECHO.ini", 1 << 20,
     [](const std::string&) {
         Def.GameCode = "ECHO";
         Write(Shell.Folders.GameFolder + "ECHODefault.ini", "0,0,0,0,0,0,0,3\r\n");
     },
     [] {
         Audio.SongVolumeLevel = 5;
         LoadUserOptions();
         return Text(Audio.SongVolumeLevel) + Text(Audio.SpeechMode);
     },
     "ECHODefault.ini"},
    {"saved_game", Folder::User, "savegame1.dm", 64 << 20,
     [](const std::string&) {
         Def.SaveSlotCount = 1;
         ReadSaveSlots();
         Shell.Game.CurrentLevel = 4;
     },
     [] {
         // If the load fails and leaves the level from prepare alone, the state reads "0 4 ".
         const bool loaded = LoadGameFromSlot(1);
         return Text(loaded) + Text(Shell.Game.CurrentLevel);
     }},
    {"score_config", Folder::User, "config.dat", 1 << 20,
     [](const std::string&) {
         Def.GameCode = Settings.ScoreServiceGameCode = "ECHO";
         Settings.ScoreServiceProgram = "score-service";
         // No program can be started from the test. The cast to a reference throws std::bad_cast
         // if the platform's programs are not the headless ones.
         dynamic_cast<platform::HeadlessPrograms&>(*platform::Plat().programs).canStart = false;
     },
     [] {
         int32_t score = 10, difficulty = 1, level = 1;
         PostScore(score, difficulty, level);
         // A fixed text: for this row equal states say only that PostScore returned. What it did
         // about the file shows in the checks on the report.
         return std::string("posted");
     }},
    // Its over-size file is refused outright (SettingsStoreTest): the store is the player's.
    {"settings_store", Folder::Config, "game/settings.ini", 0,
     [](const std::string& root) { ::setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1); },
     [] {
         // Reads before it saves, so the state holds the fallback "none" when nothing could be
         // read. The save then meets whatever stands in the file's place, which the test's last
         // checks expect to find untouched.
         std::string s = GetSetting("Echo", "UserSettings", "Score", "none");
         SaveSetting("Echo", "UserSettings", "Score", "12");
         return s;
     }},
    {"level_script", Folder::User, "Script1.txt", 16 << 20,
     [](const std::string&) { Shell.Game.CurrentLevel = 1; },
     [] {
         LoadLevelScript();
         return Text(Data.TriggerCount);
     }},
    {"level_script_include", Folder::User, "part.txt", 16 << 20,
     [](const std::string&) {
         Shell.Game.CurrentLevel = 1;
         // The script itself stays an ordinary file; only the part it copies in has something
         // standing in its place.
         Write(Shell.Folders.UserFolder + "Script1.txt", "COPYFILE part.txt\r\n");
     },
     [] {
         LoadLevelScript();
         return Text(Data.TriggerCount);
     }},
    // ---------------------------------------------------------------- the game folder
    {"game_identity", Folder::Game, "game.id", 1 << 20, [](const std::string&) {},
     [] { return LoadGameIdentity(); }},
    {"game_definition", Folder::Game, "game.dm", 16 << 20, [](const std::string&) {},
     [] {
         ReadGameDefinition("ECHO");
         return Def.GameCode;
     }},
    {"weapon_table", Folder::Game, "guns.dm", 16 << 20, [](const std::string&) {},
     [] {
         ReadWeaponTable();
         return Text(Data.WeaponCount);
     }},
    {"level_file", Folder::Game, "ECHOlevel1.dm", 64 << 20,
     [](const std::string&) { Def.GameCode = "ECHO"; },
     [] {
         // Level 1 and the game code ECHO match the name ECHOlevel1.dm in this row; all three have
         // to agree.
         int32_t level = 1;
         return Text(LoadLevel(level, 0));
     }},
    {"help_file", Folder::Game, "ECHO.txt", 16 << 20,
     [](const std::string&) { Def.GameCode = "ECHO"; },
     [] {
         ShowHelpWindow();
         return std::string("closed");
     }},
    {"sound_help", Folder::Game, "SoundHelp.dm", 16 << 20, [](const std::string&) {},
     [] {
         SoundHelpList list = ReadSoundHelpFile();
         return list.Title + Text(static_cast<int32_t>(list.Entries.size()));
     }},
    {"word_list", Folder::Game, "English.txt", 16 << 20, [](const std::string&) {},
     [] {
         const bool loaded = LoadSpeechWordList("English.txt");
         return Text(loaded) + Text(Audio.WordListCount);
     }},
    {"sound_library", Folder::Game, "Sounds.dm", 0, [](const std::string&) {},
     [] {
         LoadSoundIndex();
         OpenSoundLibrary();
         // The pointer is reduced to 0 or 1, as an address would tell nothing when two runs are
         // compared.
         return Text(Audio.LibrarySoundCount) + Text(Audio.LibraryFile != nullptr);
     }},
    {"loose_sound", Folder::Game, "bump.wav", 0,
     [](const std::string&) {
         Settings.DeveloperMode = true;
         Audio.SoundInitDone = true;
         // Done in prepare, so each child starts with the sound system already set up. In the
         // sound_settings row the same call is the run, because there it is the reader under test.
         DSInit();
     },
     [] { return Text(PlaySound("bump.wav", 0, -1, 0, 0, 0)); }},
    {"ogg_stream", Folder::Game, "song.ogg", 0,
     [](const std::string&) {
         Audio.SoundInitDone = true;
         DSInit();
     },
     [] { return Text(PlaySound("song.ogg", 0, -1, 0, 0, 0)); }},
    {"mp3_stream", Folder::Game, "song.mp3", 0,
     [](const std::string&) {
         Audio.SoundInitDone = true;
         DSInit();
     },
     [] { return Text(PlaySound("song.mp3", 0, -1, 0, 0, 0)); }},
    {"development_folders", Folder::Program, "DevDirectory.dat", 1 << 20, [](const std::string&) {},
     [] { return ChooseGameFolder(Shell.Folders.ProgramFolder); }},
};

// What stands in the file's place; the last is only for files read whole.
struct Stand {
    // One kind of obstacle. make puts it at the path and returns whether that worked; reason gives
    // the words that the reader's report has to contain. Both get the reader's limit, which only
    // the last stand uses.
    const char* name;
    std::function<bool(const std::string& path, std::size_t limit)> make;
    std::function<std::string(std::size_t limit)> reason;
};

const Stand kStands[] = {
    {"a link to /dev/zero",
     [](const std::string& path, std::size_t) { return ::symlink("/dev/zero", path.c_str()) == 0; },
     [](std::size_t) { return std::string("Not a regular file (a device)"); }},
    {"a FIFO",
     [](const std::string& path, std::size_t) { return ::mkfifo(path.c_str(), 0600) == 0; },
     [](std::size_t) { return std::string("Not a regular file (a named pipe)"); }},
    {"a folder",
     [](const std::string& path, std::size_t) { return ::mkdir(path.c_str(), 0700) == 0; },
     [](std::size_t) { return std::string("Is a directory"); }},
    {"a file too large for its kind",
     [](const std::string& path, std::size_t limit) {
         // Sparse: it takes no room on the disk.
         const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
         // One byte over the limit, the smallest size that has to be refused: for a limit of 1 <<
         // 20 that is 1048577 bytes.
         const bool made = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(limit) + 1) == 0;
         if (fd >= 0) ::close(fd);
         return made;
     },
     [](std::size_t limit) {
         // The shift turns bytes into whole megabytes: 16 << 20 gives "over 16 MB". A limit that
         // is not a multiple of 1 << 20 would be rounded down here.
         return "File too large (over " + std::to_string(limit >> 20) + " MB)";
     }},
};

// Index of the over-size stand in kStands; it has to follow when stands are added or put in
// another order.
constexpr std::size_t kTooLarge = 3;

// Runs once for each row of kReaders. The fixture adds the program and config folders that some
// rows need, and keeps XDG_CONFIG_HOME so that a row that changes it does not affect later tests.
class FilesInTheWayTest : public testing::EngineTest, public ::testing::WithParamInterface<Reader> {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Shell.Folders.ProgramFolder = root + "program/";
        MakeFolders(Shell.Folders.ProgramFolder);
        MakeFolders(root + "config/game");
        if (const char* was = std::getenv("XDG_CONFIG_HOME")) configHome_ = was;
    }
    void TearDown() override {
        ::setenv("XDG_CONFIG_HOME", configHome_.c_str(), 1);
        // An empty string here means that the variable was not set before, so it is removed again.
        // One that was set but empty ends up removed too.
        if (configHome_.empty()) ::unsetenv("XDG_CONFIG_HOME");
        EngineTest::TearDown();
    }
    std::string PathOf(const Reader& r) const {
        switch (r.folder) {
            case Folder::Game:
                return Shell.Folders.GameFolder + r.file;
            case Folder::User:
                return Shell.Folders.UserFolder + r.file;
            case Folder::Program:
                return Shell.Folders.ProgramFolder + r.file;
            case Folder::Config:
                break;
        }
        return root + "config/" + r.file;
    }
    // The reader's run in a child process: the state it left, then all it said (its boxes,
    // error.log and an error it raised), after a line "--".
    testing::ChildRun Run(const Reader& r) {
        // Built before the child starts, and read inside it after the reader has ended, so that
        // the report includes what the reader logged.
        const std::string log = Shell.Folders.UserFolder + "error.log";
        return testing::RunBounded([&] {
            std::string state;
            // Some readers may end by an exception. It is caught within the child and becomes the
            // state, so that ending in the same way can be compared like any other result: an exit
            // with code 1 reads "the program ended with status 1".
            try {
                state = r.run();
            } catch (const platform::ProgramExit& e) {
                state = "the program ended with status " + std::to_string(e.code);
            } catch (const EngineError& e) {
                state = "failed: " + e.Description;
            }
            std::string said;
            for (const auto& box : hp->window.boxes) said += box.title + ": " + box.text + "\n";
            return state + "\n--\n" + said + ReadAll(log);
        });
    }
    static std::string StateOf(const testing::ChildRun& run) {
        // Cuts at the first separator, so a reader's state must not contain a line "--" of its
        // own. Without a separator find returns npos, and the whole report counts as the state.
        return run.report.substr(0, run.report.find("\n--\n"));
    }

  private:
    std::string configHome_;
};

TEST_P(FilesInTheWayTest, EndsAsForAMissingFileAndSaysWhy) {
    const Reader& r = GetParam();
    // Runs before any child is started, so the reference run and the runs with a stand begin from
    // the same engine state.
    r.prepare(root);
    const std::string path = PathOf(r);
    // The reference: the file, and the default it would be installed from, missing.
    const std::string defaultPath =
        r.defaultFile ? Shell.Folders.GameFolder + r.defaultFile : std::string();
    std::string defaultBytes;
    if (r.defaultFile) {
        // The default that prepare wrote is kept here while the reference runs without it, and is
        // put back afterwards. With a stand in place the default is therefore present, and equal
        // states show that the reader did not fall back on it.
        defaultBytes = ReadAll(defaultPath);
        DeleteFile(defaultPath);
    }
    const testing::ChildRun missing = Run(r);
    // Fatal, since every later comparison rests on this run having come to its own end.
    ASSERT_EQ(missing.stopped, "") << "the reference run";
    if (r.defaultFile) Write(defaultPath, defaultBytes);

    for (std::size_t k = 0; k < std::size(kStands); ++k) {
        const Stand& stand = kStands[k];
        if (r.limit == 0 && k == kTooLarge) continue;
        SCOPED_TRACE(stand.name);
        // symlink, mkfifo and mkdir fail if the path exists, and the reference run may have
        // created the file, as settings_store does when its save succeeds.
        RemoveFolderTree(path);
        ASSERT_TRUE(stand.make(path, r.limit)) << path;
        // lstat looks at the link itself; stat would follow it and describe /dev/zero.
        struct stat before {};
        ::lstat(path.c_str(), &before);

        const testing::ChildRun run = Run(r);
        EXPECT_EQ(run.stopped, "");
        // 65536 KB, or 64 MB. Reading /dev/zero without a bound would pass this, and so would
        // holding the whole of an over-size file of the kinds limited to 64 << 20.
        EXPECT_LT(run.growthKb, 64 * 1024) << "KB taken";
        EXPECT_EQ(StateOf(run), StateOf(missing)) << run.report;
        std::string name = r.file;
        // Only the last part of the path is looked for: "game/settings.ini" gives "SETTINGS.INI".
        // Without a slash rfind returns npos, and adding 1 wraps to 0, so the whole name stays.
        // Both sides are upper-cased because a message may spell the name in another case.
        name = UCase(name.substr(name.rfind('/') + 1));
        EXPECT_NE(UCase(run.report).find(name), std::string::npos) << run.report;
        EXPECT_NE(run.report.find(stand.reason(r.limit)), std::string::npos) << run.report;
        // What stands there is the player's or the designer's: nothing replaces it.
        struct stat after {};
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        // The mode includes the file type, so a link or FIFO replaced by a regular file shows
        // here. The size shows a file cut short or written longer, and the inode one that was
        // swapped for another of the same type and size.
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_ino, before.st_ino);
        RemoveFolderTree(path);
    }
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(EveryReader, FilesInTheWayTest, ::testing::ValuesIn(kReaders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorrik
