#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// Files of record lines that the level builder exports and imports: one monster, object
// or trigger row a line, in the layout of the level file.

// The kinds of record a file holds, as the designer chooses them.
enum RecordKind : int32_t { kMonsterRecords = 1, kObjectRecords = 2, kTriggerRecords = 3 };

// Asks for a record file's name under `prompt`. False for an empty or cancelled answer.
// A name with a "\" or "/" is the path itself; any other names a file in the user folder.
// `path` is empty for a name that would leave the user folder.
bool AskRecordFile(const std::string& prompt, std::string& path);
// Asks for the kind of record under `title`; 0 for anything but 1, 2 or 3.
int32_t AskRecordKind(const std::string& title);

// Every row of the kind's table as record lines; objects after a header line of their
// column names.
std::string RecordFileText(int32_t kind);

// The builder's import: asks for the file, the kind and how to merge (1 reload, 2 reuse
// free rows first, 3 append), then fills one row per line of the file and says "Done.".
// A file that cannot be read raises an error before any table changes.
void ImportRecords();

}  // namespace vorrik
