/*
 * Checks the operations that reset, copy, resize and allocate rows in the monster, object and
 * trigger tables, and that carry rows to and from the template repositories. The tables and their
 * counts live in the global Data, which the helpers fill with recognisable rows before an
 * operation is called. Several tests build the expected record by hand and compare whole records,
 * so a column that should have been left alone counts as much as one that should have been
 * written.
 */
#include "engine/data/table_ops.h"

#include "engine/data/data_state.h"
#include "engine/shell/engine_settings.h"
#include "engine_test.h"

namespace vorrik {
namespace {

using TableOpsTest = testing::EngineTest;

// Rows whose every column differs from the defaults and from each other row's, so that a
// comparison shows exactly which columns an operation wrote.
MonsterRecord Monster(int s) {
    MonsterRecord m;
    // Numbers are built from s plus an offset, so a value found in the wrong place can be traced:
    // Monster(200) has MonsterId 1200 and SoundBuffer1 236.
    m.MonsterId = 1000 + s;
    m.PositionX = s + 0.1f;
    m.PositionY = s + 0.2f;
    m.PositionZ = s + 0.3f;
    m.Name = "name" + std::to_string(s);
    m.HitPower = s + 4;
    m.HitPoints = s + 5;
    m.TurnRate = s + 0.6f;
    m.HitMark = -1;
    m.Points = s + 8;
    m.OriginalHitPoints = s + 9;
    m.LastHitPoints = s + 10;
    m.Work1 = s + 0.11f;
    m.Work2 = s + 0.12f;
    m.Speed = s + 0.13f;
    m.VerticalAcceleration = s + 0.14f;
    m.VerticalSpeed = s + 0.15f;
    m.TerminalVelocity = s + 0.16f;
    m.PresenceChance = s + 0.17f;
    m.DetectDistance = s + 0.18f;
    m.AmmoCount = s + 19;
    m.HitFrequency = s + 0.2f;
    m.HitProbability = s + 0.21f;
    m.NameWave = "nw" + std::to_string(s);
    m.Attributes = s + 23;
    m.OriginalAttributes = s + 24;
    m.MovementFlags = s + 25;
    m.Weapon = s + 26;
    m.Size = s + 0.27f;
    m.TriggerName = "tn" + std::to_string(s);
    m.TriggerNumber = s + 29;
    m.Moved = true;
    m.SoundWave = "sw" + std::to_string(s);
    m.NextAttackTime = s + 0.32f;
    m.DeathWave = "dw" + std::to_string(s);
    m.HitWave = "hw" + std::to_string(s);
    m.Direction = s + 0.35f;
    m.SoundBuffer1 = s + 36;
    m.SoundBuffer2 = s + 37;
    m.HitTime = s + 0.38f;
    m.DeathTime = s + 0.39f;
    m.DeathSoundBuffer = s + 40;
    return m;
}

// Follows the scheme of Monster, with identifiers starting from 2000: Object(100) has ObjectId
// 2100. LocatorFocus, LocatorCandidate, ContactFired and HitMark are -1, so that clearing one of
// them to 0 shows.
ObjectRecord Object(int s) {
    ObjectRecord o;
    o.ObjectId = 2000 + s;
    o.SoundBuffer = s + 1;
    o.PositionX = s + 0.2f;
    o.PositionY = s + 0.3f;
    o.PositionZ = s + 0.4f;
    o.LoopSoundOn = true;
    o.Name = "name" + std::to_string(s);
    o.Description = "desc" + std::to_string(s);
    o.SoundWave = "sw" + std::to_string(s);
    o.NameWave = "nw" + std::to_string(s);
    o.ObjectType = s + 10;
    o.Value1 = s + 0.11f;
    o.Value2 = s + 0.12f;
    o.Work1 = s + 0.13f;
    o.Work2 = s + 0.14f;
    o.Attributes = s + 15;
    o.MonsterNumber = s + 16;
    o.TriggerName = "tn" + std::to_string(s);
    o.TriggerNumber = s + 18;
    o.LocatorFocus = -1;
    o.LocatorCandidate = -1;
    o.PickupBlocked = s + 21;
    o.ContactFired = -1;
    o.Size = s + 0.23f;
    o.VerticalAcceleration = s + 0.24f;
    o.VerticalSpeed = s + 0.25f;
    o.TerminalVelocity = s + 0.26f;
    o.ContactSoundPlayed = s + 27;
    o.HitMark = -1;
    o.ListNumber = s + 29;
    return o;
}

// Row i becomes Monster(i * 100); the step of 100 is wider than the largest offset, 40, so the
// numbers of neighbouring rows do not overlap. Row 0 is left alone.
void SetMonsters(int count) {
    Data.MonsterCount = count;
    ResizeMonsterTable(count);
    for (int i = 1; i <= count; ++i) Data.MonsterTable[i] = Monster(i * 100);
}

void SetObjects(int count) {
    Data.ObjectCount = count;
    ResizeObjectTable(count);
    for (int i = 1; i <= count; ++i) Data.ObjectTable[i] = Object(i * 100);
}

// Clears the columns that InitMonsterRow sets to zero both when it resets a row and when it copies
// one; the expectations of both tests go through here.
void ZeroMonsterRuntime(MonsterRecord& m) {
    m.NextAttackTime = m.Direction = m.Work1 = m.Work2 = 0;
    m.VerticalAcceleration = m.VerticalSpeed = m.TerminalVelocity = 0;
}

TEST_F(TableOpsTest, ResettingAMonsterRowWritesTheDefaultsAndKeepsTheOccupantsState) {
    SetMonsters(2);
    Data.MonsterTable[2].HitPoints = 0;  // killed: its death and sound state linger
    // The expectation starts as the row itself, so columns not assigned below must survive the
    // reset, among them MonsterId 1200, Points 208 and the sound buffers.
    MonsterRecord want = Data.MonsterTable[2];
    ZeroMonsterRuntime(want);
    want.PositionX = want.PositionY = want.PositionZ = 0;
    want.Name = want.SoundWave = want.HitWave = want.DeathWave = want.NameWave = "";
    want.TriggerName = "";
    want.HitPower = want.OriginalHitPoints = want.Attributes = want.OriginalAttributes = 0;
    want.Weapon = want.MovementFlags = 0;
    want.Speed = want.Size = want.HitFrequency = want.TurnRate = 0;
    // A reset row counts as occupied: with 1 hit point AllocateMonsterRow passes over it, where 0
    // would offer it for reuse.
    want.HitPoints = want.LastHitPoints = 1;
    want.PresenceChance = want.HitProbability = 1;
    want.DetectDistance = 100;
    want.AmmoCount = 32767;
    want.TriggerNumber = -1;

    // The source comes first and the destination second. Source 0 means a reset to defaults, not a
    // copy of row 0.
    InitMonsterRow(0, 2);

    EXPECT_EQ(Data.MonsterTable[2], want);
    EXPECT_EQ(Data.MonsterTable[2].HitPoints, 1);
    EXPECT_EQ(Data.MonsterTable[2].TriggerNumber, -1);
    EXPECT_EQ(Data.MonsterTable[2].SoundBuffer1, 236);  // the dead monster's handle stays
    EXPECT_EQ(Data.MonsterTable[1], Monster(100));
}

TEST_F(TableOpsTest, CopyingAMonsterRowKeepsTheDestinationsIdentifier) {
    SetMonsters(2);
    MonsterRecord want = Monster(200);
    MonsterRecord src = Monster(100);
    want.PositionX = src.PositionX;
    want.PositionY = src.PositionY;
    want.PositionZ = src.PositionZ;
    want.Name = src.Name;
    want.HitPower = src.HitPower;
    want.HitPoints = src.HitPoints;
    want.LastHitPoints = src.LastHitPoints;
    want.OriginalHitPoints = src.OriginalHitPoints;
    want.Speed = src.Speed;
    want.Attributes = src.Attributes;
    want.OriginalAttributes = src.OriginalAttributes;
    want.Weapon = src.Weapon;
    want.SoundWave = src.SoundWave;
    want.HitWave = src.HitWave;
    want.DeathWave = src.DeathWave;
    want.PresenceChance = src.PresenceChance;
    want.Size = src.Size;
    want.NameWave = src.NameWave;
    want.DetectDistance = src.DetectDistance;
    want.HitFrequency = src.HitFrequency;
    want.HitProbability = src.HitProbability;
    want.MovementFlags = src.MovementFlags;
    want.AmmoCount = src.AmmoCount;
    want.TurnRate = src.TurnRate;
    want.TriggerName = src.TriggerName;
    want.TriggerNumber = src.TriggerNumber;
    // The runtime columns are neither kept nor copied: Work1 is 200.11 in the destination and
    // 100.11 in the source, and 0 afterwards.
    ZeroMonsterRuntime(want);

    InitMonsterRow(1, 2);

    EXPECT_EQ(Data.MonsterTable[2], want);
    EXPECT_EQ(Data.MonsterTable[2].MonsterId, 1200);
    EXPECT_EQ(Data.MonsterTable[1], src);
}

TEST_F(TableOpsTest, ResettingAnObjectRowGivesType3AndKeepsTheDescription) {
    SetObjects(1);
    ObjectRecord want = Data.ObjectTable[1];
    // LocatorFocus and ContactFired go from -1 to 0, while LocatorCandidate and HitMark keep their
    // -1.
    want.LocatorFocus = want.ContactFired = 0;
    want.Work1 = want.Work2 = 0;
    // Unlike a monster, an object loses its identifier when its row is reset.
    want.ObjectId = 0;
    want.PositionX = want.PositionY = want.PositionZ = 0;
    want.ObjectType = 3;
    want.Attributes = want.MonsterNumber = want.TriggerNumber = 0;
    want.Value1 = want.Value2 = want.Size = 0;
    want.SoundWave = want.NameWave = want.TriggerName = want.Name = "";

    // A negative source resets an object row just as 0 does, whereas InitMonsterRow raises a
    // subscript error for -1.
    for (int source : {0, -4}) {
        Data.ObjectTable[1] = Object(100);
        InitObjectRow(source, 1);
        EXPECT_EQ(Data.ObjectTable[1], want) << source;
    }
    EXPECT_EQ(Data.ObjectTable[1].Description, "desc100");
}

TEST_F(TableOpsTest, CopyingAnObjectRowSharesTheSourcesIdentifier) {
    SetObjects(2);
    ObjectRecord src = Object(100);
    ObjectRecord want = Object(200);
    // Both rows end up with ObjectId 2100, so after a copy the identifier alone no longer tells
    // them apart. Description is not copied and stays "desc200".
    want.ObjectId = src.ObjectId;
    want.PositionX = src.PositionX;
    want.PositionY = src.PositionY;
    want.PositionZ = src.PositionZ;
    want.ObjectType = src.ObjectType;
    want.Attributes = src.Attributes;
    want.Value1 = src.Value1;
    want.Value2 = src.Value2;
    want.SoundWave = src.SoundWave;
    want.NameWave = src.NameWave;
    want.TriggerName = src.TriggerName;
    want.Name = src.Name;
    want.MonsterNumber = src.MonsterNumber;
    want.Size = src.Size;
    want.TriggerNumber = src.TriggerNumber;
    want.LocatorFocus = want.ContactFired = 0;
    want.Work1 = want.Work2 = 0;

    InitObjectRow(1, 2);

    EXPECT_EQ(Data.ObjectTable[2], want);
    EXPECT_EQ(Data.ObjectTable[1], src);
}

TEST_F(TableOpsTest, RowsOutsideTheTableRaiseASubscriptError) {
    SetMonsters(2);
    SetObjects(2);
    Data.TriggerCount = 2;
    ResizeTriggerTable(2);
    MonsterRecord before = Data.MonsterTable[1];
    // Runs op and passes only if it throws an EngineError with the subscript number; returning
    // normally or carrying another number fails the test.
    auto expectSubscript = [](auto op) {
        try {
            op();
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Number, kErrSubscript);
        }
    };
    // The three monster calls cover a destination past the end, a source past the end and a
    // negative source.
    expectSubscript([] { InitMonsterRow(0, 3); });
    expectSubscript([] { InitMonsterRow(3, 1); });
    expectSubscript([] { InitMonsterRow(-1, 1); });
    expectSubscript([] { InitObjectRow(5, 1); });
    expectSubscript([] { CopyTriggerRecord(1, 3); });
    expectSubscript([] { MonsterToRepository(1, 1); });  // the repository has no row 1 yet
    expectSubscript([] { ResizeMonsterTable(-1); });
    EXPECT_EQ(Data.MonsterTable[1], before);  // a failed copy wrote nothing
    // Erasing removes row 0 as well, so even the lowest row number raises the error, both through
    // InitObjectRow and by indexing the table directly.
    EraseObjectTable();
    expectSubscript([] { InitObjectRow(0, 0); });
    EraseMonsterTable();
    EXPECT_THROW(Data.MonsterTable[0], EngineError);
}

TEST_F(TableOpsTest, ResizingKeepsEveryRowAndAddsEmptyOnes) {
    SetMonsters(3);
    Data.MonsterTable[2].HitPoints = -1;  // free rows are kept like any other
    MonsterRecord freeRow = Data.MonsterTable[2];
    ResizeMonsterTable(5);
    EXPECT_EQ(Data.MonsterTable[1], Monster(100));
    EXPECT_EQ(Data.MonsterTable[2], freeRow);
    EXPECT_EQ(Data.MonsterTable[3], Monster(300));
    EXPECT_EQ(Data.MonsterTable[5], MonsterRecord{});
    EXPECT_EQ(Data.MonsterCount, 3);  // counts are the caller's

    SetObjects(2);
    ResizeObjectTable(1);
    EXPECT_EQ(Data.ObjectTable[1], Object(100));
    EXPECT_FALSE(Data.ObjectTable.Contains(2));

    Data.TriggerTable[0].TriggerName = "kept";
    ResizeTriggerTable(40000);  // the trigger table is not bound to 16-bit counts
    EXPECT_EQ(Data.TriggerTable[0].TriggerName, "kept");
    EXPECT_EQ(Data.TriggerTable[40000], TriggerRecord{});
}

TEST_F(TableOpsTest, SixteenBitTablesRefuseMoreThan32767Rows) {
    // 32768 is one more than a signed 16-bit number can hold. The error is an overflow, not the
    // subscript error that a negative size gives.
    for (auto resize :
         {ResizeMonsterTable, ResizeObjectTable, ResizeMonsterRepository, ResizeObjectRepository}) {
        try {
            resize(32768);
            ADD_FAILURE() << "no error";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Number, kErrOverflow);
        }
    }
    EXPECT_EQ(Data.MonsterTable.UpperBound(), 0);
    EXPECT_EQ(Data.ObjectRepository.UpperBound(), 0);
    ResizeObjectTable(32767);
    EXPECT_EQ(Data.ObjectTable.UpperBound(), 32767);
}

