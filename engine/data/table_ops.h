#pragma once
#include <cstdint>

namespace vorrik {

// Row operations on the world tables (Data). Every row number goes through the checked
// accessor: a row outside the allocated rows raises a subscript error for the caller's
// boundary to handle. The row-initialising operations and the trigger copy name the source
// first; the repository copies name the destination first.

// Zeroes the monster's runtime values, then writes the reset values (source 0) or copies
// the definition columns from the source row. Identifier, score, sound handles, hit and
// death times stay as the row's previous occupant left them.
void InitMonsterRow(int32_t source, int32_t destination);
// The same for objects (source 0 or less resets); a copy includes the identifier.
void InitObjectRow(int32_t source, int32_t destination);

// Reallocate to rows 0..count keeping the rows that remain; new rows are zero. The
// monster and object tables and the repositories hold at most 32,767 rows: a larger count
// raises an overflow error and a negative one a subscript error, before anything changes.
// The counts (MonsterCount ...) are the caller's to set.
void ResizeMonsterTable(int32_t count);
void ResizeObjectTable(int32_t count);
void ResizeTriggerTable(int32_t count);
void ResizeMonsterRepository(int32_t count);
void ResizeObjectRepository(int32_t count);

// Free the whole table: not even row 0 exists until it is resized again.
void EraseMonsterTable();
void EraseObjectTable();

void MonsterToRepository(int32_t repositoryRow, int32_t monsterRow);
void RepositoryToMonster(int32_t monsterRow, int32_t repositoryRow);
void ObjectToRepository(int32_t repositoryRow, int32_t objectRow);
void RepositoryToObject(int32_t objectRow, int32_t repositoryRow);

// Copies the stored trigger columns; the source line too in designer mode while the level
// carries trace lines. The resolved links and the owner cache stay.
void CopyTriggerRecord(int32_t source, int32_t destination);

// The row for a new monster: the first free row (hit points 0 or less), else a new last
// row. At 32,767 rows with none free it raises an overflow error and leaves the table and
// MonsterCount as they were.
int32_t AllocateMonsterRow();
// The same for objects: the first row of type 0, else a new last row.
int32_t AllocateObjectRow();

// Copies the live monster and object tables into the repositories: template row t is
// table row t.
void FillRepositories();

// The first monster (object) row from 1 to the count whose identifier is `id`, free rows
// included; 0 when none. A count above the allocated rows is read only as far as the rows go.
int32_t FindMonsterById(int32_t id);
int32_t FindObjectById(int32_t id);

}  // namespace vorrik
