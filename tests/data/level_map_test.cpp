/*
 * Checks that a CellGrid includes its upper bounds, starts zeroed after each Allocate and raises
 * an EngineError for an index outside.
 */
#include "engine/data/level_map.h"

#include <gtest/gtest.h>

namespace vorrik {
namespace {

TEST(CellGridTest, HoldsColumnZeroToWidthAndRowZeroToHeight) {
    CellGrid g;
    EXPECT_TRUE(g.Empty());
    EXPECT_FALSE(g.Contains(0, 0));
    // The arguments are the highest indexes, so this grid has 5 columns and 4 rows.
    g.Allocate(4, 3);
    g(4, 3) = 7;
    g(0, 0) = 1;
    g(4, 0) = 2;
    EXPECT_EQ(g(4, 3), 7);
    EXPECT_EQ(g(0, 0), 1);
    EXPECT_EQ(g(4, 0), 2);
    EXPECT_EQ(g(3, 3), 0);
    g.Allocate(4, 3);
    EXPECT_EQ(g(4, 3), 0) << "a new allocation starts empty";
}

TEST(CellGridTest, AnIndexOutsideRaisesSubscriptError) {
    CellGrid g;
    g.Allocate(4, 3);
    for (auto [c, r] : {std::pair{5L, 0L}, {0L, 4L}, {-1L, 1L}, {1L, -1L}}) {
        try {
            g(c, r) = 1;
            // Reached only if the write raised nothing, which would otherwise pass unnoticed.
            ADD_FAILURE() << c << "," << r;
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Number, kErrSubscript);
        }
    }
}

}  // namespace
}  // namespace vorrik