TEST_F(TableOpsTest, NewMonstersTakeTheFirstFreeRowElseGrowTheTable) {
    SetMonsters(4);
    // Rows 1 to 4 have hit points 105 to 405, so none is free; the table grows by one row and
    // MonsterCount rises with it.
    EXPECT_EQ(AllocateMonsterRow(), 5);
    EXPECT_EQ(Data.MonsterCount, 5);
    EXPECT_EQ(Data.MonsterTable[4], Monster(400));
    Data.MonsterTable[3].HitPoints = 0;
    Data.MonsterTable[4].HitPoints = -1;
    // The search takes the lowest free row, 3, and reusing it leaves the count at 5.
    EXPECT_EQ(AllocateMonsterRow(), 3);
    EXPECT_EQ(Data.MonsterCount, 5);
}

TEST_F(TableOpsTest, NewObjectsTakeTheFirstRowOfType0ElseGrowTheTable) {
    SetObjects(3);
    Data.ObjectTable[1].ObjectType = -1;  // only type 0 marks a free object row
    EXPECT_EQ(AllocateObjectRow(), 4);
    EXPECT_EQ(Data.ObjectCount, 4);
    Data.ObjectTable[2].ObjectType = 0;
    EXPECT_EQ(AllocateObjectRow(), 2);
    EXPECT_EQ(Data.ObjectCount, 4);
}

