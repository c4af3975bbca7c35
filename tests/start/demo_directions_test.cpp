// The demo played by the README's directions alone, as a player who cannot see the map
// follows them: from the start into every region, each heard by its name, out of the
// alcove and out of the vault in one try (no wall met on the way out), and on to the
// daylight.
#include <string>

#include "engine/data/data_state.h"
#include "engine/data/level_map.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell_state.h"
#include "engine/start/game_loop.h"
#include "engine/world/world_state.h"
#include "start/demo_fixture.h"

namespace vorrik {
namespace {

class DemoDirectionsTest : public testing::DemoPlayTest {
  protected:
    // Walks on (the player presses `key` first, if any) until the walk ends by itself or
    // `seconds` have passed.
    void WalkOn(int key, double seconds, int shift = 0) {
        if (key) hp->window.PressAt(hp->clock.now + 0.1, key, shift);
        const double end = hp->clock.now + seconds;
        mark = hp->sound.calls.size();
        RunUntil([&] { return hp->clock.now > end; }, seconds + 1);
    }
    // Keys one after another, `gap` seconds apart, then the walk they start.
    void Keys(std::initializer_list<int> keys, double seconds, int shift = 0, double gap = 0.6) {
        double at = hp->clock.now + 0.1;
        for (int key : keys) {
            hp->window.PressAt(at, key, shift);
            at += gap;
        }
        WalkOn(0, seconds);
    }
    // The player walks on until they hear `name`, as a player listening for it does.
    bool WalkUntilHeard(const std::string& name, double seconds) {
        mark = hp->sound.calls.size();
        return RunUntil([&] { return Played(name) > 0; }, seconds);
    }
};

TEST_F(DemoDirectionsTest, TheReadmeDirectionsLeadToEveryRegionAndOutOfTheAlcoveAndTheVault) {
    Start();
    ASSERT_FLOAT_EQ(World.DirectionFacing, 0) << "the start faces east along the tunnel";

    // "Walk east along the tunnel and press Right: you turn south into the alcove at its
    // opening, which the cue "Opening on the right" marks."
    hp->window.PressAt(hp->clock.now + 0.1, kUp);
    hp->window.PressAt(hp->clock.now + 0.7, kRight);
    ASSERT_TRUE(WalkUntilHeard("alcove.wav", 10)) << "the alcove says its name";
    EXPECT_GE(Played("nvpr.wav"), 1) << "the opening's cue";
    WalkOn(0, 4);
    EXPECT_EQ(World.WeaponCarried[2], -1) << "the crossbow, picked up in the alcove";

    // Away to the alcove's west end, as a player looking round it does.
    ASSERT_FLOAT_EQ(World.DirectionFacing, 270);
    Keys({kRight, kUp}, 4);
    ASSERT_LT(World.PlayerX, 4.0f);
    // "To leave the alcove ... from anywhere else in it, walk toward its middle and press
    // the arrow toward the north at once: you turn north at the opening and walk out."
    Keys({kDown}, 1.5, kCtrl);
    ASSERT_FLOAT_EQ(World.DirectionFacing, 0);
    Keys({kUp, kLeft}, 6, 0, 0.2);
    EXPECT_EQ(Played("wallbump.wav"), 0) << "out of the alcove in one try";
    EXPECT_GE(Played("tunnel.wav"), 1) << "back in the tunnel, by its name";
    EXPECT_FLOAT_EQ(World.DirectionFacing, 90);
    EXPECT_FLOAT_EQ(World.PlayerY, 3.5f);

    // "At the tunnel's east end turn left (north) and walk: you take the key, the door
    // opens for it, and you come into the great hall."
    Keys({kRight, kUp}, 5);
    EXPECT_FLOAT_EQ(World.PlayerX, 8.5f) << "the tunnel's east end";
    Keys({kLeft, kUp}, 9);
    EXPECT_GE(Played("dooropen.wav"), 1);
    EXPECT_GE(Played("hall.wav"), 1) << "the great hall says its name";

    // "The hall opens east into the rat den, and the stairway down runs along the den's
    // far wall: turn right and walk east."
    hp->window.PressAt(hp->clock.now + 0.1, kRight);
    hp->window.PressAt(hp->clock.now + 0.7, kUp);
    ASSERT_TRUE(WalkUntilHeard("den.wav", 10)) << "the rat den says its name";
    ASSERT_TRUE(WalkUntilHeard("fanfare.wav", 10)) << "down the stairway";
    EXPECT_EQ(Shell.Game.CurrentLevel, 2);
    mark = 0;
    EXPECT_GE(Played("stairs.wav"), 1) << "the stairway said its name";

    // Level 2. "Throw stones (F) at the guardian until it crumbles."
    Press({}, 6);
    for (int i = 0; i < 7 && Data.MonsterTable[1].HitPoints > 0; ++i) Hold('F', 1.6);
    Press({}, 3);
    ASSERT_LE(Data.MonsterTable[1].HitPoints, 0) << "the guardian still stands";

    // "Turn about, walk south to the cistern's wall, turn left (east) and walk along the
    // gallery past the cracked wall to the charge at its end."
    Keys({kDown}, 1, kCtrl);
    Keys({kUp}, 4);
    Keys({kLeft, kUp}, 1);
    ASSERT_TRUE(WalkUntilHeard("gallery.wav", 6)) << "the gallery says its name";
    WalkOn(0, 6);
    EXPECT_GE(Played("cracked.wav"), 1);
    ASSERT_GT(ObjectNamed("Charge"), 0);
    ASSERT_TRUE(Carried(ObjectNamed("Charge")));

    // "Walk back west; when the wall speaks, stop (Space), open the inventory (I), choose
    // the charge with Down and set it with U. Turn about and walk back east before it goes
    // off."
    Keys({kDown}, 1, kCtrl);
    hp->window.PressAt(hp->clock.now + 0.1, kUp);
    ASSERT_TRUE(WalkUntilHeard("cracked.wav", 6));
    Keys({kSpace, 'I'}, 1.5);
    for (int i = 0; i < 4 && Object(Input.InventoryItem).Name != "Charge"; ++i) Keys({kDown}, 1);
    ASSERT_EQ(Object(Input.InventoryItem).Name, "Charge");
    Keys({'U'}, 1);
    Keys({kDown}, 1, kCtrl);
    Keys({kUp}, 11);
    ASSERT_FALSE(Data.LevelMap(12, 3) & kWallBit) << "the wall fell";
    ASSERT_GT(World.HitPoints, 0);

    // "Walk back west and press Right: you turn north through the broken wall into the
    // vault and walk onto the gems."
    Keys({kDown}, 1, kCtrl);
    hp->window.PressAt(hp->clock.now + 0.1, kUp);
    hp->window.PressAt(hp->clock.now + 0.7, kRight);
    ASSERT_TRUE(WalkUntilHeard("vault.wav", 8)) << "the vault says its name";
    const std::size_t intoTheVault = mark;
    WalkOn(0, 12);
    mark = intoTheVault;
    ASSERT_TRUE(Carried(ObjectNamed("Gems")))
        << "at " << World.PlayerX << ", " << World.PlayerY << " facing " << World.DirectionFacing;
    EXPECT_GE(Played("victory.wav"), 1);

    // "To leave the vault, turn about and walk back south through the broken wall; at the
    // gallery's wall turn right (west) and walk back into the cistern."
    Keys({kDown}, 1, kCtrl);
    Keys({kUp}, 6);
    EXPECT_EQ(Played("wallbump.wav"), 0) << "out of the vault in one try";
    EXPECT_GE(Played("gallery.wav"), 1);
    EXPECT_FLOAT_EQ(World.PlayerY, 1.0f) << "at the gallery's south wall";
    hp->window.PressAt(hp->clock.now + 0.1, kRight);
    hp->window.PressAt(hp->clock.now + 0.7, kUp);
    ASSERT_TRUE(WalkUntilHeard("cistern.wav", 8)) << "the cistern says its name";
    WalkOn(0, 5);

    // "The long passage to the daylight starts at the cistern's north-west corner: walk to
    // the cistern's west wall, turn right (north) and walk into the passage; at its end
    // turn right (east) and walk, and at its far end turn right again (south) and walk,
    // into the daylight."
    Keys({kRight, kUp}, 1);
    ASSERT_TRUE(WalkUntilHeard("passage.wav", 12)) << "the long passage says its name";
    WalkOn(0, 6);
    ASSERT_FLOAT_EQ(World.PlayerY, 12.5f) << "at the passage's north end";
    Keys({kRight, kUp}, 12);
    ASSERT_FLOAT_EQ(World.PlayerX, 18.5f) << "at the passage's far end";
    // The end: the initials, then out of the list that is read out.
    const double now = hp->clock.now;
    hp->window.PressAt(now + 0.1, kRight);
    hp->window.PressAt(now + 0.7, kUp);
    for (int i = 0; i < 3; ++i) hp->window.PressAt(now + 40 + i, 'Z');
    hp->window.PressAt(now + 60, kEscape);
    mark = hp->sound.calls.size();
    LoopExit exit = LoopExit::Stay;
    while (exit == LoopExit::Stay && hp->clock.now < now + 80) exit = GameLoopTurn();
    EXPECT_EQ(exit, LoopExit::TitleMenu);
    EXPECT_GE(Played("daylight.wav"), 1) << "the daylight says its name";
    EXPECT_GE(Played("escaped.wav"), 1);
}

}  // namespace
}  // namespace vorrik
