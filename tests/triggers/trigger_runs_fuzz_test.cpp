// The trigger interpreter's fuzz target on every build: its seed corpus (the demo's rows
// and the rows of the interpreter's tests) and damaged copies of it run to their end, and
// leave no run under way, no value that is no number and no text past the longest.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "engine/triggers/script_value.h"
#include "engine_test.h"
#include "fuzz/trigger_runs_input.h"
#include "fuzz_damage.h"

namespace vorrik {
namespace {

class TriggerRunsFuzzTest : public testing::EngineTest {
  protected:
    void Feed(const std::string& bytes) {
        fuzz::FeedTriggerRuns(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), root);
        EXPECT_EQ(Triggers.RunDepth, 0);
        for (long n = 1; n <= kScriptVariableCount; ++n) {
            const Variant& v = Triggers.ScriptVariables[n];
            ASSERT_TRUE(!v.IsNumber() || std::isfinite(v.Number)) << n;
            ASSERT_LE(v.Text.size(), kMaxScriptTextLength) << n;
        }
        EXPECT_FALSE(FileExists(Shell.Folders.TempFolder + "temp.tmp"));
    }
    static std::vector<std::string> Seeds() {
        const std::string folder = std::string(VORRIK_SOURCE_DIR) + "/fuzz/corpus/trigger_runs/";
        std::vector<std::string> seeds;
        for (const std::string& name : ListFolder(folder)) {
            std::string bytes;
            EXPECT_TRUE(ReadFileBytes(folder + name, kTextFileBytes, bytes)) << name;
            seeds.push_back(bytes);
        }
        return seeds;
    }
};

TEST_F(TriggerRunsFuzzTest, SeedsAndDamagedSeedsRunToTheirEnd) {
    const std::vector<std::string> seeds = Seeds();
    ASSERT_GE(seeds.size(), 10u);
    std::mt19937 random(37);
    for (const std::string& seed : seeds) {
        Feed(seed);
        for (int round = 0; round < 6; ++round) {
            // The choices are drawn afresh; the rows get the damage a file meets.
            std::string bytes = seed;
            for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(random());
            std::string rows = bytes.substr(4);
            for (int d = random() % 3; d >= 0; --d) rows = testing::Damage(rows, random);
            Feed(bytes.substr(0, 4) + rows);
        }
    }
}

// The seeds reach what they were written for: the demo's start chain runs, and the level
// change inside a blast loads the second level and ends the blast's run.
TEST_F(TriggerRunsFuzzTest, SeedsRunTheirChains) {
    std::string demo;
    ASSERT_TRUE(
        ReadFileBytes(std::string(VORRIK_SOURCE_DIR) + "/fuzz/corpus/trigger_runs/demo-level1",
                      kTextFileBytes, demo));
    Feed(demo);
    EXPECT_GT(Data.TriggerCount, 30);
    int rumbles = 0;  // the start chain armed the rumble, which armed itself again
    for (const EventTimerSlot& t : Triggers.EventTimers) rumbles += t.Trigger == 3;
    EXPECT_GE(rumbles, 1);

    std::string blast;
    ASSERT_TRUE(ReadFileBytes(
        std::string(VORRIK_SOURCE_DIR) + "/fuzz/corpus/trigger_runs/blast-changes-level",
        kTextFileBytes, blast));
    Feed(blast);
    EXPECT_EQ(Triggers.ScriptVariables[21], Variant::Single(1));  // level 2 started
    EXPECT_TRUE(Triggers.ScriptVariables[8].IsEmpty());           // the blast's run ended
}

}  // namespace
}  // namespace vorrik
