/*
 * Checks how the words of a script line are resolved into numbers: owners, templates, attributes,
 * cells, operands, regions and labels. The cases run against a small level 2 whose rows include a
 * duplicate name and free rows. Results and error text come back through reference parameters, so
 * the table-driven tests preset the results to values such as -9 or -1 and thereby also pin which
 * results a failing call leaves untouched. The word tables must be filled first, which the fixture
 * does; the last test empties them again to show what depends on them.
 */
#include "engine/script/script_resolvers.h"

#include <string>
#include <vector>

#include "engine/data/data_state.h"
#include "engine/data/table_ops.h"
#include "engine/script/script_state.h"
#include "engine/script/script_tables.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class ScriptResolversTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        InitScriptTables();
        Shell.Game.CurrentLevel = 2;
        Data.MonsterCount = 3;
        ResizeMonsterTable(3);
        Data.MonsterTable[1] = {{.Name = "Guard", .HitPoints = 5}};
        Data.MonsterTable[2] = {{.Name = "guard", .HitPoints = 0}};   // 0 still counts
        Data.MonsterTable[3] = {{.Name = "Ghost", .HitPoints = -1}};  // a free row
        Data.ObjectCount = 2;
        ResizeObjectTable(2);
        Data.ObjectTable[1] = {{.Name = "Key", .ObjectType = 3}};
        Data.ObjectTable[2] = {{.Name = "Gone", .ObjectType = 0}};
    }
};

// One input and what must be in the result variables afterwards. On a failing case, kind and id
// may still hold the preset -9, meaning that the call never wrote them.
struct OwnerCase {
    const char* text;
    int32_t kind, id;
    const char* error;
};

TEST_F(ScriptResolversTest, MonsterAndObjectReferences) {
    // An id is the level times 1000 plus the row, so 2001 is row 1 of level 2. Only ids of the
    // current level are checked against the tables: 7003 passes unchecked, 2003 names a free row
    // and 2004 lies past the count of 3. The kind is set even when the number after the hyphen is
    // unusable, and 99999999999 does not fit 32 bits. @GUARD is ambiguous because rows 1 and 2
    // differ in case alone.
    const std::vector<OwnerCase> cases = {
        {"TRIGGERINGMONSTER", 1, 0, ""},
        {"TRIGGERINGOBJECT", 2, 0, ""},
        {"MONSTER-5", 1, 5, ""},  // level 0: never checked
        {"MONSTER-7003", 1, 7003, ""},
        {"MONSTER-2001", 1, 2001, ""},
        {"MONSTER-2003", 1, 2003, "Invalid monster number"},
        {"MONSTER-2004", 1, 2004, "Invalid object or monster number"},
        {"MONSTER-X", 1, -9, "Numeric value must follow hyphen"},
        {"MONSTER-99999999999", 1, -9, "Invalid monster or object name syntax"},
        {"OBJECT-2001", 2, 2001, ""},
        {"OBJECT-2002", 2, 2002, "Invalid object number"},
        {"@GUARD", 0, -9, "ambiguous monster name"},
        {"@GHOST", 0, -9, "Monster not found"},
        {"#KEY", 2, 2001, ""},
        {"#GONE", 0, -9, "Object not found"},
        {"DOOR", 0, -9, "Invalid monster or object name syntax"},
        {"", -9, -9, ""},  // an empty word: nothing reported, nothing written
    };
    for (const OwnerCase& c : cases) {
        int32_t kind = -9, id = -9;
        std::string error;
        // The variables are set afresh for every case, otherwise a result left over from the
        // previous one could hide a call that writes nothing.
        ResolveMonsterOrObject(c.text, kind, id, error);
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(kind, c.kind) << c.text;
        EXPECT_EQ(id, c.id) << c.text;
    }
}

