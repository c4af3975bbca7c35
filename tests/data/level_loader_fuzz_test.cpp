// The fuzz target's harness on every build: random and damaged level files, full saves and
// re-entry saves load or end the program cleanly, never past a table.
#include <gtest/gtest.h>

#include <random>

#include "engine/triggers/trigger_state.h"
#include "fuzz/level_loader_input.h"
#include "fuzz_damage.h"
#include "level_fixtures.h"

namespace vorrik {
namespace {

using testing::Damage;
using testing::FullSave;
using testing::Level3Text;
using testing::ReentryText;

// Changes the header so its sixth field, the level number, reads 1. The re-entry header
// 5,6,0,2.5,2.5,3, also has its third to fifth fields replaced. Text without the header comes back
// unchanged.
std::string AsLevelOne(std::string text, const std::string& header) {
    std::size_t at = text.find(header);
    if (at != std::string::npos) text.replace(at, header.size(), "5,6,90,2.5,1.5,1,");
    return text;
}

// Runs after loads that succeed and loads that fail alike. Raising an upper bound below zero to 0
// lets a count of 0 pass.
void ExpectNothingPastATable() {
    EXPECT_LE(Data.MonsterCount, Data.MonsterTable.UpperBound());
    EXPECT_LE(Data.ObjectCount, std::max<int32_t>(Data.ObjectTable.UpperBound(), 0));
    EXPECT_LE(Data.TriggerCount, std::max<int32_t>(Data.TriggerTable.UpperBound(), 0));
    EXPECT_LE(Data.KeystrokeTriggerCount, 80);
    EXPECT_LE(Data.MarkerCount, 30);
    EXPECT_LE(Triggers.WeaponHitRuleCount, 100);
    EXPECT_EQ(Data.KeystrokeTriggerLabel.Size(), 80);
    EXPECT_EQ(Data.RegionTable.UpperBound(), 26);
    EXPECT_FALSE(FileExists(Shell.Folders.TempFolder + "temp.tmp"));
}

class LevelLoaderFuzzTest : public testing::EngineTest {
  protected:
    bool Feed(uint8_t choice, const std::string& text) {
        // One choice byte goes ahead of the level text; the size is passed along, so zero bytes in
        // the text do not shorten it.
        std::string bytes = std::string(1, static_cast<char>(choice)) + text;
        bool loaded = fuzz::FeedLevelLoader(reinterpret_cast<const uint8_t*>(bytes.data()),
                                            bytes.size(), root);
        ExpectNothingPastATable();
        return loaded;
    }
};

TEST_F(LevelLoaderFuzzTest, DamagedFilesLoadOrEndCleanly) {
    const struct {
        uint8_t choice;  // mode 0, -1 or 99 in the low bits; builder and game code above
        std::string text;
    } seeds[] = {
        {0, AsLevelOne(Level3Text(), "5,6,90,2.5,1.5,3,")},
        {4, AsLevelOne(Level3Text(), "5,6,90,2.5,1.5,3,")},
        {8 + 16, AsLevelOne(Level3Text(), "5,6,90,2.5,1.5,3,")},
        {1, FullSave{}.Text()},
        {2, AsLevelOne(ReentryText(), "5,6,0,2.5,2.5,3,")},
    };
    // The fixed seed makes each run draw the same numbers.
    std::mt19937 random(2024);
    for (const auto& seed : seeds) {
        // The seed itself loads.
        EXPECT_TRUE(Feed(seed.choice, seed.text)) << int(seed.choice);
        for (int round = 0; round < 60; ++round) {
            std::string text = seed.text;
            // Here d starts at 0, 1 or 2 and the loop includes 0, so one to three damages pile up
            // on the same text.
            for (int d = random() % 3; d >= 0; --d) text = Damage(text, random);
            // The result is ignored because a damaged file may load or be refused; the checks
            // inside Feed still apply.
            Feed(seed.choice, text);
        }
    }
    for (int round = 0; round < 30; ++round) {
        std::string noise(random() % 600, '\0');
        // About two bytes in three are digits; the rest can take any value.
        for (char& c : noise) c = static_cast<char>(random() % 3 ? '0' + random() % 10 : random());
        Feed(static_cast<uint8_t>(random()), noise);
    }
}

}  // namespace
}  // namespace vorrik
