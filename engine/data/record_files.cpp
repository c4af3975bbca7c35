#include "engine/data/record_files.h"

#include <cmath>
#include <vector>

#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/level_file.h"
#include "engine/data/level_write.h"
#include "engine/data/parse_number.h"
#include "engine/data/record_lines.h"
#include "engine/data/table_ops.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

namespace {

enum MergeMode : int32_t { kReload = 1, kReuse = 2, kAppend = 3 };

constexpr const char* kObjectHeader =
    "\"X\",\"Y\",\"Name\",\"Type\",\"Value 1\",\"Value 2\",\"Attributes\",\"Trigger#\","
    "\"Sound Wave\",\"Name Wave\",\"Description\",\"Monster#\"";

std::string Ask(const std::string& prompt, const std::string& title) {
    std::string answer;
    if (!platform::Plat().window->InputBox(prompt, title, "", answer)) return {};
    return answer;
}

// The answer read as a number made whole; 0 for anything outside 1 to 3.
int32_t ChoiceOneToThree(const std::string& answer) {
    const double value = std::nearbyint(ParseNumber(answer));
    return value >= 1 && value <= 3 ? static_cast<int32_t>(value) : 0;
}

// One table's side of an import: its count, how a row is added and filled, which row is free.
struct ImportTable {
    int32_t& count;
    void (*resize)(int32_t);
    void (*parse)(int32_t, std::string, long);
    bool (*isFree)(int32_t);
};

ImportTable TableOf(int32_t kind) {
    switch (kind) {
        case kMonsterRecords:
            return {Data.MonsterCount, ResizeMonsterTable, ParseMonsterLine,
                    [](int32_t r) { return Data.MonsterTable[r].HitPoints < 0; }};
        case kObjectRecords:
            return {Data.ObjectCount, ResizeObjectTable, ParseObjectLine,
                    [](int32_t r) { return Data.ObjectTable[r].ObjectType <= 0; }};
        default:
            // Trigger rows are only ever appended: their order is the script's.
            return {Data.TriggerCount, ResizeTriggerTable, ParseTriggerLine, nullptr};
    }
}

int32_t FirstFreeRow(const ImportTable& table) {
    for (int32_t row = 1; row <= table.count; ++row)
        if (table.isFree(row)) return row;
    return 0;
}

}  // namespace

bool AskRecordFile(const std::string& prompt, std::string& path) {
    const std::string answer = Ask(prompt, "Enter File Name ");
    if (answer.empty()) return false;
    if (answer.find_first_of("\\/") != std::string::npos)
        path = ResolvePath(answer);
    else
        path = ResolveInFolder(Shell.Folders.UserFolder, answer);
    return true;
}

int32_t AskRecordKind(const std::string& title) {
    return ChoiceOneToThree(
        Ask("Enter 1 for Monsters,\r\n2 for Objects,\r\n3 for Triggers:", title));
}

std::string RecordFileText(int32_t kind) {
    LevelWriter w;
    if (kind == kMonsterRecords) {
        for (int32_t row = 1; row <= Data.MonsterCount; ++row) WriteMonsterRecord(w, row);
    } else if (kind == kObjectRecords) {
        w.RawLine(kObjectHeader);
        for (int32_t row = 1; row <= Data.ObjectCount; ++row) WriteObjectRecord(w, row);
    } else if (kind == kTriggerRecords) {
        for (int32_t row = 1; row <= Data.TriggerCount; ++row) WriteTriggerRecord(w, row);
    }
    return w.Text();
}

void ImportRecords() {
    std::string path;
    if (!AskRecordFile("Input File Name: ", path)) return;
    const int32_t kind = AskRecordKind("Enter Import Type");
    if (kind == 0) return;
    int32_t mode = ChoiceOneToThree(
        Ask("Enter 1 for reload, 2 to first reuse deleted records, and 3 to append.",
            "Enter Merge type."));
    if (mode == 0) {
        AskMsgBox("Bad entry", platform::kMbOkOnly, "Error.");
        return;
    }
    // The whole file is read before anything changes, so a file that cannot be read
    // leaves every table as it was.
    std::string bytes;
    if (path.empty() || !ReadFileBytes(path, bytes))
        throw EngineError(kErrFileNotFound, "File not found");
    const std::vector<std::string> lines = SplitLines(bytes);

    const ImportTable table = TableOf(kind);
    // An empty file imports nothing: a reload from it keeps the table rather than empty it.
    if (mode == kReload && !lines.empty()) table.count = 0;
    if (!table.isFree) mode = kAppend;
    long lineNumber = 0;
    for (const std::string& line : lines) {
        ++lineNumber;
        int32_t row = mode == kReuse ? FirstFreeRow(table) : 0;
        if (row == 0) {
            // Once no row is free, none will be: the rest of the file is appended.
            mode = kAppend;
            table.resize(table.count + 1);
            row = ++table.count;
        }
        table.parse(row, line, lineNumber);
    }
    AskMsgBox("Done.", platform::kMbOkOnly, Settings.ProgramTitle);
}

}  // namespace vorrik