TEST_F(TableOpsTest, GrowthStopsAt32767RowsWithoutCountingARowThatDoesNotExist) {
    Data.MonsterCount = 32767;
    ResizeMonsterTable(32767);
    // Every row must be occupied, otherwise the search would find a free one and the table would
    // not need to grow.
    for (int i = 1; i <= 32767; ++i) Data.MonsterTable[i].HitPoints = 1;
    Data.ObjectCount = 32767;
    ResizeObjectTable(32767);
    for (int i = 1; i <= 32767; ++i) Data.ObjectTable[i].ObjectType = 5;

    EXPECT_THROW(AllocateMonsterRow(), EngineError);
    EXPECT_THROW(AllocateObjectRow(), EngineError);
    // The failed growth must not leave the count at 32768, which would name a row that the table
    // lacks.
    EXPECT_EQ(Data.MonsterCount, 32767);
    EXPECT_EQ(Data.ObjectCount, 32767);
    EXPECT_EQ(Data.MonsterTable.UpperBound(), 32767);
    EXPECT_EQ(Data.ObjectTable.UpperBound(), 32767);

    Data.MonsterTable[32767].HitPoints = 0;
    EXPECT_EQ(AllocateMonsterRow(), 32767);
}

TEST_F(TableOpsTest, MonsterTemplatesCarryTheirFieldsAndIdentifierBack) {
    SetMonsters(2);
    Data.MonsterTable[2].MonsterId = 2;  // a template level's monster: level 0, row 2
    FillRepositories();
    EXPECT_EQ(Data.MonsterTemplateCount, 2);
    // The repository keeps the identifier as text, so 1100 is stored as "1100"; copying back turns
    // it into a number again.
    EXPECT_EQ(Data.MonsterRepository[2].MonsterId, "2");
    EXPECT_EQ(Data.MonsterRepository[1].MonsterId, "1100");

    // A creation from a template: reset, then the template's fields.
    MonsterRecord occupant = Monster(700);
    occupant.HitPoints = 0;
    Data.MonsterTable[1] = occupant;
    // The reset has to come first: RepositoryToMonster writes only the template's fields, and a
    // column such as OriginalHitPoints would otherwise keep the occupant's 709.
    InitMonsterRow(0, 1);
    MonsterRecord reset = Data.MonsterTable[1];
    // The destination comes first here, the reverse of InitMonsterRow: template 2 goes into table
    // row 1.
    RepositoryToMonster(1, 2);

    MonsterRecord tmpl = Monster(200);
    MonsterRecord want = reset;
    want.MonsterId = 2;
    want.PositionX = tmpl.PositionX;
    want.PositionY = tmpl.PositionY;
    want.PositionZ = tmpl.PositionZ;
    want.Name = tmpl.Name;
    want.HitPower = tmpl.HitPower;
    // HitPoints becomes the template's 205, but OriginalHitPoints, LastHitPoints and
    // OriginalAttributes are left at the reset values 0, 1 and 0.
    want.HitPoints = tmpl.HitPoints;
    want.TurnRate = tmpl.TurnRate;
    // Work1, Work2 and the vertical motion come from the template, while a copy between rows
    // clears them.
    want.Work1 = tmpl.Work1;
    want.Work2 = tmpl.Work2;
    want.Speed = tmpl.Speed;
    want.VerticalAcceleration = tmpl.VerticalAcceleration;
    want.VerticalSpeed = tmpl.VerticalSpeed;
    want.TerminalVelocity = tmpl.TerminalVelocity;
    want.PresenceChance = tmpl.PresenceChance;
    want.DetectDistance = tmpl.DetectDistance;
    want.AmmoCount = tmpl.AmmoCount;
    want.HitFrequency = tmpl.HitFrequency;
    want.HitProbability = tmpl.HitProbability;
    want.NameWave = tmpl.NameWave;
    want.Attributes = tmpl.Attributes;
    want.MovementFlags = tmpl.MovementFlags;
    want.Weapon = tmpl.Weapon;
    want.Size = tmpl.Size;
    want.TriggerName = tmpl.TriggerName;
    want.SoundWave = tmpl.SoundWave;
    want.DeathWave = tmpl.DeathWave;
    want.HitWave = tmpl.HitWave;
    want.Direction = tmpl.Direction;
    EXPECT_EQ(Data.MonsterTable[1], want);
    EXPECT_EQ(Data.MonsterTable[1].Points, occupant.Points);  // not a template field
}

