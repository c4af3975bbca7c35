/*
 * Manages the rows of the monster, object and trigger tables in Data, and of the two repositories
 * that hold monster and object templates. Tables are sized here, rows are set up by reset or copy,
 * and free rows are reused before a table grows. FillRepositories takes the templates from the
 * tables' current rows, and the RepositoryTo functions put a template back into a table row.
 * Searches and allocation work on rows from 1, so 0 can stand for "none" or "no source".
 */
#include "engine/data/table_ops.h"

#include <algorithm>
#include <string>

#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/parse_number.h"
#include "engine/data/record_columns.h"
#include "engine/shell/engine_settings.h"

namespace vorrik {

namespace {

// Rows 1 to the count, as far as the table holds them: a damaged level's count may stand
// above the rows it allocated.
template <class Rows, class Match>
int32_t FirstRow(const Rows& table, int32_t count, Match match) {
    // With a count of 40 and an upper bound of 25, rows 1 to 25 are searched; a count of 0 or less
    // searches none.
    const int32_t last = std::min<int32_t>(count, static_cast<int32_t>(table.UpperBound()));
    for (int32_t row = 1; row <= last; ++row)
        if (match(table[row])) return row;
    return 0;
}

constexpr int32_t kMaxRows16 = 32767;

// A negative count is refused before the table is touched.
template <class Row>
void Resize(RowTable<Row>& table, int32_t count) {
    if (count < 0) ThrowSubscript();
    table.Resize(count);
}

// The monster and object tables and the repositories count their rows in 16 bits.
template <class Row>
void Resize16(RowTable<Row>& table, int32_t count) {
    // 32767 rows still pass, 32768 do not; negative counts are left to Resize.
    if (count > kMaxRows16) ThrowOverflow();
    Resize(table, count);
}

// Runtime values zeroed, then the definition columns reset or copied from the source.
template <class Record>
void InitRow(RowTable<Record>& table, int32_t source, int32_t destination, bool reset) {
    Record& d = table[destination];
    if (reset) {
        ResetColumns(d, kZeroedOnInit, false);
        ResetColumns(d, kRowDefinition, true);
    } else {
        const Record& s = table[source];
        ResetColumns(d, kZeroedOnInit, false);
        CopyColumns(s, d, kRowDefinition);
    }
}
}  // namespace

// Only source 0 resets the row; any other value is used as a row number.
void InitMonsterRow(int32_t source, int32_t destination) {
    InitRow(Data.MonsterTable, source, destination, source == 0);
}

// Here a negative source resets the row too.
void InitObjectRow(int32_t source, int32_t destination) {
    InitRow(Data.ObjectTable, source, destination, source <= 0);
}

void ResizeMonsterTable(int32_t count) {
    Resize16(Data.MonsterTable, count);
}

void ResizeObjectTable(int32_t count) {
    Resize16(Data.ObjectTable, count);
}

void ResizeTriggerTable(int32_t count) {
    Resize(Data.TriggerTable, count);
}

void ResizeMonsterRepository(int32_t count) {
    Resize16(Data.MonsterRepository, count);
}

void ResizeObjectRepository(int32_t count) {
    Resize16(Data.ObjectRepository, count);
}

void EraseMonsterTable() {
    Data.MonsterTable.Clear();
}
void EraseObjectTable() {
    Data.ObjectTable.Clear();
}

void MonsterToRepository(int32_t repositoryRow, int32_t monsterRow) {
    MonsterRepositoryRow& r = Data.MonsterRepository[repositoryRow];
    const MonsterRecord& m = Data.MonsterTable[monsterRow];
    // The repository keeps the id as text, so it is converted apart from the template columns;
    // RepositoryToMonster parses it back.
    r.MonsterId = std::to_string(m.MonsterId);
    static_cast<MonsterTemplateColumns&>(r) = m;
}

void RepositoryToMonster(int32_t monsterRow, int32_t repositoryRow) {
    MonsterRecord& m = Data.MonsterTable[monsterRow];
    const MonsterRepositoryRow& r = Data.MonsterRepository[repositoryRow];
    m.MonsterId = RoundToInt32(ParseNumber(r.MonsterId));
    static_cast<MonsterTemplateColumns&>(m) = r;
}

void ObjectToRepository(int32_t repositoryRow, int32_t objectRow) {
    Data.ObjectRepository[repositoryRow] = Data.ObjectTable[objectRow];
}

void RepositoryToObject(int32_t objectRow, int32_t repositoryRow) {
    // The cast limits the assignment to the template columns; the row's other fields keep their
    // values.
    static_cast<ObjectTemplateColumns&>(Data.ObjectTable[objectRow]) =
        Data.ObjectRepository[repositoryRow];
}

void CopyTriggerRecord(int32_t source, int32_t destination) {
    const TriggerRecord& s = Data.TriggerTable[source];
    TriggerRecord& d = Data.TriggerTable[destination];
    CopyColumns(s, d, kRowDefinition);
    // The line is copied only while tracing in developer mode; otherwise this step leaves the
    // destination's own.
    if (Settings.DeveloperMode && Data.TraceFlag != 0) d.TriggerLine = s.TriggerLine;
}

// Returns the first row without hit points, its old contents still in place. With 5 monsters and
// row 3 at 0 hit points it gives 3; with all alive it grows the table and gives 6. Until the
// caller sets hit points above 0, a reused row is handed out again by the next call.
int32_t AllocateMonsterRow() {
    for (int32_t i = 1; i <= Data.MonsterCount; ++i)
        if (Data.MonsterTable[i].HitPoints <= 0) return i;
    ResizeMonsterTable(Data.MonsterCount + 1);
    // The count rises only after the resize, so a refused resize leaves it unchanged.
    return ++Data.MonsterCount;
}

// Works as AllocateMonsterRow does, with type 0 marking a free row.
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
    // Template t comes from table row t, so both share one numbering at this point.
    for (int32_t t = 1; t <= Data.MonsterTemplateCount; ++t) MonsterToRepository(t, t);
    ResizeObjectRepository(Data.ObjectTemplateCount);
    for (int32_t t = 1; t <= Data.ObjectTemplateCount; ++t) ObjectToRepository(t, t);
}

// Hit points are not looked at, so a dead monster's row can match; of duplicate ids the lowest row
// wins.
int32_t FindMonsterById(int32_t id) {
    return FirstRow(Data.MonsterTable, Data.MonsterCount,
                    [id](const MonsterRecord& m) { return m.MonsterId == id; });
}

int32_t FindObjectById(int32_t id) {
    return FirstRow(Data.ObjectTable, Data.ObjectCount,
                    [id](const ObjectRecord& o) { return o.ObjectId == id; });
}

}  // namespace vorrik
