// The builder's region commands in headless sessions: the designer's Alt keys go through
// the key handler, the region chooser is answered with list keys, and the prompts and
// boxes as a designer would answer them.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/speech.h"
#include "engine/data/data_state.h"
#include "engine/data/text_maps.h"
#include "engine/input/input_state.h"
#include "engine/input/key_dispatch.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

using platform::kIdNo;
using platform::kIdOk;
using platform::kIdYes;

// The values are bits of one shift argument, so combinations are plain sums: kAlt + kCtrl is 6.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;
constexpr int kEnter = 13, kEscape = 27, kDown = 40, kDelete = 46, kF12 = 123;
// Rows of the Alt+R and Alt+A chooser in this level.
enum Row { kRestricted, kCave, kHall, kExclusion, kWallRow, kClearAll };
// Single bits, distinct from those for walls, the restricted area, the exclusion area and visited
// cells, so one cell word can hold several of them at once and each can be tested alone.
constexpr int32_t kCaveBit = 32, kHallBit = 64;

// A level of `columns` x `rows` cells walled round, in the builder, with the regions
// Cave and Hall in use and the player in cell (3, 3).
class BuilderRegionTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Settings.DeveloperMode = true;
        Shell.Game.GamePlayOn = true;
        Input.LevelBuildingMode = true;
        TTSSetup(1, false);
        // Entries with this name are left out of the choosers. Naming them all first means that
        // only the two entries filled in below appear, which is what keeps the Row values true;
        // with Hall unused, each row after Cave would move up by one.
        for (int32_t n = 1; n <= kRegionCount; ++n) Data.RegionTable[n].RegionName = "Not Used";
        Data.RegionTable[2] = {.RegionBit = kCaveBit, .RegionName = "Cave"};
        Data.RegionTable[3] = {.RegionBit = kHallBit, .RegionName = "Hall"};
        Level(14, 14);
        MoveTo(3, 3);
    }
    void TearDown() override {
        // An error log fails a test whose own expectations all pass. It is looked for before the
        // base class takes its turn at tearing down.
        EXPECT_FALSE(FileExists(Shell.Folders.UserFolder + "error.log"));
        EngineTest::TearDown();
    }
    // Replaces both grids, so whatever earlier cases marked is gone; the player is not moved.
    // Cells count from 1, while row 0 and column 0 exist in the grid and stay empty. With `ring`
    // false no wall is set at all.
    void Level(long columns, long rows, bool ring = true) {
        Data.MapWidth = static_cast<float>(columns);
        Data.MapHeight = static_cast<float>(rows);
        Data.LevelMap.Allocate(columns, rows);
        Data.PathGrid.Allocate(columns, rows);
        for (long c = 1; c <= columns; ++c)
            for (long r = 1; r <= rows; ++r)
                if (ring && (c == 1 || r == 1 || c == columns || r == rows))
                    Data.LevelMap(c, r) = kWallBit;
    }
    void MoveTo(long column, long row) {
        // Cell n spans n - 1 to n on each axis, so subtracting a half puts the player in its
        // centre: cell (3, 3) is the point (2.5, 2.5).
        World.PlayerX = static_cast<float>(column) - 0.5f;
        World.PlayerY = static_cast<float>(row) - 0.5f;
    }
    // Presses the keys and scripts the list answers that come before them.
    void Key(int code, int shift = kAlt) {
        // The handler gets the member itself and may change it. Afterwards 0 means that it ran
        // through to its common end, and the unchanged code that it left early; the tests read
        // this to tell the two ways out apart.
        lastCode = code;
        int s = shift;
        Form_KeyDown(lastCode, s);
    }
    // The list keys of the next chooser: the row, then Enter, Delete or Escape.
    void Pick(int row, int how = kEnter) {
        // The list opens on its first row, so row n takes n presses of Down and row 0 takes none.
        // Call this before Key, which does not return until the chooser has been answered.
        for (int i = 0; i < row; ++i) PressNext(kDown);
        PressNext(how);
    }
    void PressNext(int code) {
        // Each press lies 0.05 after the later of the last scheduled press and the present clock.
        // From 0, Pick(2) gives 0.05, 0.10 and 0.15. Without the clock, keys scheduled after a
        // long command would lie in the past; without keyTime, the keys of one Pick would all fall
        // on the same moment.
        keyTime = std::max(keyTime, hp->clock.now) + 0.05;
        hp->window.PressAt(keyTime, code);
    }
    // Answers are used up in the order given, one for each input prompt.
    void Answer(const std::string& text) { hp->window.AnswerNextInput(text); }
    void Button(int id) { hp->window.AnswerNextBox(id); }
    std::vector<std::string> Spoken() const {
        std::vector<std::string> texts;
        for (const auto& s : hp->speech.spoken) texts.push_back(s.text);
        return texts;
    }
    // Gives "" when no box has been shown, so a case can expect "no box" with an empty text,
    // provided it clears the boxes first.
    std::string LastBox() const {
        return hp->window.boxes.empty() ? "" : hp->window.boxes.back().text;
    }
    // Takes in row 0 and column 0, so a stray write outside the playable cells shows up in a
    // comparison. The word of cell (c, r) is at index r * (columns + 1) + c.
    std::vector<int32_t> Words() const {
        std::vector<int32_t> words;
        for (long r = 0; r <= Data.LevelMap.Rows(); ++r)
            for (long c = 0; c <= Data.LevelMap.Columns(); ++c)
                words.push_back(Data.LevelMap(c, r));
        return words;
    }
    // The cells holding the bits, as "column,row" texts in column order.
    std::vector<std::string> CellsWith(int32_t bits) const {
        // One matching bit is enough; with several bits in the argument a cell need not hold them
        // all.
        std::vector<std::string> cells;
        for (long c = 0; c <= Data.LevelMap.Columns(); ++c)
            for (long r = 0; r <= Data.LevelMap.Rows(); ++r)
                if (Data.LevelMap(c, r) & bits)
                    cells.push_back(std::to_string(c) + "," + std::to_string(r));
        return cells;
    }
    static std::vector<std::string> Plus43(std::vector<std::string> cells) {
        // Goes to the front without sorting, so it fits only lists whose cells all come after (4,
        // 3) in column order, such as a block starting at column 10.
        cells.insert(cells.begin(), "4,3");
        return cells;
    }
    // Both ends are included and the order is that of CellsWith, so the two lists compare
    // directly: Block(3, 5, 2, 4) is nine cells, from "3,2" to "5,4".
    static std::vector<std::string> Block(long c1, long c2, long r1, long r2) {
        std::vector<std::string> cells;
        for (long c = c1; c <= c2; ++c)
            for (long r = r1; r <= r2; ++r)
                cells.push_back(std::to_string(c) + "," + std::to_string(r));
        return cells;
    }
    int lastCode = 0;
    double keyTime = 0;
};

