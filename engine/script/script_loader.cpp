#include "engine/script/script_loader.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/row_types.h"
#include "engine/data/table_ops.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/script/label_check.h"
#include "engine/script/resolve_trigger_labels.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_editing.h"
#include "engine/script/script_state.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

namespace {

using platform::kIdYes;
using platform::kMbCritical;
using platform::kMbOkOnly;
using platform::kMbYesNo;

constexpr std::size_t kMaxOpenBlocks = 30;
// n rows with one label make n(n-1)/2 reports: a pasted block must not fill the memory.
constexpr int64_t kMostDuplicateReports = 1000;

// One label field of a row that waits for the place its block leads to.
struct Fixup {
    int32_t Row;
    bool ElseField;
};

// A block IF being read: its IF row, whether the IF row's else link still waits for the
// block's end (no ELSE line yet), and the fields that lead to the block's end.
struct OpenBlock {
    int32_t IfRow;
    bool ElsePending = true;
    std::vector<Fixup> Ends;
};

// What one load works with; none of it outlives the load.
struct ScriptLoad {
    std::string Listing;
    int32_t LineCounter = 0;
    int64_t ErrorCount = 0;
    // Per row 0 to the open row: its source line, whether it opened a block IF, and the
    // ELSE ("E") and ENDIF ("N") lines written directly before it, in their order.
    std::vector<int32_t> SourceLine{0, 0};
    std::vector<char> BlockIf{0, 0};
    std::vector<std::string> Marks{"", ""};

