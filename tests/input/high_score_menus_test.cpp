#include "engine/input/high_score_menus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sound_queue.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/high_scores.h"
#include "engine/data/scrambler.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/shell/shell.h"
#include "engine/start/main_window.h"
#include "engine/world/world_state.h"
#include "file_size_limit.h"
#include "input/flow_fixture.h"
#include "read_only_folder.h"

namespace vorrik {
namespace {

constexpr int kEnter = 13, kEscape = 27, kDown = 40;

class HighScoresTest : public testing::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        Data.DataKey = SplitScrambleKey(4321);
        Def.MenuBeepSound = "beep.wav";
        Def.ScoreSound = "points.wav";
        Sounds({"beep.wav", "points.wav", "hs01.wav", "hs02.wav", "hs03.wav", "hs05.wav",
                "hs06.wav", "hs2.wav", "wscored.wav", "wlevels.wav", "place1.wav", "place2.wav",
                "place3.wav", "al-a.wav", "al-b.wav", "al-c.wav", "al-x.wav"});
        Shell.Game.CurrentLevel = 4;
    }
    static void Table(std::vector<HighScoreEntry> entries) {
        entries.resize(kHighScoreEntries);
        ASSERT_TRUE(WriteHighScores(entries));
    }
    static std::vector<HighScoreEntry> Read() {
        std::vector<HighScoreEntry> entries;
        ReadHighScores(entries);
        return entries;
    }
    // A fresh engine for the next case of a table, its boxes heard; the table's path.
    std::string FreshCaseWithBoxesHeard() {
        TearDown();
        SetUp();
        InstallBoxSpeech();
        return Shell.Folders.UserFolder + "HighScores.dm";
    }
    float Post(int32_t points) {
        World.Points = points;
        float result = -7;
        PostHighScore(result);
        return result;
    }
};

TEST_F(HighScoresTest, AQualifyingScoreTakesThreeInitialsAndIsWrittenInItsPlace) {
    Table({{5, "XXX", 300}, {4, "XXX", 200}, {3, "XXX", 100}});
    Keys({'A', 'B', 'C'});
    EXPECT_EQ(Post(200), 3.0f);  // equal to an entry: placed below it
    std::vector<HighScoreEntry> t = Read();
    EXPECT_EQ(t[0].Score, 300);
    EXPECT_EQ(t[1].Score, 200);
    EXPECT_EQ(t[1].Name, "XXX");
    EXPECT_EQ(t[2].Name, "ABC");
    EXPECT_EQ(t[2].Score, 200);
    EXPECT_EQ(t[2].Levels, 3);  // the levels completed before the current one
    EXPECT_EQ(t[3].Score, 100);
    EXPECT_EQ(HighScoreCount(t), 4);
    EXPECT_TRUE(HeardInOrder({"hs05.wav", "hs06.wav", "al-a.wav", "al-b.wav", "al-c.wav"}));
    // Each line of the file is scrambled: no initials in the clear.
    EXPECT_EQ(ReadAll(Shell.Folders.UserFolder + "HighScores.dm").find("ABC"), std::string::npos);

    // The review offers the four entries and tells the one chosen.
    hp->sound.calls.clear();
    Keys({kDown, kDown, kEscape}, 1.0);
    ReviewHighScores();
    EXPECT_EQ(Input.MenuItemCount, 4);
    EXPECT_TRUE(HeardInOrder({"hs01.wav", "place1.wav", "al-x.wav", "wscored.wav", "points.wav",
                              "hs2.wav", "wlevels.wav", "place3.wav", "al-a.wav", "al-b.wav",
                              "al-c.wav", "wscored.wav"}));
}

TEST_F(HighScoresTest, TheFirstScoreOfAnEmptyTableTakesPlaceOne) {
    Keys({'A', kEnter});
    EXPECT_EQ(Post(50), 1.0f);
    std::vector<HighScoreEntry> t = Read();
    EXPECT_EQ(t[0].Name, "A");
    EXPECT_EQ(t[0].Score, 50);
    EXPECT_EQ(HighScoreCount(t), 1);
    EXPECT_EQ(SplitLines(ReadAll(Shell.Folders.UserFolder + "HighScores.dm")).size(), 10u);
}