TEST_F(TableOpsTest, ObjectTemplatesCarryNineteenFieldsAndNoIdentifier) {
    SetObjects(1);
    FillRepositories();
    EXPECT_EQ(Data.ObjectTemplateCount, 1);
    Data.ObjectCount = 2;
    ResizeObjectTable(2);
    // No reset is done here, so columns outside the template keep the values of Object(500):
    // ObjectId 2500, SoundBuffer 501 and TriggerNumber 518.
    Data.ObjectTable[2] = Object(500);
    RepositoryToObject(2, 1);

    ObjectRecord tmpl = Object(100);
    ObjectRecord want = Object(500);
    want.PositionX = tmpl.PositionX;
    want.PositionY = tmpl.PositionY;
    want.PositionZ = tmpl.PositionZ;
    want.Name = tmpl.Name;
    want.Description = tmpl.Description;
    want.SoundWave = tmpl.SoundWave;
    want.NameWave = tmpl.NameWave;
    want.ObjectType = tmpl.ObjectType;
    want.Value1 = tmpl.Value1;
    want.Value2 = tmpl.Value2;
    want.Work1 = tmpl.Work1;
    want.Work2 = tmpl.Work2;
    want.Attributes = tmpl.Attributes;
    want.MonsterNumber = tmpl.MonsterNumber;
    want.TriggerName = tmpl.TriggerName;
    want.Size = tmpl.Size;
    want.VerticalAcceleration = tmpl.VerticalAcceleration;
    want.VerticalSpeed = tmpl.VerticalSpeed;
    want.TerminalVelocity = tmpl.TerminalVelocity;
    EXPECT_EQ(Data.ObjectTable[2], want);
}