TEST_F(BuilderRegionTest, TheChooserOffersTheRowsInUseAndEscapeChangesNothing) {
    Data.RegionTable[4].RegionName = "NOT USED extension";  // longer than the words: offered
    // Lower case here against "Not Used" elsewhere: the name is matched without regard to case, so
    // Hall drops out of the list.
    Data.RegionTable[3].RegionName = "not used";
    const std::vector<int32_t> before = Words();
    Pick(0, kEscape);
    Key('R');
    ASSERT_FALSE(hp->window.listDrawings.empty());
    EXPECT_EQ(hp->window.listDrawings.back().rows,
              (std::vector<std::string>{"Restricted Area", "Cave", "NOT USED extension",
                                        "Exclusion Area ", "Wall", "Clear All except walls"}));
    EXPECT_EQ(Words(), before);
    EXPECT_EQ(lastCode, 'R');  // Escape ended the key handler
    // The chooser comes before any question about corners, so Escape leaves without an input
    // prompt.
    EXPECT_TRUE(hp->window.inputBoxes.empty());
    // The prompt, the list's first row as it takes the focus, and nothing after Escape.
    EXPECT_EQ(Spoken(), (std::vector<std::string>{
                            "Select the Region type to set.  Use the delete key to remove a region",
                            "Restricted Area"}));
}