    // One error line, standing for `count` errors.
    void Report(const std::string& text, int64_t count = 1) {
        Listing += "Error: " + text + ". Line: " + NumberText(LineCounter) + ".\r\n";
        ErrorCount += count;
    }
    void Grow(int32_t openRow) {
        const auto size = static_cast<std::size_t>(openRow) + 1;
        SourceLine.resize(size, 0);
        BlockIf.resize(size, 0);
        Marks.resize(size);
    }
};

std::string LevelFileName(const char* stem, const char* extension) {
    return stem + std::to_string(Shell.Game.CurrentLevel) + extension;
}

// The listing's line number: its last four digits.
void AppendListingNumber(std::string& listing, int32_t line) {
    char digits[4];
    auto n = static_cast<unsigned>(line % 10000);
    for (int i = 3; i >= 0; --i, n /= 10) digits[i] = static_cast<char>('0' + n % 10);
    listing.append(digits, 4);
}

// Writes a file anew. The old one goes first: truncating a file just written makes the
// file system flush it at once, which would hold every reload up.
void ReplaceFile(const std::string& path, const std::string& bytes) {
    DeleteFile(path);
    WriteFileBytes(path, bytes);
}

void ErrorMessage(const std::string& text) {
    AskMsgBox(text, kMbOkOnly, "Error!");
}

// The include pass: the script with its COPYFILE lines replaced by the included files'
// lines, one level deep. False, after its message, when a file cannot be read.
bool ReadWithIncludes(std::vector<std::string>& work) {
    std::string bytes;
    const std::string path =
        ResolveInFolder(Shell.Folders.UserFolder, LevelFileName("Script", ".txt"));
    if (path.empty() || !ReadFileBytes(path, kTextFileBytes, bytes)) {
        if (!path.empty() && !NameIsFree(path))
            ReportUnreadableFile(path);
        else
            ErrorMessage(
                "Script file not found.  Must be in the form 'SCRIPTn.TXT' where n is the level "
                "number.");
        return false;
    }
    for (std::string& line : SplitLines(bytes)) {
        const std::string_view trimmed = TrimmedView(line);
        if (!StartsWithNoCase(trimmed, "COPYFILE")) {
            work.push_back(std::move(line));
            continue;
        }
        const std::string name = Trim(Mid(trimmed, 9));
        // An included name stays inside the user folder.
        const std::string included = ResolveInFolder(Shell.Folders.UserFolder, name);
        std::string includedBytes;
        if (included.empty() || !ReadFileBytes(included, kTextFileBytes, includedBytes)) {
            if (!included.empty() && !NameIsFree(included))
                ReportUnreadableFile(included);
            else
                ErrorMessage("Error opening " + name + ", found in CopyFile statement.");
            return false;
        }
        for (const std::string& includedLine : SplitLines(includedBytes))
            work.push_back(Trim(includedLine));
    }
    std::string text;
    text.reserve(bytes.size() + 2 * work.size());
    for (const std::string& line : work) text.append(line).append("\r\n");
    ReplaceFile(ResolveInFolder(Shell.Folders.UserFolder, "script.tmp"), text);
    return true;
}

void MoveOutputs(ScriptRow& out, TriggerRecord& t) {
    t.TriggerType = out.Type;
    t.TriggerOwnerKind = out.OwnerKind;
    t.TriggerOwnerId = out.OwnerId;
    t.TriggerValue1 = std::move(out.Value1);
    t.TriggerValue2 = std::move(out.Value2);
    t.TriggerValue3 = std::move(out.Value3);
    t.TriggerText1 = std::move(out.Text1);
    t.TriggerText2 = std::move(out.Text2);
    t.TriggerText3 = std::move(out.Text3);
    t.TriggerNextLabel = std::move(out.NextLabel);
    t.TriggerElseLabel = std::move(out.ElseLabel);
}

// One statement line into the open row; a row-making statement commits it and opens the
// next one.
void CompileStatement(ScriptLoad& load, const std::string& line, int32_t& openRow) {
    ScriptRow out;
    std::string error;
    CompileScriptLine(line, out, error);
    const auto r = static_cast<std::size_t>(openRow);
    if (out.NextLabel == kBlockIfMarker) load.BlockIf[r] = 1;
    if (out.NextLabel == kElseMarker) load.Marks[r] += 'E';
    if (out.NextLabel == kEndIfMarker) load.Marks[r] += 'N';
    if (out.NextLabel == kBlockIfMarker || out.NextLabel == kElseMarker ||
        out.NextLabel == kEndIfMarker)
        out.NextLabel.clear();
    TriggerRecord& t = Data.TriggerTable[openRow];
    MoveOutputs(out, t);
    load.SourceLine[r] = load.LineCounter;
    if (Settings.DeveloperMode && out.Type > RowType::kDeleted) t.TriggerLine = line;
    if (!error.empty()) load.Report(error);
    if (out.Type == RowType::kDeleted) return;
    if (t.TriggerNextLabel.empty()) t.TriggerNextLabel = "CONTINUE";
    const int32_t committed = openRow;
    const bool rowThere = Data.TriggerTable.UpperBound() > openRow;
    ResizeTriggerTable(openRow + 1);
    ++openRow;
    // A row the table grows by is a fresh one already.
    if (rowThere) Data.TriggerTable[openRow] = TriggerRecord{};
    load.Grow(openRow);
    TriggerRecord& done = Data.TriggerTable[committed];
    if (EqualsNoCase(done.TriggerNextLabel, "EXIT")) done.TriggerNextLabel.clear();
    if (EqualsNoCase(done.TriggerElseLabel, "EXIT")) done.TriggerElseLabel.clear();
}

// The reading pass: lists every line and compiles the statements; returns the open row.
int32_t ReadScript(ScriptLoad& load, const std::vector<std::string>& work) {
    int32_t openRow = 1;
    bool inComment = false;
    bool endMarker = false;
    for (const std::string& raw : work) {
        ++load.LineCounter;
        const std::string line = Trim(raw);
        AppendListingNumber(load.Listing, load.LineCounter);
        load.Listing.append(inComment ? "** " : " ").append(line).append("\r\n");
        if (!inComment && line.starts_with("/*")) inComment = true;
        if (inComment) {
            if (line.starts_with("*/")) inComment = false;
            continue;
        }
        if (line.empty()) continue;
        if (StartsWithNoCase(line, "ENDSCRIPT")) {
            endMarker = true;
            continue;
        }
        if (line.starts_with("'") || StartsWithNoCase(line, "NOTE")) continue;
        if (line.find(' ') == std::string::npos && line.back() == ':') {
            std::string& label = Data.TriggerTable[openRow].TriggerName;
            if (!label.empty()) load.Report("Two labels used together.");
            label = line.substr(0, line.size() - 1);
            continue;
        }
        // A table that cannot grow further is passed over; the load goes on.
        IgnoreErrors([&] { CompileStatement(load, line, openRow); });
    }
    if (!endMarker) load.Report("EndScript statement not found");
    return openRow;
}

// Labels every row, reports duplicates and links to labels no row carries.
void LabelPass(ScriptLoad& load) {
    const int32_t count = Data.TriggerCount;
    // Each row's label in capitals, and how many rows from each row on carry it.
    std::vector<std::string> upper(static_cast<std::size_t>(count) + 1);
    std::unordered_map<std::string, int32_t> later;
    for (int32_t i = 1; i <= count; ++i) {
        std::string& key = upper[static_cast<std::size_t>(i)];
        key = UCase(Data.TriggerTable[i].TriggerName);
        if (!key.empty()) ++later[key];
    }
    std::unordered_set<std::string> labels;
    int64_t listed = 0;
    int64_t unlisted = 0;
    for (int32_t i = 1; i <= count; ++i) {
        TriggerRecord& t = Data.TriggerTable[i];
        std::string& key = upper[static_cast<std::size_t>(i)];
        if (t.TriggerName.empty()) {
            t.TriggerName = std::to_string(i);
            labels.insert(t.TriggerName);
            continue;
        }
        const int64_t matches = --later[key];
        const int64_t shown = std::min(matches, kMostDuplicateReports - listed);
        for (int64_t m = 0; m < shown; ++m) load.Report("Duplicate label found: " + t.TriggerName);
        listed += shown;
        unlisted += matches - shown;
        labels.insert(std::move(key));
    }
    if (unlisted > 0)
        load.Report("Further duplicate label reports not listed:" + NumberText(unlisted), unlisted);
    if (count > 0 && EqualsNoCase(Data.TriggerTable[count].TriggerNextLabel, "CONTINUE"))
        Data.TriggerTable[count].TriggerNextLabel.clear();
    const auto resolve = [&](int32_t i, std::string& label, const char* notFound) {
        if (label.empty()) return;
        if (EqualsNoCase(label, "CONTINUE")) {
            label = i < count ? Data.TriggerTable[i + 1].TriggerName : "";
            return;
        }
        if (!labels.contains(UCase(label)))
            load.Report("Label " + label + notFound +
                        NumberText(load.SourceLine[static_cast<std::size_t>(i)]));
    };
    for (int32_t i = 1; i <= count; ++i) {
        TriggerRecord& t = Data.TriggerTable[i];
        resolve(i, t.TriggerNextLabel, " not found on line ");
        resolve(i, t.TriggerElseLabel, "  not found on line ");
    }
}

// Joins block IFs with their ELSE and ENDIF lines. The marks of a row are taken in the
// order written, and the place after the last statement is a row of its own that ends the
// chain, so a script may end in ENDIF. A part that ends right before an ELSE line leads to
// wherever the enclosing block's end leads.
void BlockIfPass(ScriptLoad& load) {
    const int32_t count = Data.TriggerCount;
    std::vector<OpenBlock> open;
    const auto field = [](const Fixup& f) -> std::string& {
        TriggerRecord& t = Data.TriggerTable[f.Row];
        return f.ElseField ? t.TriggerElseLabel : t.TriggerNextLabel;
    };
    for (int32_t i = 1; i <= count + 1; ++i) {
        const std::string label = i <= count ? Data.TriggerTable[i].TriggerName : "";
        const int32_t line = load.SourceLine[static_cast<std::size_t>(i)];
        // The fields that run on into this place: those naming it, on the row before.
        std::vector<Fixup> here;
        if (i > 1) {
            for (bool elseField : {false, true}) {
                const Fixup f{i - 1, elseField};
                if (field(f) == label && (i > count || !label.empty())) here.push_back(f);
            }
        }
        char previous = 0;
        for (char mark : load.Marks[static_cast<std::size_t>(i)]) {
            if (mark == 'E' && previous == 'E') continue;  // two ELSE lines act as one
            previous = mark;
            if (open.empty()) {
                load.Report(
                    (mark == 'E' ? "Else without If on Line " : "EndIf without If on line ") +
                    NumberText(line));
                return;
            }
            OpenBlock& top = open.back();
            if (mark == 'E') {
                top.Ends.insert(top.Ends.end(), here.begin(), here.end());
                here.assign(1, Fixup{top.IfRow, true});
                top.ElsePending = false;
            } else {
                here.insert(here.end(), top.Ends.begin(), top.Ends.end());
                if (top.ElsePending) here.push_back(Fixup{top.IfRow, true});
                open.pop_back();
            }
        }
        for (const Fixup& f : here) field(f) = label;
        if (i <= count && load.BlockIf[static_cast<std::size_t>(i)]) {
            if (open.size() == kMaxOpenBlocks) {
                load.Report("Too many nested If Then else statements.  Line " + NumberText(line));
                break;
            }
            open.push_back(OpenBlock{i});
        }
    }
    if (!open.empty()) load.Report("Insufficient EndIf commands.");
}

// Takes out the rows of EXIT statements, ends every chain that led to them, and closes
// the gaps; each row keeps its source line.
void RemoveExitRows() {
    std::unordered_set<std::string> removed;
    for (int32_t i = 1; i <= Data.TriggerCount; ++i) {
        TriggerRecord& t = Data.TriggerTable[i];
        if (t.TriggerType != RowType::kGoto || !t.TriggerNextLabel.empty()) continue;
        removed.insert(UCase(t.TriggerName));
        t.TriggerType = RowType::kDeleted;
    }
    int32_t kept = 0;
    for (int32_t i = 1; i <= Data.TriggerCount; ++i) {
        TriggerRecord& t = Data.TriggerTable[i];
        if (t.TriggerType == RowType::kDeleted) continue;
        if (removed.contains(UCase(t.TriggerNextLabel))) t.TriggerNextLabel.clear();
        if (removed.contains(UCase(t.TriggerElseLabel))) t.TriggerElseLabel.clear();
        if (++kept == i) continue;
        CopyTriggerRecord(i, kept);
        Data.TriggerTable[kept].TriggerLine = t.TriggerLine;
    }
    Data.TriggerCount = kept;
}

}  // namespace