TEST_F(TableOpsTest, TriggerCopyKeepsLinksAndCopiesSourceLinesOnlyWhenTraced) {
    Data.TriggerCount = 2;
    ResizeTriggerTable(2);
    // The values follow the declaration order of TriggerRecord, so both initialisers have to
    // change if fields are added or moved.
    TriggerRecord src{"label", "t1", "t2",   "t3", "IF x", 7, 1,      1003,
                      9,       5.5,  "text", 2.0,  "next", 4, "else", 5};
    // The links 11 and 12 and the owner 3 differ from the source's 4, 5 and 9, which shows whose
    // survive the copy.
    TriggerRecord dst{"old", "", "", "", "old line", 1, 0, 0, 3, 0.0, 0.0, 0.0, "", 11, "", 12};
    struct Case {
        bool designer;
        int trace;
        const char* line;
    } cases[] = {{false, 1, "old line"}, {true, 0, "old line"}, {true, 1, "IF x"}};
    // DeveloperMode and TraceFlag must both be set for the source line to be copied; with either
    // one off the destination keeps "old line".
    for (const Case& c : cases) {
        Settings.DeveloperMode = c.designer;
        Data.TraceFlag = c.trace;
        Data.TriggerTable[1] = src;
        Data.TriggerTable[2] = dst;
        CopyTriggerRecord(1, 2);
        TriggerRecord want = src;
        want.TriggerLine = c.line;
        want.TriggerNext = 11;
        want.TriggerElse = 12;
        want.TriggerOwnerIndex = 3;
        EXPECT_EQ(Data.TriggerTable[2], want) << c.designer << c.trace;
    }
}

}  // namespace
}  // namespace vorrik
