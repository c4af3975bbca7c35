#include "engine/data/table_ops.h"

#include <string>

#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/parse_number.h"
#include "engine/shell/engine_settings.h"

namespace vorrik {

namespace {

constexpr int32_t kMaxRows16 = 32767;

// The 16-bit row count of the monster and object tables and the repositories.
void CheckCount16(int32_t count) {
    if (count > kMaxRows16) ThrowOverflow();
    if (count < 0) ThrowSubscript();
}

template <class Row>
void Resize(RowTable<Row>& table, int32_t count) {
    if (count < 0) ThrowSubscript();
    table.Resize(count);
}

void ZeroMonsterRuntime(MonsterRecord& m) {
    m.NextAttackTime = 0;
    m.Direction = 0;
    m.Work1 = 0;
    m.Work2 = 0;
    m.VerticalAcceleration = 0;
    m.VerticalSpeed = 0;
    m.TerminalVelocity = 0;
}

void ResetMonsterDefinition(MonsterRecord& m) {
    m.PositionX = 0;
    m.PositionY = 0;
    m.PositionZ = 0;
    m.Name.clear();
    m.HitPower = 0;
    m.HitPoints = 1;
    m.LastHitPoints = 1;
    m.OriginalHitPoints = 0;
    m.Speed = 0;
    m.Attributes = 0;
    m.OriginalAttributes = 0;
    m.Weapon = 0;
    m.SoundWave.clear();
    m.HitWave.clear();
    m.DeathWave.clear();
    m.PresenceChance = 1;
    m.Size = 0;
    m.NameWave.clear();
    m.DetectDistance = 100;
    m.HitFrequency = 0;
    m.HitProbability = 1;
    m.MovementFlags = 0;
    m.AmmoCount = 32767;
    m.TurnRate = 0;
    m.TriggerName.clear();
    m.TriggerNumber = -1;
}

void CopyMonsterDefinition(const MonsterRecord& s, MonsterRecord& d) {
    d.PositionX = s.PositionX;
    d.PositionY = s.PositionY;
    d.PositionZ = s.PositionZ;
    d.Name = s.Name;
    d.HitPower = s.HitPower;
    d.HitPoints = s.HitPoints;
    d.LastHitPoints = s.LastHitPoints;
    d.OriginalHitPoints = s.OriginalHitPoints;
    d.Speed = s.Speed;
    d.Attributes = s.Attributes;
    d.OriginalAttributes = s.OriginalAttributes;
    d.Weapon = s.Weapon;
    d.SoundWave = s.SoundWave;
    d.HitWave = s.HitWave;
    d.DeathWave = s.DeathWave;
    d.PresenceChance = s.PresenceChance;
    d.Size = s.Size;
    d.NameWave = s.NameWave;
    d.DetectDistance = s.DetectDistance;
    d.HitFrequency = s.HitFrequency;
    d.HitProbability = s.HitProbability;
    d.MovementFlags = s.MovementFlags;
    d.AmmoCount = s.AmmoCount;
    d.TurnRate = s.TurnRate;
    d.TriggerName = s.TriggerName;
    d.TriggerNumber = s.TriggerNumber;
}

void ZeroObjectRuntime(ObjectRecord& o) {
    o.LocatorFocus = 0;
    o.ContactFired = 0;
    o.Work1 = 0;
    o.Work2 = 0;
}

void ResetObjectDefinition(ObjectRecord& o) {
    o.ObjectId = 0;
    o.PositionX = 0;
    o.PositionY = 0;
    o.PositionZ = 0;
    o.ObjectType = 3;
    o.Attributes = 0;
    o.Value1 = 0;
    o.Value2 = 0;
    o.SoundWave.clear();
    o.NameWave.clear();
    o.TriggerName.clear();
    o.Name.clear();
    o.MonsterNumber = 0;
    o.Size = 0;
    o.TriggerNumber = 0;
}

void CopyObjectDefinition(const ObjectRecord& s, ObjectRecord& d) {
    d.ObjectId = s.ObjectId;
    d.PositionX = s.PositionX;
    d.PositionY = s.PositionY;
    d.PositionZ = s.PositionZ;
    d.ObjectType = s.ObjectType;
    d.Attributes = s.Attributes;
    d.Value1 = s.Value1;
    d.Value2 = s.Value2;
    d.SoundWave = s.SoundWave;
    d.NameWave = s.NameWave;
    d.TriggerName = s.TriggerName;
    d.Name = s.Name;
    d.MonsterNumber = s.MonsterNumber;
    d.Size = s.Size;
    d.TriggerNumber = s.TriggerNumber;
}

}  // namespace

void InitMonsterRow(int32_t source, int32_t destination) {
    MonsterRecord& d = Data.MonsterTable[destination];
    if (source == 0) {
        ZeroMonsterRuntime(d);
        ResetMonsterDefinition(d);
    } else {
        const MonsterRecord& s = Data.MonsterTable[source];
        ZeroMonsterRuntime(d);
        CopyMonsterDefinition(s, d);
    }
}

void InitObjectRow(int32_t source, int32_t destination) {
    ObjectRecord& d = Data.ObjectTable[destination];
    if (source <= 0) {
        ZeroObjectRuntime(d);
        ResetObjectDefinition(d);
    } else {
        const ObjectRecord& s = Data.ObjectTable[source];
        ZeroObjectRuntime(d);
        CopyObjectDefinition(s, d);
    }
}

void ResizeMonsterTable(int32_t count) {
    CheckCount16(count);
    Data.MonsterTable.Resize(count);
}

void ResizeObjectTable(int32_t count) {
    CheckCount16(count);
    Data.ObjectTable.Resize(count);
}

void ResizeTriggerTable(int32_t count) {
    Resize(Data.TriggerTable, count);
}

void ResizeMonsterRepository(int32_t count) {
    CheckCount16(count);
    Data.MonsterRepository.Resize(count);
}

void ResizeObjectRepository(int32_t count) {
    CheckCount16(count);
    Data.ObjectRepository.Resize(count);
}

void EraseMonsterTable() {
    Data.MonsterTable.Clear();
}
void EraseObjectTable() {
    Data.ObjectTable.Clear();
}

namespace {
// The columns a template row and a live row share; one list serves both directions.
template <class To, class From>
void CopyMonsterColumns(To& to, const From& from) {
    to.PositionX = from.PositionX;
    to.PositionY = from.PositionY;
    to.PositionZ = from.PositionZ;
    to.Name = from.Name;
    to.HitPower = from.HitPower;
    to.HitPoints = from.HitPoints;
    to.TurnRate = from.TurnRate;
    to.Work1 = from.Work1;
    to.Work2 = from.Work2;
    to.Speed = from.Speed;
    to.VerticalAcceleration = from.VerticalAcceleration;
    to.VerticalSpeed = from.VerticalSpeed;
    to.TerminalVelocity = from.TerminalVelocity;
    to.PresenceChance = from.PresenceChance;
    to.DetectDistance = from.DetectDistance;
    to.AmmoCount = from.AmmoCount;
    to.HitFrequency = from.HitFrequency;
    to.HitProbability = from.HitProbability;
    to.NameWave = from.NameWave;
    to.Attributes = from.Attributes;
    to.MovementFlags = from.MovementFlags;
    to.Weapon = from.Weapon;
    to.Size = from.Size;
    to.TriggerName = from.TriggerName;
    to.SoundWave = from.SoundWave;
    to.DeathWave = from.DeathWave;
    to.HitWave = from.HitWave;
    to.Direction = from.Direction;
}

template <class To, class From>
void CopyObjectColumns(To& to, const From& from) {
    to.PositionX = from.PositionX;
    to.PositionY = from.PositionY;
    to.PositionZ = from.PositionZ;
    to.Name = from.Name;
    to.Description = from.Description;
    to.SoundWave = from.SoundWave;
    to.NameWave = from.NameWave;
    to.ObjectType = from.ObjectType;
    to.Value1 = from.Value1;
    to.Value2 = from.Value2;
    to.Work1 = from.Work1;
    to.Work2 = from.Work2;
    to.Attributes = from.Attributes;
    to.MonsterNumber = from.MonsterNumber;
    to.TriggerName = from.TriggerName;
    to.Size = from.Size;
    to.VerticalAcceleration = from.VerticalAcceleration;
    to.VerticalSpeed = from.VerticalSpeed;
    to.TerminalVelocity = from.TerminalVelocity;
}
}  // namespace

void MonsterToRepository(int32_t repositoryRow, int32_t monsterRow) {
    MonsterRepositoryRow& r = Data.MonsterRepository[repositoryRow];
    const MonsterRecord& m = Data.MonsterTable[monsterRow];
    r.MonsterId = std::to_string(m.MonsterId);
    CopyMonsterColumns(r, m);
}

void RepositoryToMonster(int32_t monsterRow, int32_t repositoryRow) {
    MonsterRecord& m = Data.MonsterTable[monsterRow];
    const MonsterRepositoryRow& r = Data.MonsterRepository[repositoryRow];
    m.MonsterId = RoundToInt32(ParseNumber(r.MonsterId));
    CopyMonsterColumns(m, r);
}

void ObjectToRepository(int32_t repositoryRow, int32_t objectRow) {
    CopyObjectColumns(Data.ObjectRepository[repositoryRow], Data.ObjectTable[objectRow]);
}

void RepositoryToObject(int32_t objectRow, int32_t repositoryRow) {
    CopyObjectColumns(Data.ObjectTable[objectRow], Data.ObjectRepository[repositoryRow]);
}

void CopyTriggerRecord(int32_t source, int32_t destination) {
    const TriggerRecord& s = Data.TriggerTable[source];
    TriggerRecord& d = Data.TriggerTable[destination];
    d.TriggerName = s.TriggerName;
    d.TriggerNextLabel = s.TriggerNextLabel;
    d.TriggerElseLabel = s.TriggerElseLabel;
    d.TriggerType = s.TriggerType;
    d.TriggerOwnerKind = s.TriggerOwnerKind;
    d.TriggerOwnerId = s.TriggerOwnerId;
    d.TriggerValue1 = s.TriggerValue1;
    d.TriggerValue2 = s.TriggerValue2;
    d.TriggerValue3 = s.TriggerValue3;
    d.TriggerText1 = s.TriggerText1;
    d.TriggerText2 = s.TriggerText2;
    d.TriggerText3 = s.TriggerText3;
    if (Settings.DeveloperMode && Data.TraceFlag != 0) d.TriggerLine = s.TriggerLine;
}

int32_t AllocateMonsterRow() {
    for (int32_t i = 1; i <= Data.MonsterCount; ++i)
        if (Data.MonsterTable[i].HitPoints <= 0) return i;
    ResizeMonsterTable(Data.MonsterCount + 1);
    return ++Data.MonsterCount;
}

int32_t AllocateObjectRow() {
    for (int32_t i = 1; i <= Data.ObjectCount; ++i)
        if (Data.ObjectTable[i].ObjectType == 0) return i;
    ResizeObjectTable(Data.ObjectCount + 1);
    return ++Data.ObjectCount;
}

void FillRepositories() {
    Data.MonsterTemplateCount = Data.MonsterCount;
    Data.ObjectTemplateCount = Data.ObjectCount;
    ResizeMonsterRepository(Data.MonsterTemplateCount);
    for (int32_t t = 1; t <= Data.MonsterTemplateCount; ++t) MonsterToRepository(t, t);
    ResizeObjectRepository(Data.ObjectTemplateCount);
    for (int32_t t = 1; t <= Data.ObjectTemplateCount; ++t) ObjectToRepository(t, t);
}

}  // namespace vorrik
