// The builder's text pictures of paths and regions, byte for byte, and region pictures
// read back into the level map.
#include "engine/data/text_maps.h"

#include <string>
#include <vector>

#include "engine/data/data_state.h"
#include "engine/world/map_cells.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class TextMapsTest : public testing::EngineTest {
  protected:
    void Map(long columns, long rows) {
        Data.MapWidth = static_cast<float>(columns);
        Data.MapHeight = static_cast<float>(rows);
        Data.LevelMap.Allocate(columns, rows);
        Data.PathGrid.Allocate(columns, rows);
    }
    // A 4 x 3 map: walls at (1, 3) and (4, 1), region bit 8 at (2, 2), (3, 1) and the
    // wall (4, 1), the restricted bit at (2, 3).
    void RegionFixture() {
        Map(4, 3);
        Data.LevelMap(1, 3) = kWallBit;
        Data.LevelMap(4, 1) = kWallBit | kRoomBit | kVisitedBit;
        Data.LevelMap(2, 2) = kRoomBit;
        Data.LevelMap(3, 1) = kRoomBit | kRestrictedBit;
        Data.LevelMap(2, 3) = kRestrictedBit;
    }
    std::vector<int32_t> Words() const {
        std::vector<int32_t> words;
        for (long r = 0; r <= Data.LevelMap.Rows(); ++r)
            for (long c = 0; c <= Data.LevelMap.Columns(); ++c)
                words.push_back(Data.LevelMap(c, r));
        return words;
    }
    static constexpr const char* kLegend =
        "   Legend: R indicates selected Region, * for wall, and B for both wall and region.\r\n";
};

TEST_F(TextMapsTest, PathPictureIsWrittenByteForByte) {
    Map(3, 2);
    Data.LevelMap(1, 2) = kWallBit;
    SetPathArrow(2, 3, 1, 0);
    SetPathArrow(3, 2, 2, 90);  // another path: not drawn
    WritePathMap(2);
    EXPECT_EQ(ReadAll(Shell.Folders.UserFolder + "PathMap2.txt"), " 2*   \r\n 1  E \r\n");
}

TEST_F(TextMapsTest, PathPictureShowsTheFirstArrowAndWallsOverArrows) {
    Map(4, 1);
    Data.PathGrid(1, 1) = (1 << (4 * 2 + 1)) | (1 << (4 * 2 + 2));  // path 2: north and west
    SetPathArrow(2, 2, 1, 180);
    SetPathArrow(2, 3, 1, 270);
    SetPathArrow(2, 4, 1, 0);
    Data.LevelMap(4, 1) = kWallBit;
    EXPECT_EQ(PathMapText(2), " 1NWS* \r\n");
    EXPECT_EQ(PathMapText(0), " 1   * \r\n");  // the trail layer has no arrows here
    EXPECT_EQ(PathMapText(9), " 1   * \r\n");  // no such layer: walls only
}

TEST_F(TextMapsTest, RowLabelsTakeTwoCharacters) {
    Map(1, 123);
    const std::string text = PathMapText(1);
    EXPECT_EQ(text.substr(0, 6), "23  \r\n");               // row 123
    EXPECT_EQ(text.substr((123 - 10) * 6, 6), "10  \r\n");  // row 10
    EXPECT_EQ(text.substr((123 - 7) * 6, 6), " 7  \r\n");   // row 7
    EXPECT_EQ(text.size(), 123u * 6);
}

TEST_F(TextMapsTest, RegionPictureIsWrittenByteForByteAndReplacesTheLastOne) {
    RegionFixture();
    WriteRegionMap(kRestrictedBit, "Restricted");
    WriteRegionMap(kRoomBit, "ROOM");
    EXPECT_EQ(ReadAll(Shell.Folders.UserFolder + "RegionMap.txt"),
              std::string("Name: ROOM") + kLegend + " 3*    \r\n 2 R   \r\n 1  RB \r\n");
    // The wall property: every wall is "B", and neither "*" nor "R" appears.
    EXPECT_EQ(RegionMapText(kWallBit, "Wall"),
              std::string("Name: Wall") + kLegend + " 3B    \r\n 2     \r\n 1   B \r\n");
}

TEST_F(TextMapsTest, ReadingAPictureBackRebuildsTheBitsAndOnlyAddsWalls) {
    struct Case {
        const char* what;
        int32_t bits;
        std::string rows;            // the picture below its heading line
        std::vector<int32_t> words;  // cells (1..4, 3), (1..4, 2), (1..4, 1) afterwards
    };
    const int32_t R = kRoomBit, W = kWallBit, X = kRestrictedBit, V = kVisitedBit;
    const Case cases[] = {
        {"unedited",
         R,
         " 3*    \r\n 2 R   \r\n 1  RB \r\n",
         {W, X, 0, 0, 0, R, 0, 0, 0, 0, R | X, W | R | V}},
        {"R to blank, * to blank, blank to *",
         R,
         " 3     \r\n 2 *   \r\n 1   B \r\n",
         {W, X, 0, 0, 0, W, 0, 0, 0, 0, X, W | R | V}},
        {"lower case counts, numbers are not read",
         R,
         "xxr   \r\n99 b   \r\n 1     \r\n",
         {W | R, X, 0, 0, 0, W | R, 0, 0, 0, 0, X, W | V}},
        {"the wall property clears walls first",
         W,
         " 3     \r\n 2R    \r\n 1   * \r\n",
         {0, X, 0, 0, W, R, 0, 0, 0, 0, R | X, W | R | V}},
        {"short lines clear the bits in the columns they do not reach",
         R,
         " 3\r\n 2\r\n 1  R\r\n",
         {W, X, 0, 0, 0, 0, 0, 0, 0, 0, R | X, W | V}},
        {"line feeds alone end lines too",
         R,
         " 3R\n 2\n 1\n",
         {W | R, X, 0, 0, 0, 0, 0, 0, 0, 0, X, W | V}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegionFixture();
        ReadRegionMap(c.bits, "Name: anything\r\n" + c.rows);
        std::vector<int32_t> words;
        for (long r = 3; r >= 1; --r)
            for (long col = 1; col <= 4; ++col) words.push_back(Data.LevelMap(col, r));
        EXPECT_EQ(words, c.words);
    }
}

TEST_F(TextMapsTest, AnEditedPictureReadsBackAsDrawnAndAMissingHeadingShiftsRows) {
    RegionFixture();
    const std::vector<int32_t> before = Words();
    ReadRegionMap(kRoomBit, RegionMapText(kRoomBit, "ROOM"));
    EXPECT_EQ(Words(), before);
    ReadRegionMap(kRoomBit, "");
    EXPECT_EQ(Words(), before);

    // Without its heading the first row line is skipped and each later one lands a row
    // higher; the bottom row finds no line and keeps its bits.
    ReadRegionMap(kRoomBit, " 3*    \r\n 2 R   \r\n 1  RB \r\n");
    EXPECT_EQ(Data.LevelMap(2, 3), kRestrictedBit | kRoomBit);
    EXPECT_EQ(Data.LevelMap(2, 2), 0);
    EXPECT_EQ(Data.LevelMap(3, 2), kRoomBit);
    EXPECT_EQ(Data.LevelMap(4, 2), kWallBit | kRoomBit);
    EXPECT_EQ(Data.LevelMap(3, 1), kRoomBit | kRestrictedBit);
}

}  // namespace
}  // namespace vorrik
