/*
 * Plays the wire puzzle from queued keys and checks the outcome by the wires left, the sounds
 * heard, the game-over flag and a count of trigger runs. A digit picks a position and a letter the
 * colour to put there, so each wire takes two keys. The keys are queued before RunWirePuzzle is
 * called.
 */
#include "engine/input/wire_puzzle.h"

#include <string>

#include "engine/data/definition.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"
#include "engine/world/world_state.h"
#include "flow_fixture.h"

namespace vorrik {
namespace {

constexpr int kEscape = 27, kLeft = 37;

// Counts at namespace scope because the lambdas in SetUp capture nothing; it outlives each test,
// so SetUp sets it back to 0.
int shutdownRuns = 0;

class WirePuzzleTest : public testing::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        Def.InventoryOpenSound = "start.wav";
        Def.InventoryCloseSound = "leave.wav";
        Sounds({"start.wav", "leave.wav", "pdwpos.wav", "pdwcolour.wav", "shock.wav", "wGreen.wav",
                "wBlue.wav", "wYellow.wav", "wWhite.wav", "nm1.wav", "nm2.wav"});
        // With colour 1 wanted everywhere, the stock a test hands out decides whether a wire is
        // right.
        for (int p = 1; p <= 8; ++p) World.WireSlotColour[p] = 1;
        shutdownRuns = 0;
        Up.FindTriggerByName = [](const std::string& label) {
            return label == "9 Shutdown" ? 42 : 0;
        };
        Up.RunTrigger = [](int32_t row, int32_t, int32_t, int32_t) {
            if (row == 42) ++shutdownRuns;
        };
    }
};

TEST_F(WirePuzzleTest, EightRightWiresSolveThePuzzle) {
    World.WireColourCount[1] = 8;
    World.WireColourCount[2] = 1;
    // Position 8 comes first, then 1 to 7; eight pairs take colour 1 from 8 to 0 and must leave
    // the single wire of colour 2.
    Keys({'8', 'G', '1', 'G', '2', 'G', '3', 'G', '4', 'G', '5', 'G', '6', 'G', '7', 'G'});
    RunWirePuzzle();
    EXPECT_EQ(shutdownRuns, 1);
    EXPECT_EQ(World.WireColourCount[1], 0);
    EXPECT_EQ(World.WireColourCount[2], 1);
    EXPECT_FALSE(Shell.Game.GameOver);
}

TEST_F(WirePuzzleTest, AWrongWireShocksAndIsUsedUp) {
    World.WireSlotColour[1] = 1;
    World.WireColourCount[2] = 1;  // only blue: the colour hot key follows the name
    Keys({'1', 'B'});
    RunWirePuzzle();
    EXPECT_TRUE(HeardInOrder(
        {"start.wav", "pdwpos.wav", "nm1.wav", "pdwcolour.wav", "wblue.wav", "shock.wav"}));
    EXPECT_EQ(World.WireColourCount[2], 0);
    EXPECT_EQ(shutdownRuns, 0);
}

TEST_F(WirePuzzleTest, EscapeLeavesWithoutUsingAWire) {
    World.WireColourCount[1] = 1;
    Keys({'1', kEscape});  // in the colour menu: silent, no wire used
    RunWirePuzzle();
    EXPECT_EQ(World.WireColourCount[1], 1);
    EXPECT_FALSE(WasHeard("leave.wav"));
    // Forgets the first run, so that both leaving sounds must come from the second.
    hp->sound.calls.clear();
    Keys({kLeft});  // in the position menu: the leaving sound twice
    RunWirePuzzle();
    EXPECT_TRUE(HeardInOrder({"leave.wav", "leave.wav"}));
}

TEST_F(WirePuzzleTest, NoWireLeftEndsTheGame) {
    Keys({'2'});
    RunWirePuzzle();
    EXPECT_TRUE(Shell.Game.GameOver);
}

}  // namespace
}  // namespace vorrik