TEST_F(ScriptResolversTest, TemplateReferences) {
    Data.MonsterTemplateCount = 2;
    ResizeMonsterRepository(2);
    Data.MonsterRepository[1].Name = "Rat";
    Data.MonsterRepository[2].Name = "Bat";
    Data.ObjectTemplateCount = 1;
    ResizeObjectRepository(1);
    Data.ObjectRepository[1].Name = "Coin";
    Data.ObjectRepository[1].ObjectType = 1;
    // A template is given by its plain row, with no level part, so @BAT yields 2. The sign picks
    // the table, which is why @COIN fails although an object template has that name. Unlike the
    // owner references above, an empty word is an error here, and a failure leaves both results
    // alone.
    const std::vector<OwnerCase> cases = {
        {"@BAT", 1, 2, ""},
        {"#COIN", 2, 1, ""},
        {"@COIN", -9, -9, "Monster not found"},
        {"", -9, -9, "Invalid monster or object name syntax"},
        {"BAT", -9, -9, "Invalid monster or object name syntax"},
    };
    for (const OwnerCase& c : cases) {
        int32_t kind = -9, row = -9;
        std::string error;
        ResolveTemplateReference(c.text, kind, row, error);
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(kind, c.kind) << c.text;
        EXPECT_EQ(row, c.id) << c.text;
    }
}

TEST_F(ScriptResolversTest, AttributesByTheOwnersKind) {
    struct Case {
        int32_t kind;
        const char* text;
        int32_t kindAfter, bit;
        const char* error;
    };
    // The kind goes in and comes out: a direction word such as NORTH changes an owner kind of 1 to
    // 3. The mask has a meaning only together with that kind, since 1 << 22 is TRIGGERWHENNEAR for
    // a monster but 3DPOSITIONED for an object. An unknown word leaves the mask at -1.
    const std::vector<Case> cases = {
        {1, "TRIGGERWHENNEAR", 1, 1 << 22, ""},
        {2, "TRIGGERWHENNEAR", 2, 1 << 3, ""},
        {1, "NORTH", 3, 1 << 13, ""},
        {1, "NO DOPPLER", 3, 1 << 18, ""},
        {2, "3DPOSITIONED", 2, 1 << 22, ""},
        {3, "ASLEEP", 3, -1, "Invalid monster or object attribute - ASLEEP"},
        {2, "", 2, -1, "Invalid monster or object attribute - "},
    };
    for (const Case& c : cases) {
        int32_t kind = c.kind, bit = -1;
        std::string error;
        AttributeBit(kind, c.text, bit, error);
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(kind, c.kindAfter) << c.text;
        EXPECT_EQ(bit, c.bit) << c.text;
    }
}

TEST_F(ScriptResolversTest, CellReferences) {
    Data.MapWidth = 20;
    Data.MapHeight = 10;
    struct Case {
        int32_t mode;
        const char* text;
        double x, y;
        const char* error;
    };
    // Mode 1 takes whole cells, mode 2 demands a decimal point in both parts. The coordinates are
    // stored as they are accepted, so a caller must look at the error before using them: "21,4" on
    // a map 20 wide leaves x at 21 and y unset, while "2,11" has stored both before the height of
    // 10 rejects it.
    const std::vector<Case> cases = {
        {1, "TRIGGEREDCELL", 0, 0, ""},
        {1, "3,4", 3, 4, ""},
        {1, "34", -1, -1, "Missing comma from X Y parameter"},
        {1, "3.5,4", -1, -1, "Cell commands must not have decimal position in X Y parameters"},
        {1, "A,4", -1, -1, "X or Y is not numeric"},
        {2, "3.5,4", 3.5, -1, "X and Y values must have decimal points in this command"},
        {2, "3.5,4.25", 3.5, 4.25, ""},
        {1, "21,4", 21, -1, "X value out of maze bounds"},
        {1, "2,11", 2, 11, "Y value out of maze"},
        {1, "", -1, -1, ""},
    };
    for (const Case& c : cases) {
        double x = -1, y = -1;
        std::string error;
        ParseCellReference(c.mode, c.text, "TRIGGEREDCELL", x, y, error, true);
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(x, c.x) << c.text;
        EXPECT_EQ(y, c.y) << c.text;
    }
}

