#include "engine/world/map_file.h"

#include <utility>

#include "engine/platform/files.h"
#include "engine/world/map_cells.h"
#include "world/object_fixture.h"

namespace vorrik {
namespace {

using testing::ObjectTest;

// A level of 6 x 11 cells with a wall stub above its bottom corridor.
class MapFileTest : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        testing::LayOutMap({"######",  //
                            "#....#",  //
                            "#....#",  //
                            "#....#",  //
                            "#....#",  //
                            "#....#",  //
                            "#....#",  //
                            "#....#",  //
                            "#.##.#",  //
                            "#....#",  //
                            "######"});
        Def.CheatListWrittenSound = "written.wav";
        Tone("written.wav");
        Shell.Game.CurrentLevel = 3;
    }
    std::string MapFile() { return ReadAll(Shell.Folders.UserFolder + "Map3.dat"); }
};

TEST_F(MapFileTest, PictureOfTheTrailItsWallsAndThePlayer) {
    // Walked east along the bottom corridor, now standing in its fourth cell.
    for (int32_t column = 2; column <= 4; ++column) SetPathArrow(0, column, 2, 0);
    World.PlayerX = 4.5f;
    World.PlayerY = 1.5f;
    WriteMapFile();
    EXPECT_EQ(MapFile(),
              "11       \r\n"
              "10       \r\n"
              "9        \r\n"
              "8        \r\n"
              "7        \r\n"
              "6        \r\n"
              "5        \r\n"
              "4        \r\n"
              "3  g gg  \r\n"
              "2  gaaaX \r\n"
              "1  ggggg \r\n");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"written.wav"}));
}

TEST_F(MapFileTest, AWalkedCellThatGotAWallIsDrawnAsAWallWithTheWallsItTouches) {
    // A trail of two cells in the open middle whose east cell was walled since, with a
    // wall beyond it; and a lone walked cell by the east wall that was walled too.
    SetPathArrow(0, 2, 6, 0);
    SetPathArrow(0, 3, 6, 0);
    SetPathArrow(0, 5, 9, 0);
    for (auto [column, row] : {std::pair{3L, 6L}, {4L, 6L}, {5L, 9L}})
        Data.LevelMap(column, row) |= kWallBit;
    World.PlayerX = 1.5f;
    World.PlayerY = 1.5f;
    WriteMapFile();
    EXPECT_EQ(MapFile(),
              "11       \r\n"
              "10      g\r\n"
              "9      gg\r\n"
              "8       g\r\n"
              "7  g     \r\n"
              "6  gagg  \r\n"
              "5  g     \r\n"
              "4        \r\n"
              "3        \r\n"
              "2   X    \r\n"
              "1        \r\n");
}

TEST_F(MapFileTest, BeforeTheFirstStepOnlyThePlayerIsDrawnAndAnEarlierFileIsReplaced) {
    WriteAll(Shell.Folders.UserFolder + "Map3.dat", std::string(500, 'z'));
    World.PlayerX = 2.5f;
    World.PlayerY = 8.5f;
    WriteMapFile();
    std::string expected;
    for (int row = 11; row >= 1; --row) {
        std::string number = std::to_string(row);
        number.resize(3, ' ');
        expected += number + (row == 9 ? "  X   " : "      ") + "\r\n";
    }
    EXPECT_EQ(MapFile(), expected);
}

TEST_F(MapFileTest, AFailedWriteIsSaidAndNotConfirmed) {
    // A folder of the file's name stands in the way.
    ASSERT_TRUE(MakeFolders(Shell.Folders.UserFolder + "Map3.dat/"));
    WriteMapFile();
    EXPECT_NE(ReadAll(Shell.Folders.UserFolder + "error.log").find("Map3.dat"), std::string::npos);
    EXPECT_FALSE(testing::InOrder(Heard(), {"written.wav"}));
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text,
              "Map not saved. " + Shell.Folders.UserFolder + "Map3.dat: Is a directory.");
}

}  // namespace
}  // namespace vorrik
