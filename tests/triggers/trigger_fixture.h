#pragma once
#include <cstdint>
#include <string>

#include "engine/data/data_state.h"
#include "engine/input/input_state.h"
#include "engine/shell/engine_settings.h"
#include "engine/triggers/run_trigger.h"
#include "engine/triggers/trigger_state.h"
#include "engine_test.h"

namespace vorrik::testing {

// Trigger rows as the level-script compiler stores them, built without a compiler.
inline TriggerRecord TriggerRow(int32_t type, double v1 = 0, double v2 = 0, double v3 = 0) {
    TriggerRecord t;
    t.TriggerType = type;
    t.TriggerValue1 = v1;
    t.TriggerValue2 = v2;
    t.TriggerValue3 = v3;
    return t;
}
// CALCULATE: variable `target` <op> the literal (or variable `variable` when not 0).
inline TriggerRecord CalcRow(int32_t target, const std::string& op, double literal,
                             int32_t variable = 0) {
    TriggerRecord t = TriggerRow(27, target, literal, variable);
    t.TriggerText2 = op;
    return t;
}
// IF: variable `first` <op> the literal (or variable `variable` when not 0).
inline TriggerRecord IfRow(int32_t first, const std::string& op, double literal,
                           int32_t variable = 0) {
    TriggerRecord t = TriggerRow(24, first, literal, variable);
    t.TriggerText2 = op;
    return t;
}
inline TriggerRecord Linked(TriggerRecord t, int32_t next, int32_t otherwise = 0) {
    t.TriggerNext = next;
    t.TriggerElse = otherwise;
    return t;
}
inline TriggerRecord Owned(TriggerRecord t, int32_t kind, int32_t id) {
    t.TriggerOwnerKind = kind;
    t.TriggerOwnerId = id;
    return t;
}

// A fresh engine with an empty trigger table that the test fills row by row.
class TriggerTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Data.TriggerTable.Resize(0);
        Data.TriggerCount = 0;
    }
    // Appends a row; returns its number.
    int32_t Add(TriggerRecord t) {
        Data.TriggerCount += 1;
        Data.TriggerTable.Resize(Data.TriggerCount);
        if (t.TriggerName.empty()) t.TriggerName = std::to_string(Data.TriggerCount);
        Data.TriggerTable[Data.TriggerCount] = std::move(t);
        return Data.TriggerCount;
    }
    // Monster and object rows with identifiers level 3 x 1000 + row.
    int32_t AddMonster(float x, float y, float z = 0) {
        Data.MonsterCount += 1;
        Data.MonsterTable.Resize(Data.MonsterCount);
        MonsterRecord& m = Data.MonsterTable[Data.MonsterCount];
        m.MonsterId = 3000 + Data.MonsterCount;
        m.PositionX = x;
        m.PositionY = y;
        m.PositionZ = z;
        m.HitPoints = 10;
        return Data.MonsterCount;
    }
    int32_t AddObject(float x, float y, float z = 0) {
        Data.ObjectCount += 1;
        Data.ObjectTable.Resize(Data.ObjectCount);
        ObjectRecord& o = Data.ObjectTable[Data.ObjectCount];
        o.ObjectId = 3000 + Data.ObjectCount;
        o.PositionX = x;
        o.PositionY = y;
        o.PositionZ = z;
        o.ObjectType = 1;
        return Data.ObjectCount;
    }
    // A fresh engine and fresh folders, for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }
    Variant& Var(int32_t n) { return Triggers.ScriptVariables[n]; }
    std::vector<platform::RecordedBox>& Boxes() { return hp->window.boxes; }
};

}  // namespace vorrik::testing