TEST_F(BuilderRegionTest, TypedRectanglesSetTheirCellsOrAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::string> answers;
        int row, how;
        std::vector<std::string> cells;  // cells with the Cave bit afterwards
        std::string box;                 // the last box, "" for none
    };
    // This text is for numbers that were read but lie off the map; the next one is for answers
    // that cannot be read as a corner.
    const std::string bad = "Bad coordinates entered, or range past edge of map.";
    const std::string inputError = "Error in specified input data.";
    // A comma in the first answer makes it a corner; without one it is a count of cells east, and
    // the second answer a count south. Counts add to the player's own cell, and south lowers the
    // row: from (10, 10), "2" and "3" give columns 10 to 12 and rows 7 to 10, 12 cells. "5"
    // reaches column 15 of 14 and is refused. The number in the box is the size of the rectangle,
    // not of the change: (4, 3) has the Cave already and is still one of the 9.
    const Case cases[] = {
        {"two corners",
         {"3,4", "5,2"},
         kCave,
         kEnter,
         Block(3, 5, 2, 4),
         " 9 cells have had their status changed or set."},
        {"corners the other way round",
         {"5,2", "3,4"},
         kCave,
         kEnter,
         Block(3, 5, 2, 4),
         " 9 cells have had their status changed or set."},
        {"counts east and south of the player",
         {"2", "3"},
         kCave,
         kEnter,
         Plus43(Block(10, 12, 7, 10)),
         " 12 cells have had their status changed or set."},
        {"counts of nothing: the player's cell",
         {"0", "0"},
         kCave,
         kEnter,
         {"4,3", "10,10"},
         " 1 cells have had their status changed or set."},
        {"a corner off the map", {"0,4", "3,4"}, kCave, kEnter, {"4,3"}, bad},
        {"a count past the edge", {"5", "1"}, kCave, kEnter, {"4,3"}, bad},
        {"a second corner without a comma", {"3,4", "5"}, kCave, kEnter, {"4,3"}, inputError},
        {"a cancelled second corner", {"3,4"}, kCave, kEnter, {"4,3"}, inputError},
        {"a number past 32 bits", {"3,99999999999"}, kCave, kEnter, {"4,3"}, inputError},
        {"no first answer", {""}, kCave, kEnter, {"4,3"}, ""},
        {"no count to the south", {"2", ""}, kCave, kEnter, {"4,3"}, ""},
        {"Delete removes the type",
         {"3,4", "5,2"},
         kCave,
         kDelete,
         {},
         " 9 cells have had their status changed or set."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh map for each case, as the expected cells assume that nothing is left from the
        // case before.
        Level(14, 14);
        // Far enough from the seeded cell (4, 3) that the counted rectangles do not cover it, so
        // it must survive them.
        MoveTo(10, 10);
        Data.LevelMap(4, 3) |= kCaveBit;  // a cell of the corner rectangles
        hp->window.boxes.clear();
        for (const std::string& a : c.answers) Answer(a);
        Pick(c.row, c.how);
        Key('R');
        EXPECT_EQ(CellsWith(kCaveBit), c.cells);
        EXPECT_EQ(LastBox(), c.box);
        if (!c.box.empty()) {
            // The success texts start with the blank before their number, the refusals with a
            // letter, so the first character tells which title to expect.
            EXPECT_EQ(hp->window.boxes.back().title, c.box[0] == ' ' ? "Done " : "Error! ");
        }
        EXPECT_EQ(lastCode, 'R');
        // An answer left over would be taken by the next case's prompt, so this also keeps the
        // cases independent.
        EXPECT_TRUE(hp->window.inputAnswers.empty());
    }
}

