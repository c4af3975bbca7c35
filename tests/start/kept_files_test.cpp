// Every writer of the player's files, with its file there but not to be read: one the player
// may not read, and one larger than any file of its kind. The write is refused with a box
// that names the file and the reason, and every file is left as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "bounded_child.h"
#include "data/save_world.h"
#include "engine/audio/audio_state.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/high_scores.h"
#include "engine/data/save_slots.h"
#include "engine/data/user_options.h"
#include "engine/platform/files.h"
#include "engine/shell/settings_store.h"
#include "engine/start/level_save.h"
#include "engine/triggers/player_options.h"
#include "engine_test.h"

namespace vorrik {
namespace {

struct Writer {
    const char* name;
    // The file, in the user folder (or the settings store's own).
    std::function<std::string()> file;
    // The largest file of its kind that is read.
    std::size_t limit;
    // Runs the writer; false when it said it did not write.
    std::function<bool()> write;
    // The box that says so, for the reason given ("" when the writer says it otherwise).
    std::function<std::string(const std::string& path, const std::string& reason)> box;
    // Another file of the player's that the refused write must leave alone.
    const char* alsoKept = nullptr;
};

std::string UserFile(const char* name) {
    return Shell.Folders.UserFolder + name;
}

// A slot save of a game in play, after the slots were read at the start.
bool SaveInSlotOne() {
    Def.SaveSlotCount = 2;
    ReadSaveSlots();
    NewSaveRecord();
    testing::WorldMaker(5).Make(4, false);
    return SaveGameInSlot(1);
}

const Writer kWriters[] = {
    {"options", [] { return UserOptionsPath(); }, kSettingFileBytes,
     [] {
         Def.CheatListWrittenSound = "saved.wav";
         SaveUserOptions();  // a save is confirmed by its sound
         for (const std::string& queued : Audio.QueueName)
             if (queued == "saved.wav") return true;
         return false;
     },
     [](const std::string& path, const std::string& reason) {
         return "Options not saved. " + path + ": " + reason + ".";
     }},
    {"save slots", [] { return UserFile("Saveslots.dm"); }, kSettingFileBytes, SaveInSlotOne,
     [](const std::string& path, const std::string& reason) {
         return "Save slots not saved. " + path + ": " + reason + ".";
     },
     "savegame1.dm"},
    {"saved game", [] { return UserFile("savegame1.dm"); }, kLevelFileBytes, SaveInSlotOne,
     [](const std::string& path, const std::string& reason) {
         return "Level not saved. " + path + ": it cannot be read (" + reason + ").";
     },
     "Saveslots.dm"},
    {"builder's level", [] { return UserFile("Level4.dm"); }, kLevelFileBytes,
     [] {
         testing::WorldMaker(5).Make(4, true);
         return SaveLevel(4, 0);
     },
     [](const std::string& path, const std::string& reason) {
         return "Level not saved. " + path + ": it cannot be read (" + reason + ").";
     }},
    {"high scores", [] { return HighScoresPath(); }, kSettingFileBytes,
     [] { return WriteHighScores(std::vector<HighScoreEntry>(kHighScoreEntries)); }, nullptr},
    {"settings store", [] { return SettingsStorePath(); }, kMaxSettingsReadBytes,
     [] {
         try {
             return SaveSetting("game", "section", "key", "value");
         } catch (const EngineError&) {
             return false;
         }
     },
     nullptr},
};

void PrintTo(const Writer& w, std::ostream* out) {
    *out << w.name;
}

class KeptFilesTest : public testing::EngineTest, public ::testing::WithParamInterface<Writer> {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ::setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
        MakeFolders(root + "config/game/");
        Def.GameCode = "TST";  // the options file TST.ini
        if (GetParam().alsoKept) WriteAll(UserFile(GetParam().alsoKept), kOther);
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
        EngineTest::TearDown();
    }
    // The boxes that said the write was refused, or the first box when none did.
    void ExpectRefused(const std::string& reason) {
        const Writer& w = GetParam();
        EXPECT_FALSE(w.write());
        if (!w.box) return;
        const std::string expected = w.box(ResolvePath(w.file()), reason);
        bool said = false;
        for (const auto& b : hp->window.boxes) said = said || b.text == expected;
        EXPECT_TRUE(said) << expected << "\nboxes:\n" << Boxes();
    }
    std::string Boxes() {
        std::string all;
        for (const auto& b : hp->window.boxes) all += b.text + "\n";
        return all;
    }
    void ExpectOtherKept() {
        if (GetParam().alsoKept) {
            EXPECT_EQ(ReadAll(UserFile(GetParam().alsoKept)), kOther);
        }
    }
    static constexpr const char* kKept = "the player's own\r\n";
    static constexpr const char* kOther = "another file of the player's\r\n";
};

TEST_P(KeptFilesTest, AFileThePlayerMayNotReadIsNotWrittenOver) {
    const std::string file = GetParam().file();
    WriteAll(file, kKept);
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    testing::RunAsPlayer(root, [&] { ExpectRefused("Permission denied"); });
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(ReadAll(file), kKept);
    ExpectOtherKept();
}

TEST_P(KeptFilesTest, AFileTooLargeForItsKindIsNotWrittenOver) {
    const std::string file = GetParam().file();
    WriteAll(file, kKept);
    ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(GetParam().limit) + 1), 0);
    const std::size_t mb = GetParam().limit >> 20;
    ExpectRefused("File too large (over " + std::to_string(mb) + " MB)");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(static_cast<std::size_t>(st.st_size), GetParam().limit + 1);
    std::string head(std::string(kKept).size(), '\0');
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        EXPECT_EQ(std::fread(head.data(), 1, head.size(), f), head.size());
        std::fclose(f);
    }
    EXPECT_EQ(head, kKept);
    ExpectOtherKept();
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, KeptFilesTest, ::testing::ValuesIn(kWriters),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ' || c == '\'') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace vorrik
