/*
 * Evaluates the condition rows of a trigger chain and leaves the verdict in the run's
 * ConditionResult. Tests mostly run inside ConditionTest, where a failing step counts as held; the
 * random and proximity rows read their operand in a plain TriggerStep instead, so an unreadable
 * operand counts as failed. A test that returns without calling Decide leaves ConditionResult as
 * it was. The subject is the run's triggering monster when the row's owner kind is 1, otherwise
 * its triggering object.
 */
#include "engine/triggers/conditions.h"

#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/table_ops.h"
#include "engine/triggers/script_value.h"
#include "engine/triggers/script_variables.h"
#include "engine/world/geometry.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr int32_t kHeld = 1;
constexpr int32_t kFailed = 2;
// Objects carrying this attribute bit are measured with their height; others are measured on the
// plane.
constexpr int32_t kThreeDPositioned = 1 << 22;

void Decide(TriggerRun& run, bool holds) {
    run.ConditionResult = holds ? kHeld : kFailed;
}

// Runs a condition's test; a step that fails inside it makes the condition hold.
template <class F>
void ConditionTest(TriggerRun& run, F&& test) {
    if (!TriggerStep(run, test)) run.ConditionResult = kHeld;
}

// One common bit is enough: mask 6 matches word 4. A mask of 0 never matches.
bool SharesBit(int32_t word, const Variant& mask) {
    return (word & ScriptInt32(mask)) != 0;
}

// A probability or distance field: a literal, or minus a variable; left in WorkValue.
double ValueOfField(TriggerRun& run, const Variant& field) {
    run.WorkValue = OperandValue(run, field);
    return ScriptNumber(run.WorkValue);
}

// Draws r from [0, 1) at single precision.
float DrawSingle() {
    // Narrowing a double just below 1 can round up to 1.0, so that case is replaced by the largest
    // float below 1 and a probability just under 1 can still fail.
    const float r = static_cast<float>(Rnd());
    return r < 1.0f ? r : 0.99999994f;
}

}  // namespace

void IfAttributeRow(TriggerRun& run, TriggerRecord& row) {
    ConditionTest(run, [&] {
        if (row.TriggerOwnerKind == 1) {
            // With no triggering monster there is no decision, unlike IfExistsRow, which decides
            // failed.
            if (run.TriggeringMonster <= 0) return;
            const MonsterRecord& m = MonsterRow(run.TriggeringMonster);
            // A third value of exactly -1 turns the test to the movement flags; it has no effect
            // for objects.
            const bool movement = row.TriggerValue3.IsNumber() && row.TriggerValue3.Number == -1;
            Decide(run, SharesBit(movement ? m.MovementFlags : m.Attributes, row.TriggerValue1));
        } else {
            if (run.TriggeringObject <= 0) return;
            Decide(run, SharesBit(ObjectRow(run.TriggeringObject).Attributes, row.TriggerValue1));
        }
    });
}

void IfCellStatusRow(TriggerRun& run, TriggerRecord& row) {
    ConditionTest(run, [&] {
        long column = 0;
        long line = 0;
        // A positive second value names the cell directly, counted from 1. Otherwise the source's
        // position is used, counted from 0, so 3.7 becomes column 4.
        if (row.TriggerValue2.Number > 0) {
            column = RoundToInt32(ScriptSingle(row.TriggerValue2));
            line = RoundToInt32(ScriptSingle(row.TriggerValue3));
        } else {
            // A position no cell number reaches (a script may put it anywhere) fails here.
            column = static_cast<long>(RoundToInt32(Int(run.TriggeringX))) + 1;
            line = static_cast<long>(RoundToInt32(Int(run.TriggeringY))) + 1;
        }
        const int32_t mask = ScriptInt32(row.TriggerValue1);
        Decide(run, (Data.LevelMap(column, line) & mask) != 0);
    });
}

void IfExistsRow(TriggerRun& run, TriggerRecord& row) {
    ConditionTest(run, [&] {
        if (row.TriggerOwnerKind == 1) {
            if (run.TriggeringMonster <= 0) return Decide(run, false);
            Decide(run, MonsterRow(run.TriggeringMonster).HitPoints > 0);
        } else {
            if (run.TriggeringObject <= 0) return Decide(run, false);
            const int32_t type = ObjectRow(run.TriggeringObject).ObjectType;
            // Only object types 1 to 49 count as existing.
            Decide(run, type > 0 && type < 50);
        }
    });
}

void IfRandomRow(TriggerRun& run, TriggerRecord& row) {
    double p = 0;
    // A probability that is no number never holds.
    if (!TriggerStep(run, [&] { p = ValueOfField(run, row.TriggerValue1); }))
        return Decide(run, false);
    // With p = 0.25, draws up to and including 0.25 hold. A p of 1 or more always holds and a
    // negative one never does. The negated comparison also makes a NaN hold.
    Decide(run, !(DrawSingle() > p));
}

void IfCharacterProximityRow(TriggerRun& run, TriggerRecord& row) {
    double d = 0;
    if (!TriggerStep(run, [&] { d = ValueOfField(run, row.TriggerValue1); }))
        return Decide(run, false);
    // Set beforehand so that each early return below is a failed condition, not an undecided one.
    // A step failing inside the monster's test still turns it into held.
    run.ConditionResult = kFailed;
    const float px = World.PlayerX;
    const float py = World.PlayerY;
    if (row.TriggerOwnerKind == 1) {
        if (run.TriggeringMonster <= 0) return;
        ConditionTest(run, [&] {
            const MonsterRecord& m = MonsterRow(run.TriggeringMonster);
            // Size is taken off, so the distance runs to the monster's edge: 10 away with size 2
            // gives 8. The comparison is strict here, so d = 8 fails, while the object test below
            // accepts equality.
            const float e =
                Distance3D(px, py, m.PositionX, m.PositionY, World.PlayerZ, m.PositionZ) - m.Size;
            Decide(run, e < d);
        });
        return;
    }
    // A stale object row beyond the table is not read: the condition fails.
    const int32_t o = run.TriggeringObject;
    if (o <= 0 || o > Data.ObjectCount || !Data.ObjectTable.Contains(o)) return;
    const ObjectRecord& obj = Data.ObjectTable[o];
    // Without the bit both heights are passed as 0, which leaves the plane distance whatever the
    // player's height.
    const bool threeD = (obj.Attributes & kThreeDPositioned) != 0;
    const float e = Distance3D(px, py, obj.PositionX, obj.PositionY, threeD ? World.PlayerZ : 0.0f,
                               threeD ? obj.PositionZ : 0.0f) -
                    obj.Size;
    Decide(run, e <= d);
}

void IfTriggeredByRow(TriggerRun& run, TriggerRecord& row) {
    ConditionTest(run, [&] {
        bool same = true;
        // Owner id 0 accepts any source; otherwise the id is looked up and its row number must
        // equal the triggering one.
        if (row.TriggerOwnerId != 0) {
            same = row.TriggerOwnerKind == 1
                       ? run.TriggeringMonster == FindMonsterById(row.TriggerOwnerId)
                       : run.TriggeringObject == FindObjectById(row.TriggerOwnerId);
        }
        if (!same) return Decide(run, false);
        const int32_t mask = ScriptInt32(row.TriggerValue1);
        // A mask of 0 accepts every attribute; otherwise one shared bit is enough.
        Decide(run, mask == 0 || (run.Attribute & mask) != 0);
    });
}

}  // namespace vorrik
