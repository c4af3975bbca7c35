#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorrik {

// Files of record lines that the level builder exports and imports: one monster, object
// or trigger row a line, in the layout of the level file.

// The kinds of record a file holds, as the designer chooses them.
enum RecordKind : int32_t { kMonsterRecords = 1, kObjectRecords = 2, kTriggerRecords = 3 };

// The file a designer's answer names: a name with a "\" or "/" is the path itself; any
// other names a file in the user folder, "" for a name that would leave it.
std::string DesignerFilePath(const std::string& answer);
// Asks for a record file's name under `prompt`. False for an empty or cancelled answer;
// `path` as DesignerFilePath gives it.
bool AskRecordFile(const std::string& prompt, std::string& path);

// The most an import reads: a longer file, or one without end, is refused.
constexpr std::size_t kMaxImportBytes = std::size_t{64} << 20;
// Reads a file for an import. False when it cannot be read; a file over kMaxImportBytes
// is refused with a box that says so, and `refused` is set.
bool ReadImportFile(const std::string& path, std::string& bytes, bool& refused);
// Asks for the kind of record under `title`; 0 for anything but 1, 2 or 3.
int32_t AskRecordKind(const std::string& title);

// Every row of the kind's table as record lines; objects after a header line of their
// column names.
std::string RecordFileText(int32_t kind);

// The builder's import: asks for the file, the kind and how to merge (1 reload, 2 reuse
// free rows first, 3 append), then fills one row per line of the file and says "Done.".
// A first line that is the object export's header is passed over. A file that cannot be
// read raises an error before any table changes; a line that cannot be read (a number
// too large for its column) leaves the table as it was, and a box names the line.
void ImportRecords();

}  // namespace vorrik