TEST_F(HighScoresTest, EscapeOrAnEarlyEnterRecordsNothing) {
    Table({{1, "XXX", 100}});
    const std::string before = ReadAll(Shell.Folders.UserFolder + "HighScores.dm");
    for (int key : {kEscape, kEnter}) {
        Keys({'A', key == kEnter ? kEscape : key});
        EXPECT_EQ(Post(500), 1.0f);
        Keys({key});
        Post(500);
        EXPECT_EQ(ReadAll(Shell.Folders.UserFolder + "HighScores.dm"), before);
    }
}

TEST_F(HighScoresTest, AKeyThatIsNoLetterBeepsAndTheNextLetterCounts) {
    Keys({'7', 'A', 0x70 /* F1 */, kEnter});
    Post(10);
    EXPECT_EQ(Read()[0].Name, "A");
    std::vector<std::string> heard = Heard();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "beep.wav"), 2);
}

TEST_F(HighScoresTest, AScoreEqualToTheLowestOfAFullTableDoesNotQualify) {
    std::vector<HighScoreEntry> full;
    for (int i = 0; i < kHighScoreEntries; ++i) full.push_back({1, "XXX", 100 - i});
    Table(full);
    EXPECT_EQ(Post(91), 0.0f);
    FlushSoundQueue(false);
    EXPECT_TRUE(HeardInOrder({"hs02.wav", "hs03.wav"}));
    Keys({'A', kEnter});
    EXPECT_EQ(Post(92), 10.0f);
    EXPECT_EQ(Read()[9].Score, 92);
    EXPECT_EQ(Post(0), -7.0f);  // nothing to post: the result is left alone
}

TEST_F(HighScoresTest, TheScoreNeededPastTheLargestScoreIsSaidInFull) {
    Def.NumberSoundFolder = "nm";
    Def.ZeroSound = "zero.wav";
    Sounds({"zero.wav", "nm3.wav", "nm4.wav", "nm6.wav", "nm7.wav", "nm8.wav", "nm21.wav",
            "nm40.wav", "nm80.wav", "nm100.wav", "nm1000.wav", "nm1000000.wav"});
    Table(std::vector<HighScoreEntry>(kHighScoreEntries, {1, "XXX", INT32_MAX}));
    EXPECT_EQ(Post(INT32_MAX), 0.0f);
    FlushSoundQueue(false);
    // 2,147,483,648: the number words as the engine says millions and thousands.
    EXPECT_TRUE(
        HeardInOrder({"hs02.wav", "nm21.wav", "nm100.wav", "nm40.wav", "nm7.wav", "nm1000000.wav",
                      "nm4.wav", "nm100.wav", "nm80.wav", "nm3.wav", "nm1000.wav", "nm6.wav",
                      "nm100.wav", "nm40.wav", "nm8.wav", "hs03.wav"}));
    EXPECT_FALSE(WasHeard("zero.wav"));
}

TEST_F(HighScoresTest, AReviewOfNoTableBeepsAndEnds) {
    ReviewHighScores();
    EXPECT_FALSE(Input.InMenu);
    EXPECT_TRUE(WasHeard("beep.wav"));
    EXPECT_FALSE(WasHeard("hs01.wav"));
}

