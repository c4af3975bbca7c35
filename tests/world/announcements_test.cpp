#include "engine/world/announcements.h"

#include "engine/data/world_tables.h"
#include "world/object_fixture.h"

namespace vorrik {
namespace {

using testing::ObjectTest;

// The direction words and room words as short tones, with the player in an open level.
class AnnouncementTest : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        Def.DirectionAheadSound = "ahead.wav";
        Def.DirectionBehindSound = "behind.wav";
        Def.DirectionLeftSound = "left.wav";
        Def.DirectionRightSound = "right.wav";
        Def.DimensionJoinSound = "by.wav";
        Def.ExitsIntroSound = "exits.wav";
        Def.NavigationJoinSound = "and.wav";
        for (const char* name : {"ahead", "left", "right", "by", "exits", "and"})
            Tone(std::string(name) + ".wav");
    }
    // Lays out the level and gives the room bit to the cells drawn 'r'.
    static void LayOutRooms(const std::vector<std::string>& rows) {
        testing::LayOutMap(rows);
        long height = static_cast<long>(rows.size());
        for (long i = 0; i < height; ++i)
            for (long c = 1; c <= static_cast<long>(rows[i].size()); ++c)
                if (rows[i][c - 1] == 'r') Data.LevelMap(c, height - i) |= kRoomBit;
    }
    std::vector<std::string> PositionHeard(float facing) {
        World.DirectionFacing = facing;
        AnnouncePosition(4, 5);
        return Heard();
    }
};

TEST_F(AnnouncementTest, DirectionOfAPointByItsAngleToTheFacing) {
    struct Case {
        float facing, x, y;
        const char* word;
    } cases[] = {
        // A point due north of the player, with the facing turned about it.
        {90, 5.5f, 8.5f, "ahead.wav"},
        {45, 5.5f, 8.5f, "ahead.wav"},   // 45 to the left
        {135, 5.5f, 8.5f, "ahead.wav"},  // 45 to the right
        {44, 5.5f, 8.5f, "left.wav"},
        {136, 5.5f, 8.5f, "right.wav"},
        {225, 5.5f, 8.5f, "behind.wav"},  // 135 to the right
        {315, 5.5f, 8.5f, "behind.wav"},  // 135 to the left
        {270, 5.5f, 8.5f, "behind.wav"},
        {0, 5.5f, 8.5f, "left.wav"},
        {180, 5.5f, 8.5f, "right.wav"},
        // The player's own spot lies at bearing 270.
        {0, 5.5f, 5.5f, "right.wav"},
        {90, 5.5f, 5.5f, "behind.wav"},
    };
    for (const Case& c : cases) {
        World.PlayerX = 5.5f;
        World.PlayerY = 5.5f;
        World.DirectionFacing = c.facing;
        AnnounceDirection(c.x, c.y);
        EXPECT_EQ(Heard(), (std::vector<std::string>{c.word}))
            << "facing " << c.facing << " point " << c.x << "," << c.y;
    }
}

TEST_F(AnnouncementTest, FocusedObjectSaysNameSideAndEdgeDistance) {
    struct Case {
        float x, y, size;
        std::vector<std::string> words;
    } cases[] = {
        // 2.25 cells of 10: 22.5 rounds to the even 22.
        {1.5f, 3.75f, 0, {"chest.wav", "ahead.wav", "nm20.wav", "nm2.wav", "units.wav"}},
        // Touching the player: closer than its own size.
        {2.0f, 1.5f, 0.8f, {"chest.wav", "right.wav", "zero.wav", "units.wav"}},
    };
    for (const Case& c : cases) {
        Fresh();
        Tone("chest.wav");
        World.DirectionFacing = 90;
        int32_t o = Put(1, c.x, c.y, 0, "chest.wav");
        Obj(o).Size = c.size;
        AnnounceFocusedObject(o);
        EXPECT_EQ(Heard(), c.words) << c.x << "," << c.y;
    }
}

TEST_F(AnnouncementTest, RoomSizeInFacingOrderAndNoExitsFromAClosedRoom) {
    LayOutRooms({"#########",  //
                 "#########",  //
                 "##rrrr###",  //
                 "##rrrr###",  //
                 "##rrrr###",  //
                 "#########",  //
                 "#########"});
    // Facing north: the height (3 cells), then the width (4 cells).
    EXPECT_EQ(PositionHeard(90),
              (std::vector<std::string>{"nm30.wav", "by.wav", "nm40.wav", "units.wav"}));
    // Facing east: the width first.
    EXPECT_EQ(PositionHeard(0),
              (std::vector<std::string>{"nm40.wav", "by.wav", "nm30.wav", "units.wav"}));
}

TEST_F(AnnouncementTest, AClosedDoorIsTheOnlyExitBehindAPlayerFacingSouth) {
    LayOutRooms({"#########",  //
                 "#########",  //
                 "##rrrr###",  //
                 "##rrrr###",  //
                 "##rrrr###",  //
                 "#########",  //
                 "#########"});
    // The door stands in the wall cell north of the room.
    Put(ObjectKind::kDoor, 4.5f, 5.5f, 0, "door.wav");
    std::vector<std::string> heard = PositionHeard(270);
    std::vector<std::string> exits(heard.end() - 2, heard.end());
    EXPECT_EQ(exits, (std::vector<std::string>{"exits.wav", "behind.wav"}));
}

TEST_F(AnnouncementTest, ExitsOnAllFourSidesEndWithTheJoinBeforeTheLast) {
    LayOutRooms({"##########",  //
                 "##########",  //
                 "###.######",  //
                 "##rrrr####",  //
                 "#.rrrr####",  //
                 "##rrrr.###",  //
                 "####.#####",  //
                 "##########",  //
                 "##########"});
    World.DirectionFacing = 90;
    AnnouncePosition(4, 5);
    std::vector<std::string> heard = Heard();
    std::vector<std::string> exits(heard.end() - 6, heard.end());
    EXPECT_EQ(exits, (std::vector<std::string>{"exits.wav", "ahead.wav", "behind.wav", "left.wav",
                                               "and.wav", "right.wav"}));
}

TEST_F(AnnouncementTest, ARoomReachingTheMapsEdgeHasNoExitBeyondIt) {
    // Every cell of the map is room and floor: beyond its edges lies no way out.
    LayOutRooms({"rrrrr",  //
                 "rrrrr",  //
                 "rrrrr"});
    for (long c = 1; c <= 5; ++c)
        for (long r = 1; r <= 3; ++r) Data.LevelMap(c, r) &= ~kWallBit;
    World.DirectionFacing = 0;
    AnnouncePosition(3, 2);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"nm50.wav", "by.wav", "nm30.wav", "units.wav"}));
}

}  // namespace
}  // namespace vorrik