void LoadLevelScript() {
    for (int i = 1; i <= kVariableNameSlots; ++i)
        Script.VariableAliases[static_cast<std::size_t>(i)].clear();
    std::vector<std::string> work;
    if (!ReadWithIncludes(work)) return;

    ScriptLoad load;
    ResizeTriggerTable(1);
    Data.TriggerTable[1] = TriggerRecord{};
    const int32_t openRow = ReadScript(load, work);
    Data.TriggerCount = openRow - 1;

    LabelPass(load);
    BlockIfPass(load);
    const std::string missing = CheckTriggerLabelReferences();
    if (!missing.empty()) load.Report("Label not found in triggers for " + missing + " trigger");
    ReplaceFile(ResolveInFolder(Shell.Folders.GameFolder, LevelFileName("Script", ".LST")),
                load.Listing);

    RemoveExitRows();
    if (load.ErrorCount > 0) {
        Data.TriggerCount = 0;
        const int answer = AskMsgBox("Errors found: " + NumberText(load.ErrorCount) +
                                         ". Incomplete compile. No triggers loaded. Would you "
                                         "like to view the List file?",
                                     kMbYesNo | kMbCritical, " Errors in compile. ");
        if (answer == kIdYes) EditListFile("error");
        return;
    }
    AskMsgBox("Script loaded successfully. Line Count =" + NumberText(load.LineCounter) +
                  ". Trigger Count = " + NumberText(Data.TriggerCount) + ".",
              kMbOkOnly, "");
    ResolveTriggerLabels();
}

void ReloadScriptCommand() {
    if (!Input.LevelBuildingMode) {
        AskMsgBox("You must be in Level Building mode to perform this function", kMbOkOnly,
                  "Error. ");
        return;
    }
    LoadLevelScript();
}

}  // namespace vorrik