TEST_F(ScriptResolversTest, NumbersVariablesAndAliases) {
    Script.VariableAliases[5] = "HEALTH";
    Script.VariableAliases[3] = "VAR9";    // the table's word wins
    Script.VariableAliases[260] = "AMMO";  // system slots take no alias
    struct Case {
        const char* text;
        int32_t kind;
        double value;
        const char* error;
    };
    // Kind 1 is a literal number, kind 2 a variable whose index is the value; HITPOINTS gives 252.
    // Table words ignore the case they are stored in, but the input must already be upper case, so
    // "health" fails. The match is on the whole word, which is why VAR07 is not VAR7. A failure
    // sets the kind to 0 and leaves the value, an empty word changes neither.
    const std::vector<Case> cases = {
        {"5", 1, 5, ""},
        {"-2.5", 1, -2.5, ""},
        {"VAR7", 2, 7, ""},
        {"HITPOINTS", 2, 252, ""},
        {"HEALTH", 2, 5, ""},
        {"VAR9", 2, 9, ""},
        {"health", 0, -1, "Variable not found or value not numeric"},
        {"VAR07", 0, -1, "Variable not found or value not numeric"},
        {"AMMO", 0, -1, "Variable not found or value not numeric"},
        {"VAR1000", 0, -1, "Variable not found or value not numeric"},
        {"", -9, -1, ""},
    };
    for (const Case& c : cases) {
        int32_t kind = -9;
        double value = -1;
        std::string error;
        ResolveOperand(c.text, kind, value, error);
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(kind, c.kind) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST_F(ScriptResolversTest, NumberOrVariableInRange) {
    struct Case {
        const char* text;
        float value;
        const char* error;
    };
    // A variable comes back as its negated index, VAR3 as -3, and the limits are not applied to
    // it. A literal out of range is still stored, as 101 shows, but 1e39 exceeds what a float can
    // hold and leaves the value as it was.
    const std::vector<Case> cases = {
        {"100", 100, ""},
        {"0", 0, ""},
        {"VAR3", -3, ""},
        {"101", 101, "value is out of range.  Must be between 0 and 100"},
        {"1e39", -7, "value is out of range.  Must be between 0 and 100"},
        {"NOPE", -7, "Variable not found or value not numeric"},
        {"", -7, ""},
    };
    for (const Case& c : cases) {
        float value = -7;
        std::string error;
        NumberOrVariableInRange(c.text, value, error, 0, 100);
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST_F(ScriptResolversTest, NamesLabelsRegionsAndKeywords) {
    std::string error;
    int32_t index = -1;
    CharacterAttributeIndex("SURROUNDSOUNDOPTION", index, error);
    EXPECT_EQ(index, 38);
    CharacterAttributeIndex("FLYING", index, error);
    EXPECT_EQ(error, "Invalid character attribute");

    // Emptied by hand so that the text of the failure above cannot be taken for an error of the
    // next calls.
    error.clear();
    ResolveValueName(1, "HITPOINTS", index, error);
    EXPECT_EQ(index, 3);
    ResolveValueName(2, "POSITIONX", index, error);
    EXPECT_EQ(index, 6);
    EXPECT_EQ(error, "");
    // Kind 0 is neither monster nor object, so there is no list of value names to search.
    ResolveValueName(0, "SIZE", index, error);
    EXPECT_EQ(error, "Invalid monster or object value name ");

    error.clear();
    Data.RegionTable[4].RegionName = "Cave";
    Data.RegionTable[4].RegionBit = 64;
    int32_t code = -1;
    // No region row is given this name, yet it resolves to 1. A named region yields its RegionBit,
    // 64 for the row at index 4, and not its index.
    ResolveRegionName("wall", code, error);
    EXPECT_EQ(code, 1);
    ResolveRegionName("CAVE", code, error);
    EXPECT_EQ(code, 64);
    ResolveRegionName("LAKE", code, error);
    EXPECT_EQ(error, "Region name LAKE not found");

    std::string label = "OLD";
    error.clear();
    // A rejected label leaves the old one in place, whereas an empty label is accepted below and
    // overwrites it.
    CheckLabelName("12", label, error);
    EXPECT_EQ(label, "OLD");
    EXPECT_EQ(error, "Numeric labels not allowed");
    error.clear();
    CheckLabelName("", label, error);
    EXPECT_EQ(label, "");
    EXPECT_EQ(error, "");

    ExpectKeyword("then", "Then", error);
    EXPECT_EQ(error, "");
    // The message shows the keyword in upper case, however the caller wrote it.
    ExpectKeyword("THAN", "then", error);
    EXPECT_EQ(error, "The keyword THEN is missing or incorrectly placed");

    std::string text = "a  b   c ";
    // Each run of blanks shrinks to one, but nothing is trimmed: the trailing blank stays.
    CollapseBlanks(text);
    EXPECT_EQ(text, "a b c ");
    EXPECT_EQ(QuoteIfBlank(Variant("no doppler")), "\"no doppler\"");
    EXPECT_EQ(QuoteIfBlank(Variant(2.5)), "2.5");
}

TEST_F(ScriptResolversTest, RangeTestsTakeAnEmptyValueAsZero) {
    Variant empty("");
    // The test rewrites its argument: an empty value becomes the number 0, which then falls below
    // the minimum of 1.
    EXPECT_FALSE(IsNumberInRange(empty, 1, 6));
    EXPECT_EQ(empty, Variant(0.0));
    Variant four("4");
    EXPECT_TRUE(IsNumberInRange(four, 1, 6));
    Variant word("four");
    EXPECT_FALSE(ValidateNumberInRange(word, 1, 6));
    // The count is asserted before the first box is read, and it shows that the quiet range test
    // above opened none.
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text,
              "Invalid value.  The value must be numeric and be between 1 and 6.");
    EXPECT_TRUE(ValidateNumberInRange(four, 1, 6));
    EXPECT_EQ(hp->window.boxes.size(), 1u);
}

// The index in a name table is also the number used elsewhere: variable 252 is HitPoints, and
// attribute 22 belongs to the mask 1 << 22. Names of system variables run up to 283 here, 284
// falls back to the VAR form, and slot 1000 is empty.
TEST_F(ScriptResolversTest, NameTablesHoldTheLanguagesWords) {
    EXPECT_EQ(Script.VariableNames[7], "VAR7");
    EXPECT_EQ(Script.VariableNames[252], "HitPoints");
    EXPECT_EQ(Script.VariableNames[283], "VerticalSpeed");
    EXPECT_EQ(Script.VariableNames[284], "VAR284");
    EXPECT_EQ(Script.VariableNames[1000], "");
    EXPECT_EQ(Script.ObjectAttributeNames[23], "");
    EXPECT_EQ(Script.DirectionNames[8], "SouthEast");
    EXPECT_EQ(Script.MonsterValueNames[27], "TriggerName");
    EXPECT_EQ(Up.TraceAttributeName(1, 22), "TriggerWhenNear");
    EXPECT_EQ(Up.TraceAttributeName(2, 22), "3DPositioned");
    EXPECT_EQ(Up.TraceAttributeName(2, 23), "");
}

TEST_F(ScriptResolversTest, WithoutTheTablesNoTableWordResolves) {
    // Discards the words the fixture filled in. Aliases are searched apart from them, so DOORS
    // still resolves to its slot 4.
    Script = {};
    Script.VariableAliases[4] = "DOORS";
    std::string error;
    int32_t kind = 0;
    double value = 0;
    ResolveOperand("VAR7", kind, value, error);
    EXPECT_EQ(error, "Variable not found or value not numeric");
    error.clear();
    ResolveOperand("DOORS", kind, value, error);
    EXPECT_EQ(value, 4);
    int32_t bit = 0;
    kind = 1;
    AttributeBit(kind, "ASLEEP", bit, error);
    EXPECT_EQ(error, "Invalid monster or object attribute - ASLEEP");
}

}  // namespace
}  // namespace vorrik
