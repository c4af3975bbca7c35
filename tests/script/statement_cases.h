#pragma once
#include <string>
#include <vector>

#include "engine/data/data_state.h"
#include "engine/data/table_ops.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_state.h"
#include "engine/script/script_tables.h"
#include "engine/shell/shell_state.h"
#include "engine_test.h"

namespace vorrik::testing {

inline const std::string kIllegal = "Unknown error -- Illegal syntax in line";
inline const std::string kCount = "Too few parameters or Excess data at end of line";

// The fields a line is expected to give; unnamed ones keep the compiler's reset values.
struct Expect {
    int32_t type = 0;
    int32_t kind = 0;
    int32_t id = 0;
    Variant v1{0.0};
    Variant v2{0.0};
    Variant v3{0.0};
    std::string text1;
    std::string next;
    std::string otherwise;
    std::string text2;
    std::string text3;
};

struct StatementCase {
    std::string line;
    Expect row;
    std::string error;  // "" when the line compiles
};

// A level 2 with one live monster GUARD in row 3 and one object DOOR in row 1.
class StatementTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        InitScriptTables();
        Shell.Game.CurrentLevel = 2;
        Data.MonsterCount = 3;
        ResizeMonsterTable(3);
        Data.MonsterTable[1] = {{.Name = "Rat", .HitPoints = 4}};
        Data.MonsterTable[2] = {{.Name = "Bat", .HitPoints = 4}};
        Data.MonsterTable[3] = {{.Name = "Guard", .HitPoints = 5}};
        Data.ObjectCount = 1;
        ResizeObjectTable(1);
        Data.ObjectTable[1] = {{.Name = "Door", .ObjectType = 3}};
    }

    // Compiles every line and compares the error text, and the whole row of a line that
    // compiles.
    static void Check(const std::vector<StatementCase>& cases) {
        for (const StatementCase& c : cases) {
            ScriptRow row;
            std::string error;
            CompileScriptLine(c.line, row, error);
            ScriptRow want;
            want.Type = c.row.type;
            want.OwnerKind = c.row.kind;
            want.OwnerId = c.row.id;
            want.Value1 = c.row.v1;
            want.Value2 = c.row.v2;
            want.Value3 = c.row.v3;
            want.Text1 = c.row.text1;
            want.NextLabel = c.row.next;
            want.ElseLabel = c.row.otherwise;
            want.Text2 = c.row.text2;
            want.Text3 = c.row.text3;
            EXPECT_EQ(error, c.error) << c.line;
            if (c.error.empty()) {
                EXPECT_EQ(row, want) << c.line;
            }
        }
    }
};

inline Variant N(double v) {
    return Variant(v);
}
inline Variant T(const std::string& v) {
    return Variant(v);
}

// Adds a region ROOM, a 50 by 40 map, three weapons, templates and sound files in the game
// folder, written in mixed case.
class ActionStatementsTest : public StatementTest {
  protected:
    void SetUp() override {
        StatementTest::SetUp();
        Data.RegionTable[1] = {.RegionBit = 4, .RegionName = "Room"};
        Data.MapWidth = 50;
        Data.MapHeight = 40;
        Data.WeaponCount = 3;
        ResizeMonsterRepository(2);
        Data.MonsterTemplateCount = 2;
        Data.MonsterRepository[2] = {{.Name = "Guard", .HitPoints = 3}};
        ResizeObjectRepository(4);
        Data.ObjectTemplateCount = 4;
        Data.ObjectRepository[4] = {.Name = "Chest", .ObjectType = 5};
        for (const char* f : {"Door.wav", "wind.WAV", "Clang.Wav", "growl.wav", "GUARD.WAV",
                              "x.wav", "my step.wav", "Menu.wav"})
            WriteAll(Shell.Folders.GameFolder + f, "RIFF");
    }
};

}  // namespace vorrik::testing
