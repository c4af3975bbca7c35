#include "engine/triggers/score_posting.h"

#include <sys/stat.h>

#include <chrono>
#include <string>

#include "engine/base/engine_error.h"
#include "engine/base/text.h"
#include "engine/data/definition.h"
#include "engine/platform/files.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"
#include "engine/triggers/trigger_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class ScorePostingTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Def.GameCode = "TST";
        Settings.ScoreServiceGameCode = "TST";
        Settings.ScoreServiceName = "Player One";
        Settings.ScoreServiceTimeout = 10;
        Triggers.Result = -5;
    }
    void TearDown() override {
        Settings = EngineSettings{};
        EngineTest::TearDown();
    }
    // A small fake service: notes its arguments and config.dat as it found them, then
    // answers with `answer` (nothing at all when empty), then runs `after`.
    void FakeService(const std::string& answer, const std::string& after = "") {
        const std::string path = Shell.Folders.TempFolder + "fake-service";
        std::string script = "#!/bin/sh\nprintf '%s|' \"$@\" > \"" + Shell.Folders.TempFolder +
                             "args\"\ncat \"$4\" > \"" + Shell.Folders.TempFolder + "seen\"\n";
        if (!answer.empty()) script += "echo '" + answer + "'\n";
        script += after;
        WriteAll(path, script);
        ::chmod(path.c_str(), 0755);
        Settings.ScoreServiceProgram = path;
    }
    static void Post() {
        int32_t score = 1500, difficulty = 2, level = 3;
        PostScore(score, difficulty, level);
    }
    std::string Config() { return Shell.Folders.UserFolder + "config.dat"; }
};

TEST_F(ScorePostingTest, TheServiceGetsScoreLevelDifficultyAndConfigAndItsAnswerIsTheResult) {
    FakeService("1234");
    Post();
    EXPECT_EQ(Triggers.Result, 1234.0f);
    EXPECT_EQ(ReadAll(Shell.Folders.TempFolder + "args"), "1500|3|2|" + Config() + "|");
    // No config.dat before: the service found the name and two empty fields.
    EXPECT_EQ(ReadAll(Shell.Folders.TempFolder + "seen"), "\"Player One\"\r\n\"\"\r\n\"\"\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(Config().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // the player's details are for the owner alone
    EXPECT_TRUE(hp->window.boxes.empty());
}

// The player's details for the service that cannot be written are said; the score is posted
// all the same, with what the service finds.
TEST_F(ScorePostingTest, DetailsThatCannotBeWrittenAreSaid) {
    ASSERT_TRUE(MakeFolders(Config() + "/"));
    FakeService("1234");
    Post();
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text,
              "Score service details not saved. " + Config() + ": Is a directory.");
    EXPECT_EQ(Triggers.Result, 1234.0f);
}

TEST_F(ScorePostingTest, TheServicesOwnFieldsAreKept) {
    WriteAll(Config(), "\"A\"\r\n\"B\"\r\n\"C\"\r\n");
    FakeService("7");
    Post();
    EXPECT_EQ(ReadAll(Config()), "\"Player One\"\r\n\"B\"\r\n\"C\"\r\n");
}

TEST_F(ScorePostingTest, AnEmptyAnswerIsZeroAndMinusOneMeansNoSettings) {
    FakeService("");
    Post();
    EXPECT_EQ(Triggers.Result, 0.0f);

    Triggers.Result = -5;
    FakeService("-1");
    Post();
    EXPECT_EQ(Triggers.Result, -5.0f);
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text, "Config file not found!");
    EXPECT_EQ(hp->window.boxes[0].title, "Error");
}

TEST_F(ScorePostingTest, AnotherGamePostsNothing) {
    FakeService("1234");
    Def.GameCode = "OTHER";
    Post();
    EXPECT_EQ(Triggers.Result, -5.0f);
    EXPECT_TRUE(hp->programs.asked.empty());
    EXPECT_FALSE(FileExists(Config()));
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].title, "Error");
}

TEST_F(ScorePostingTest, AnAnswerIsKeptWhenTheServiceGoesOnRunning) {
    FakeService("1234", "exec sleep 30\n");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NO_THROW(Post());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(Triggers.Result, 1234.0f);
    EXPECT_LT(took.count(), 5.0);  // well short of the ten seconds it may take
}

int g_pumped = 0;

TEST_F(ScorePostingTest, WindowEventsRunWhileTheServiceIsAsked) {
    // The service takes a moment before it answers; the window is not left standing.
    FakeService("", "sleep 0.3\necho 56\n");
    g_pumped = 0;
    Up.PumpEvents = [] { ++g_pumped; };
    Post();
    EXPECT_EQ(Triggers.Result, 56.0f);
    EXPECT_GT(g_pumped, 5);
}

TEST_F(ScorePostingTest, AServiceThatIsNotThereFailsTheCall) {
    Settings.ScoreServiceProgram = "";
    EXPECT_THROW(Post(), EngineError);
    Settings.ScoreServiceProgram = Shell.Folders.TempFolder + "no-such-program";
    EXPECT_THROW(Post(), EngineError);
    EXPECT_EQ(Triggers.Result, -5.0f);
}

}  // namespace
}  // namespace vorrik