TEST_F(BuilderRegionTest, AMarkerRectangleRepeatsOnYesAndEndsTheMarkerOnNo) {
    // Alt+Space puts the marker in the player's cell, (3, 3), and turns the player to face 90.
    Key(' ');
    EXPECT_TRUE(Input.RegionMarkerSet);
    EXPECT_TRUE(Input.CellMoveMode);
    EXPECT_FLOAT_EQ(World.DirectionFacing, 90);
    EXPECT_EQ(Spoken(),
              (std::vector<std::string>{"Starting region marker set.", "Cell Move mode."}));
    // Marker and player are opposite corners: columns 3 to 5 by rows 3 to 6, the 12 cells of the
    // first box.
    MoveTo(5, 6);
    // One cell starts with other bits, to show that the last step takes away Hall and the visited
    // bit but leaves the wall.
    Data.LevelMap(4, 4) = kWallBit | kHallBit | kVisitedBit;

    // The whole conversation is scripted before the single Alt+R below. Each round is a chooser, a
    // "Done " box and a question; Yes opens the chooser again for the same rectangle, and No ends
    // the loop and the marker.
    Pick(kRestricted);  // set the restricted bit
    Button(kIdOk);      // the "Done " box
    Button(kIdYes);
    Pick(kHall, kDelete);  // take Hall away
    Button(kIdOk);         // the "Done " box
    Button(kIdYes);
    Pick(kWallRow);  // walls everywhere
    Button(kIdOk);   // the "Done " box
    Button(kIdYes);
    Pick(kClearAll, kDelete);  // and everything but the walls away again
    Button(kIdOk);
    Button(kIdNo);
    Key('R');
    // Spoken returns a new vector on each call, so a copy is kept; begin and end must come from
    // the same one.
    const std::vector<std::string> said = Spoken();
    EXPECT_EQ(std::count(said.begin(), said.end(),
                         "Select the Region type to set.  Use the delete key to remove a region"),
              4);
    for (long c = 3; c <= 5; ++c)
        for (long r = 3; r <= 6; ++r) EXPECT_EQ(Data.LevelMap(c, r), kWallBit) << c << "," << r;
    // The next column east of the player is untouched, so the rectangle stops at the player's
    // cell.
    EXPECT_EQ(Data.LevelMap(6, 6), 0);
    EXPECT_EQ(hp->window.boxes[0].text, " 12 cells have had their status changed or set.");
    EXPECT_EQ(hp->window.boxes[1].title, "Region Set");
    EXPECT_FALSE(Input.RegionMarkerSet);
    EXPECT_FALSE(Input.CellMoveMode);

    // Once the marker has switched move-by-cell mode on, every No switches it off, even
    // when the designer had it on already.
    Key(kF12);
    // The player has not moved since, so marker and player are both in (5, 6) and the rectangle is
    // that one cell. It still has its wall from the first rounds.
    Key(' ');
    Pick(kCave);
    Button(kIdOk);
    Button(kIdNo);
    Key('R');
    EXPECT_FALSE(Input.CellMoveMode);
    EXPECT_EQ(Data.LevelMap(5, 6), kWallBit | kCaveBit);  // marker and player share the cell
}

TEST_F(BuilderRegionTest, AMarkerOffTheMapIsRefused) {
    Key(' ');
    // The marker itself is in (3, 3), on the map. It is the player, in column 40 of 14, who makes
    // the rectangle reach past the edge. Nothing is set, not even in the part that lies on the
    // map.
    MoveTo(40, 3);
    const std::vector<int32_t> before = Words();
    Pick(kCave);
    Key('R');
    EXPECT_EQ(LastBox(), "Bad coordinates entered, or range past edge of map.");
    EXPECT_EQ(Words(), before);
}

// A room of columns 2..5 and rows 2..8 closed by a wall column 6, with a wall at (3, 5)
// that cuts column 3 short.
TEST_F(BuilderRegionTest, AnEnclosedAreaIsFilledColumnByColumn) {
    struct Case {
        const char* what;
        int row, how;
        int32_t bits;
        std::vector<std::string> cells;
    };
    std::vector<std::string> area = Block(2, 2, 2, 8);
    // Each column is filled upwards from the bottom until a wall. Rows 6 to 8 of column 3 are open
    // and can be reached from column 4, but lie above the wall at (3, 5) and stay out.
    for (const std::string& c : Block(3, 3, 2, 4)) area.push_back(c);
    for (const std::string& c : Block(4, 5, 2, 8)) area.push_back(c);
    const Case cases[] = {
        {"a region", kCave, kEnter, kCaveBit, area},
        {"the restricted area", kRestricted, kEnter, kRestrictedBit, area},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level(10, 9);
        for (long r = 1; r <= 9; ++r) Data.LevelMap(6, r) = kWallBit;
        Data.LevelMap(3, 5) = kWallBit;
        MoveTo(4, 4);
        Pick(c.row, c.how);
        Key('A');
        EXPECT_EQ(CellsWith(c.bits), c.cells);
        EXPECT_EQ(LastBox(), "Done.");
        EXPECT_EQ(lastCode, 0);  // the common end
    }

    // Walls for every cell of the area: the walls around it stay, nothing beyond is touched.
    const std::vector<int32_t> before = Words();
    Pick(kWallRow);
    Key('A');
    std::vector<int32_t> expected = before;
    for (long col = 0; col <= 10; ++col)
        for (long r = 0; r <= 9; ++r) {
            // The row stride is 11 because Words includes column 0: cell (4, 2) is at 2 * 11 + 4 =
            // 26.
            int32_t& word = expected[static_cast<std::size_t>(r * 11 + col)];
            if (word & kRestrictedBit) word |= kWallBit;
        }
    EXPECT_EQ(Words(), expected);

    // From a wall cell with walls west and south of it: no area, and still "Done.".
    MoveTo(7, 2);
    Data.LevelMap(7, 2) = kWallBit;
    // The "Done." of the previous command would otherwise satisfy the check at the end.
    hp->window.boxes.clear();
    const std::vector<int32_t> walled = Words();
    Pick(kCave);
    Key('A');
    EXPECT_EQ(Words(), walled);
    EXPECT_EQ(LastBox(), "Done.");
}