// The player who has just typed the initials hears that the score was not kept, and why,
// whatever kept it from the file; a table that was there stays as it was.
TEST_F(HighScoresTest, AScoreThatCannotBeWrittenIsSaidToThePlayer) {
    // A data key under which the new entry's line scrambles into a line end, which the
    // file could not give back.
    auto keyThatBreaksTheLine = [] {
        for (int key = -1; key >= -32768; --key) {
            const ScrambleKey k = SplitScrambleKey(static_cast<int16_t>(key));
            const std::string line =
                ScrambleLine(" 3,A, 50", kScrambleKeyed, k.Low, k.Middle, k.High);
            if (line.find_first_of("\r\n") != std::string::npos) return k;
        }
        return ScrambleKey{};
    };
    struct Case {
        const char* what;
        std::function<void()> arrange;  // none: a table of one entry is there
        std::string reason;
    } cases[] = {
        {"a folder in the file's place",
         [] { ASSERT_TRUE(MakeFolders(Shell.Folders.UserFolder + "HighScores.dm/")); },
         "Is a directory"},
        {"a read-only user folder", nullptr, "Read-only file system"},
        {"a full disk", nullptr, "File too large"},
        {"a line that would not read back",
         [&] {
             Data.DataKey = keyThatBreaksTheLine();
             ASSERT_NE(Data.DataKey.Key, 0);
         },
         "a line of the table would not read back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = FreshCaseWithBoxesHeard();
        if (c.arrange)
            c.arrange();
        else
            Table({{5, "XXX", 30}});
        const std::string before = ReadAll(file);
        Keys({'A', kEnter});
        {
            std::optional<testing::ReadOnlyFolder> readOnly;
            std::optional<testing::FileSizeLimit> diskFull;
            if (c.reason == "Read-only file system") readOnly.emplace(Shell.Folders.UserFolder);
            if (c.reason == "File too large") diskFull.emplace(before.size() / 2);
            EXPECT_EQ(Post(50), 1.0f);
        }
        ASSERT_FALSE(hp->window.boxes.empty());
        const std::string text = "High score not saved. " + file + ": " + c.reason + ".";
        EXPECT_EQ(hp->window.boxes.back().text, text);
        hp->clock.Sleep(10);
        bool heard = false;
        for (const auto& said : hp->speech.spoken)
            heard = heard || said.text.find(text) != std::string::npos;
        EXPECT_TRUE(heard) << "the box is not heard";
        EXPECT_EQ(ReadAll(file), before);
    }
}

// Whatever stands in the table's place and cannot be read may be the player's scores all the
// same: it is never replaced. The player hears that the table cannot be read, and, once the
// initials are in, that the score is not saved and why.
TEST_F(HighScoresTest, ATableThatCannotBeReadIsNeverReplaced) {
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;
        std::string reason;
    } cases[] = {
        {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
         "Not a regular file (a named pipe)"},
        {"a link to a device",
         [](const std::string& p) { return ::symlink("/dev/zero", p.c_str()) == 0; },
         "Not a regular file (a device)"},
        {"a file too large for a table",
         [](const std::string& p) {
             // Sparse: it takes no room on the disk.
             const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
             const bool made = fd >= 0 && ::ftruncate(fd, off_t{1} << 20 | 1) == 0;
             if (fd >= 0) ::close(fd);
             return made;
         },
         "File too large (over 1 MB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = FreshCaseWithBoxesHeard();
        ASSERT_TRUE(c.make(file));
        struct stat before {};
        ASSERT_EQ(::lstat(file.c_str(), &before), 0);
        Keys({'A', kEnter});
        EXPECT_EQ(Post(50), 1.0f);  // the table counts as empty, as a missing one does

        const std::string unread = file + " cannot be read: " + c.reason + ".";
        const std::string unsaved = "High score not saved. " + file + ": " + c.reason + ".";
        std::vector<std::string> texts;  // the boxes about the table
        for (const auto& box : hp->window.boxes)
            if (box.text.find(file) != std::string::npos) texts.push_back(box.text);
        EXPECT_EQ(texts, (std::vector<std::string>{unread, unsaved}));
        hp->clock.Sleep(10);
        std::string heard;
        for (const auto& said : hp->speech.spoken) heard += said.text + "\n";
        EXPECT_NE(heard.find(unread), std::string::npos) << heard;
        EXPECT_NE(heard.find(unsaved), std::string::npos) << heard;
        struct stat after {};
        ASSERT_EQ(::lstat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
    }
}

}  // namespace
}  // namespace vorrik
