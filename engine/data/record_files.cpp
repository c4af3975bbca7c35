#include "engine/data/record_files.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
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

// One table's side of an import: its count, how a row is added and filled, which row is
// free, and how the table as it stood is kept and put back.
struct ImportTable {
    int32_t& count;
    void (*resize)(int32_t);
    void (*parse)(int32_t, std::string_view, long);
    bool (*isFree)(int32_t);
    std::function<std::function<void()>()> keep;  // answers the way back
};

// The table and its count as they stand now, to put back with the answer.
template <class Row>
std::function<std::function<void()>()> Keeper(RowTable<Row>& table, int32_t& count) {
    return [&table, &count] {
        return [&table, &count, saved = table, savedCount = count]() mutable {
            table = std::move(saved);
            count = savedCount;
        };
    };
}

ImportTable TableOf(int32_t kind) {
    switch (kind) {
        case kMonsterRecords:
            return {Data.MonsterCount, ResizeMonsterTable, ParseMonsterLine,
                    [](int32_t r) { return Data.MonsterTable[r].HitPoints < 0; },
                    Keeper(Data.MonsterTable, Data.MonsterCount)};
        case kObjectRecords:
            return {Data.ObjectCount, ResizeObjectTable, ParseObjectLine,
                    [](int32_t r) { return Data.ObjectTable[r].ObjectType <= 0; },
                    Keeper(Data.ObjectTable, Data.ObjectCount)};
        default:
            // Trigger rows are only ever appended: their order is the script's.
            return {Data.TriggerCount, ResizeTriggerTable, ParseTriggerLine, nullptr,
                    Keeper(Data.TriggerTable, Data.TriggerCount)};
    }
}

int32_t FirstFreeRow(const ImportTable& table) {
    for (int32_t row = 1; row <= table.count; ++row)
        if (table.isFree(row)) return row;
    return 0;
}

}  // namespace

std::string DesignerFilePath(const std::string& answer) {
    if (answer.find_first_of("\\/") != std::string::npos) return ResolvePath(answer);
    return ResolveInFolder(Shell.Folders.UserFolder, answer);
}

bool AskRecordFile(const std::string& prompt, std::string& path) {
    const std::string answer = Ask(prompt, "Enter File Name ");
    if (answer.empty()) return false;
    path = DesignerFilePath(answer);
    return true;
}

bool ReadImportFile(const std::string& path, std::string& bytes, bool& refused) {
    bool tooLarge = false;
    refused = false;
    if (!path.empty() && ReadFileBytesUpTo(path, kMaxImportBytes, bytes, tooLarge)) return true;
    if (tooLarge) {
        AskMsgBox(path + " is larger than " + std::to_string(kMaxImportBytes >> 20) +
                      " MB. Nothing was imported.",
                  platform::kMbOkOnly, "Error.");
        refused = true;
    } else if (!path.empty() && !NameIsFree(path)) {
        // Something stands at the name: it is not missing, and the designer is told why.
        AskMsgBox(path + " cannot be read: " + LastFileError() + ". Nothing was imported.",
                  platform::kMbOkOnly, "Error.");
        refused = true;
    }
    return false;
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
    bool refused = false;
    if (!ReadImportFile(path, bytes, refused)) {
        if (refused) return;
        throw EngineError(kErrFileNotFound, "File not found");
    }
    std::vector<std::string> lines = SplitLines(bytes);
    long lineNumber = 0;
    // The header line that an object export begins with names no record.
    if (!lines.empty() && lines.front() == kObjectHeader) {
        lines.erase(lines.begin());
        ++lineNumber;
    }

    const ImportTable table = TableOf(kind);
    const std::function<void()> putBack = table.keep();
    // An empty file imports nothing: a reload from it keeps the table rather than empty it.
    if (mode == kReload && !lines.empty()) table.count = 0;
    if (!table.isFree) mode = kAppend;
    try {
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
    } catch (const EngineError& e) {
        // A line that cannot be read leaves the table as it stood: never half an import.
        putBack();
        AskMsgBox("Line " + std::to_string(lineNumber) + " of " + path +
                      " cannot be read: " + e.Description + ". Nothing was imported.",
                  platform::kMbOkOnly, "Error.");
        return;
    }
    AskMsgBox("Done.", platform::kMbOkOnly, Settings.ProgramTitle);
}

}  // namespace vorrik