TEST_F(BuilderRegionTest, AnEnclosedAreaStaysInsideAMapWithoutARing) {
    // With no walls round the map, only its edges can stop the search west and south from the
    // player and the filling east and north.
    Level(5, 4, false);
    Data.LevelMap(4, 2) = kWallBit;
    MoveTo(3, 3);
    Pick(kHall);
    Key('A');
    // From column 1, row 1: columns 1 to 3 and 5 whole, column 4 up to its wall.
    std::vector<std::string> cells = Block(1, 3, 1, 4);
    cells.push_back("4,1");
    // The wall in column 4 ends that column alone; filling goes on with column 5, since its bottom
    // cell is open.
    for (const std::string& c : Block(5, 5, 1, 4)) cells.push_back(c);
    EXPECT_EQ(CellsWith(kHallBit), cells);
}

TEST_F(BuilderRegionTest, TheSpaceKeyTogglesTheChosenTypeInThePlayersCell) {
    // Space without Alt toggles a type instead of setting a marker, and needs a type chosen
    // beforehand.
    Key(' ', 0);
    EXPECT_EQ(Spoken().back(), "No Region type has been set. Use Alt-Control-R first.");
    EXPECT_EQ(Data.LevelMap(3, 3), 0);

    // Ctrl+Alt+R: its restricted row answers 53; Delete is refused and keeps the type.
    Pick(0);
    Key('R', kAlt + kCtrl);
    EXPECT_EQ(Input.SpacebarRegionType, kRestrictedBit);
    EXPECT_EQ(Spoken().back(), "Region type selected.");
    EXPECT_EQ(lastCode, 'R');
    Pick(4, kDelete);  // "Wall"
    Key('R', kAlt + kCtrl);
    EXPECT_EQ(LastBox(), "Bad menu selection: -99");
    EXPECT_EQ(Input.SpacebarRegionType, kRestrictedBit);
    // The chooser speaks its rows as it is used, so finding this text last shows that it is spoken
    // after a refused Delete too.
    EXPECT_EQ(Spoken().back(), "Region type selected.");

    Key(' ', 0);
    EXPECT_EQ(Data.LevelMap(3, 3), kRestrictedBit);
    EXPECT_EQ(Spoken().back(), "Region set.");
    // With Shift or Ctrl held, Space does not toggle: the bit set by the plain press is still
    // there, and the next plain press takes it away.
    Key(' ', kShift);
    Key(' ', kCtrl);
    EXPECT_EQ(Data.LevelMap(3, 3), kRestrictedBit);
    Key(' ', 0);
    EXPECT_EQ(Data.LevelMap(3, 3), 0);
    EXPECT_EQ(Spoken().back(), "region removed.");

    struct Case {
        const char* what;
        int row;
        int32_t type, before, after;
        const char* said;
    };
    // The cell's other bits survive a toggle: Hall with Cave chosen becomes Hall and Cave, and a
    // wall with the Cave loses only the wall. The last row is no toggle; its type is -1, and it
    // clears every bit but the wall, the visited bit included.
    const Case cases[] = {
        {"a region", 1, kCaveBit, kHallBit, kHallBit | kCaveBit, "Region set."},
        {"a wall into an open cell", 4, kWallBit, 0, kWallBit, "Region set."},
        {"a wall out of a wall cell", 4, kWallBit, kWallBit | kCaveBit, kCaveBit,
         "region removed."},
        {"the exclusion area", 3, kClosedToMonstersBit, 0, kClosedToMonstersBit, "Region set."},
        {"everything but walls", 5, -1, kWallBit | kCaveBit | kVisitedBit, kWallBit,
         "all regions cleared."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pick(c.row);
        Key('R', kAlt + kCtrl);
        EXPECT_EQ(Input.SpacebarRegionType, c.type);
        // Written after the choice and before the press, so `before` is exactly what the Space key
        // finds.
        Data.LevelMap(3, 3) = c.before;
        Key(' ', 0);
        EXPECT_EQ(Data.LevelMap(3, 3), c.after);
        EXPECT_EQ(Spoken().back(), c.said);
    }
}

TEST_F(BuilderRegionTest, TheSpokenTypesAreChosenWithCtrlOrShiftF12) {
    struct Case {
        int shift, row, how;
        int32_t types;
    };
    // This chooser has two rows of its own on top, so the Row values do not fit: Cave is 3 here
    // and Wall is 6. The result is 0 for no type, -1 for all and otherwise the bit of the row. The
    // order of the cases matters, as the last two expect the wall bit that the fifth one set.
    const Case cases[] = {
        {kAlt + kCtrl, 3, kEnter, kCaveBit},
        {kAlt + kShift, 1, kEnter, -1},
        {kAlt + kCtrl + kShift, 2, kEnter, kRestrictedBit},
        {kAlt + kCtrl, 0, kEnter, 0},
        {kAlt + kCtrl, 6, kEnter, kWallBit},
        {kAlt + kShift, 0, kEscape, kWallBit},  // unchanged
        {kAlt + kShift, 1, kDelete, kWallBit},  // refused
    };
    for (const Case& c : cases) {
        Pick(c.row, c.how);
        // The list keys are only scheduled so far, so clearing here leaves just what this key
        // press speaks.
        hp->speech.spoken.clear();
        Key(kF12, c.shift);
        EXPECT_EQ(Input.SpokenRegionTypes, c.types) << c.row;
        // Alt+F12 alone switches the move-by-cell mode; with Ctrl or Shift added it must leave it
        // alone.
        EXPECT_FALSE(Input.CellMoveMode);
        EXPECT_EQ(lastCode, kF12);
        // After Escape the last text is the first row, spoken as the list took the focus; nothing
        // is confirmed.
        EXPECT_EQ(Spoken().back(),
                  c.how == kEscape ? "Dont speak any region types" : "Region type selected.");
    }
    EXPECT_EQ(
        hp->window.listDrawings.back().rows,
        (std::vector<std::string>{"Dont speak any region types", "Speak all region types",
                                  "Restricted Area", "Cave", "Hall", "Exclusion Area ", "Wall"}));
    EXPECT_EQ(LastBox(), "Bad menu selection: -52");
}

TEST_F(BuilderRegionTest, ARegionMapIsDrawnEditedAndImported) {
    Level(5, 4);
    Data.LevelMap(2, 2) = kCaveBit;
    Data.LevelMap(3, 3) = kCaveBit | kHallBit;
    // The cell is in the east wall, so it now has both bits and is drawn as B.
    Data.LevelMap(5, 2) |= kCaveBit;
    Pick(kCave);
    Key(802);
    const std::string file = Shell.Folders.UserFolder + "RegionMap.txt";
    const std::string heading =
        "Name: Cave   Legend: R indicates selected Region, * for wall, and B for both wall and "
        "region.\r\n";
    // Rows run from the highest down, as north is up. A line is the row number in two places, one
    // character a cell, a blank and the line end. In row 2, "*R  B" is the wall, the Cave of (2,
    // 2), two open cells and the wall with the Cave. Hall in (3, 3) is not shown, as only the
    // chosen region is.
    EXPECT_EQ(ReadAll(file), heading + " 4***** \r\n 3* R * \r\n 2*R  B \r\n 1***** \r\n");
    ASSERT_EQ(hp->programs.started.size(), 1u);
    EXPECT_EQ(hp->programs.started[0].back(), file);
    EXPECT_EQ(lastCode, 802);

    // The designer moves the Cave from (2, 2) to (4, 2), walls in (4, 3) and clears the
    // wall of (1, 3), which the import does not take away.
    WriteAll(file, heading + " 4***** \r\n 3   ** \r\n 2   rB \r\n 1***** \r\n");
    // Typed in lower case although the file is RegionMap.txt: the name is found whatever its case,
    // and is looked for in the user folder.
    Answer("regionmap.txt");
    Pick(kCave);
    Key(803);
    EXPECT_EQ(CellsWith(kCaveBit), (std::vector<std::string>{"4,2", "5,2"}));
    // The blank at (3, 3) removes the Cave there, but a bit the map does not describe is kept.
    EXPECT_EQ(Data.LevelMap(3, 3), kHallBit);
    EXPECT_EQ(Data.LevelMap(1, 3), kWallBit);
    EXPECT_EQ(Data.LevelMap(4, 3), kWallBit);
    EXPECT_EQ(hp->window.inputBoxes.back().prompt, "Enter the map's file name: ");
    EXPECT_EQ(hp->window.inputBoxes.back().title, "Import Map");
    EXPECT_EQ(LastBox(), "Done.");
    EXPECT_EQ(lastCode, 803);

    // A path, with "\" as typed on Windows, outside the builder: the warning, then the import.
    MakeFolders(root + "Maps");
    // Lines may be shorter than the map is wide; cells without a character count as blank.
    WriteAll(root + "Maps/wall.txt", "Name: Wall\r\n 4\r\n 3\r\n 2\r\n 1B\r\n");
    Input.LevelBuildingMode = false;
    Answer(root + "maps\\WALL.TXT");
    Pick(kWallRow);
    Key(803);
    EXPECT_EQ(hp->window.boxes[hp->window.boxes.size() - 2].title, "Warning!");
    EXPECT_EQ(LastBox(), "Done.");
    // With Wall as the chosen type, blanks do take walls away, unlike in the Cave import above.
    // Only the B at (1, 1) remains of the whole ring.
    EXPECT_EQ(CellsWith(kWallBit), (std::vector<std::string>{"1,1"}));
}

TEST_F(BuilderRegionTest, RegionMapCommandsRefuseWhatTheyCannotDo) {
    // An import of the nearly empty RegionMap.txt would remove this Cave, and a drawing would
    // overwrite the file, so a command that went ahead after Escape or Delete would be noticed.
    Data.LevelMap(3, 3) = kCaveBit;
    WriteAll(Shell.Folders.UserFolder + "RegionMap.txt", "Name: Cave\r\n");
    WriteAll(Shell.Folders.UserFolder + "Big.txt", "");
    // One byte over the limit, 67,108,865 in all, made by setting the size instead of writing the
    // content.
    std::filesystem::resize_file(Shell.Folders.UserFolder + "Big.txt", (64 << 20) + 1);
    const std::vector<int32_t> before = Words();
    struct Case {
        const char* what;
        int code;
        std::vector<std::string> answers;
        int row, how;
        std::string box;
    };
    const Case cases[] = {
        {"draw, Escape", 802, {}, kCave, kEscape, ""},
        {"draw, Delete", 802, {}, kCave, kDelete, "Bad menu selection: -2"},
        {"import, Escape", 803, {}, kCave, kEscape, ""},
        {"import, Delete", 803, {"RegionMap.txt"}, kCave, kDelete, "Bad menu selection: -2"},
        {"import, no such file", 803, {"Missing.txt"}, kCave, kEnter, "Error: file not found."},
        {"import, no name", 803, {""}, kCave, kEnter, "Error: file not found."},
        {"import, out of the folder", 803, {".."}, kCave, kEnter, "Error: file not found."},
        {"import, a file too large", 803, {"Big.txt"}, kCave, kEnter,
         Shell.Folders.UserFolder + "Big.txt is larger than 64 MB. Nothing was imported."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hp->window.boxes.clear();
        for (const std::string& a : c.answers) Answer(a);
        Pick(c.row, c.how);
        Key(c.code);
        EXPECT_EQ(LastBox(), c.box);
        EXPECT_EQ(Words(), before);
        EXPECT_EQ(lastCode, c.code);
        // The flag is expected only from an import that fails after Enter. The loop does not reset
        // it, so the cases that expect it unset have to come first.
        EXPECT_EQ(Shell.ErrorFlag, c.code == 803 && !c.box.empty() && c.how == kEnter);
    }
    EXPECT_TRUE(hp->programs.started.empty());
    EXPECT_EQ(ReadAll(Shell.Folders.UserFolder + "RegionMap.txt"), "Name: Cave\r\n");
}

TEST_F(BuilderRegionTest, APathIsRecordedMappedAndDeleted) {
    // Makes each arrow key below move the player one whole cell.
    Input.CellMoveMode = true;
    Answer("2");
    Key(811);
    EXPECT_EQ(World.PathLayer, 2);
    EXPECT_EQ(Spoken().back(), "Building path 2");
    EXPECT_EQ(hp->window.inputBoxes.back().title, "Path Number. ");
    EXPECT_EQ(lastCode, 0);

    Key(811);  // already recording: refused without a prompt
    EXPECT_EQ(LastBox(), "Already building path  2.");
    EXPECT_EQ(World.PathLayer, 2);
    // Still the one prompt from the first press, so the second was refused before asking for a
    // number.
    EXPECT_EQ(hp->window.inputBoxes.size(), 1u);
    Key(813);
    EXPECT_EQ(LastBox(), "Can't delete path while in path building mode. Path number is  2.");

    // From (3, 3) to (4, 3), (5, 3) and (5, 4). Each step leaves its arrow in the cell it starts
    // from, which gives E, E and N in columns 3, 4 and 5 of row 3.
    Key(39, 0);  // east, east, north
    Key(39, 0);
    Key(38, 0);
    Key(812);
    EXPECT_EQ(Spoken().back(), "Path building stopped for path  2.");
    EXPECT_EQ(World.PathLayer, 0);
    Key(812);
    EXPECT_EQ(LastBox(), "You are not currently building a path.");
    EXPECT_EQ(hp->window.boxes.back().title, "Error. ");

    // Path 3 and the trail share cells with path 2.
    SetPathArrow(3, 4, 3, 270);
    // Layer 0 is the trail and 0 degrees is east, so cell (3, 3) now has an east arrow in two
    // layers.
    SetPathArrow(0, 3, 3, 0);
    Answer("2");
    Key(814);
    const std::string file = Shell.Folders.UserFolder + "PathMap2.txt";
    // There is no heading. A line is 2 places for the row number, 14 cells, a blank and 2 for the
    // line end, 19 bytes; 11 lines come before row 3, so it starts at byte 209.
    const std::size_t row3 = 11 * 19;  // rows 14 to 4 before it, 19 bytes a line
    EXPECT_EQ(ReadAll(file).substr(row3, 19), " 3* EEN        * \r\n");
    EXPECT_EQ(hp->programs.started.back().back(), file);
    EXPECT_EQ(World.PathLayer, 0);

    Answer("2");
    Key(813);
    EXPECT_EQ(hp->window.inputBoxes.back().title, "Delete Path Number. ");
    EXPECT_EQ(Spoken().back(), "Path  2 deleted.");
    EXPECT_EQ(World.PathLayer, 0);
    // A path word has four bits a layer, east lowest and south highest, so path 2's east arrow is
    // bit 4 * 2 = 8, worth 256. Cell (3, 3) held 257 and keeps 1; (4, 3) loses its 256 and keeps
    // bit 15.
    EXPECT_EQ(Data.PathGrid(3, 3), 1);                 // the trail's east arrow
    EXPECT_EQ(Data.PathGrid(4, 3), 1 << (4 * 3 + 3));  // path 3's south arrow
    Answer("2");
    Key(814);
    // Path 3 and the trail still have arrows in this row, but the map shows path 2 alone, so only
    // the walls are left.
    EXPECT_EQ(ReadAll(file).substr(row3, 19), " 3*            * \r\n");
}

TEST_F(BuilderRegionTest, PathNumbersOutsideOneToSixAreRefused) {
    // Zero, a number above 6, no answer, a word, and a fraction that rounds to 0.
    for (const char* answer : {"7", "0", "", "two", "0.4"}) {
        SCOPED_TRACE(answer);
        hp->window.boxes.clear();
        Answer(answer);
        Key(811);
        // Two boxes for one answer, the first from reading the number and the second from the
        // command; the number is not asked for again. It is an ASSERT because the lines below
        // index both boxes.
        ASSERT_EQ(hp->window.boxes.size(), 2u);
        EXPECT_EQ(hp->window.boxes[0].text,
                  "Invalid value.  The value must be numeric and be between 1 and 6.");
        EXPECT_EQ(hp->window.boxes[1].text, "Invalid path number.  Must be 1 through 6.");
        EXPECT_EQ(World.PathLayer, 0);
        EXPECT_EQ(lastCode, 811);
    }
    // Fractions are rounded, not cut off: 5.6 becomes path 6, as 0.4 became 0 above.
    Answer("5.6");
    Key(811);
    EXPECT_EQ(World.PathLayer, 6);
}

}  // namespace
}  // namespace vorrik
