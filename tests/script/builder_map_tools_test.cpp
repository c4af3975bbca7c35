#include "engine/script/builder_map_tools.h"

#include "engine/data/data_state.h"
#include "engine/data/table_ops.h"
#include "engine/input/input_state.h"
#include "engine/world/world_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

using BuilderMapToolsTest = testing::EngineTest;

TEST_F(BuilderMapToolsTest, AnEmptyLevelIsOneOpenCellWithNothingInIt) {
    // A level in play: a walled 5 x 5 map, monsters, objects, triggers and labels.
    Data.MapWidth = Data.MapHeight = 5;
    Data.MapColumns = Data.MapRows = 5;
    Data.LevelMap.Allocate(5, 5);
    Data.PathGrid.Allocate(5, 5);
    Data.LevelMap(1, 1) = 1;
    Data.PathGrid(1, 1) = 0x10;
    ResizeMonsterTable(3);
    Data.MonsterCount = 3;
    ResizeObjectTable(2);
    Data.ObjectCount = 2;
    ResizeTriggerTable(4);
    Data.TriggerCount = 4;
    Data.LevelStartLabel = "Start";
    Data.LevelResumeLabel = "Resume";
    Data.KeystrokeTriggerCount = 2;
    Data.KeystrokeTriggerLabel[1] = "Key1";
    Data.KeystrokeTriggerLabel[2] = "Key2";
    World.PlayerX = World.PlayerY = 3.5f;

    NewEmptyLevel();

    EXPECT_EQ(Data.MapWidth, 1);
    EXPECT_EQ(Data.MapHeight, 1);
    EXPECT_EQ(Data.MapColumns, 1);
    EXPECT_EQ(Data.MapRows, 1);
    ASSERT_EQ(Data.LevelMap.Columns(), 1);
    ASSERT_EQ(Data.LevelMap.Rows(), 1);
    EXPECT_EQ(Data.LevelMap(1, 1), 0);  // no wall
    EXPECT_EQ(Data.PathGrid(1, 1), 0);
    EXPECT_FALSE(Data.LevelMap.Contains(2, 2));
    EXPECT_FLOAT_EQ(World.PlayerX, 0.5f);
    EXPECT_FLOAT_EQ(World.PlayerY, 0.5f);
    EXPECT_TRUE(Input.LevelBuildingMode);
    EXPECT_EQ(Data.MonsterCount, 0);
    EXPECT_EQ(Data.ObjectCount, 0);
    EXPECT_EQ(Data.TriggerCount, 0);
    EXPECT_EQ(Data.LevelStartLabel, "");
    EXPECT_EQ(Data.LevelResumeLabel, "");
    EXPECT_EQ(Data.KeystrokeTriggerLabel[1], "");
    EXPECT_EQ(Data.KeystrokeTriggerLabel[2], "");
}

}  // namespace
}  // namespace vorrik
