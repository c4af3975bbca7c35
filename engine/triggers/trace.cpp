/*
 * Keeps the trigger trace: a text file that records what started a run, the rows it reached and
 * the values they held. No file stays open between lines; the path and level in Triggers are the
 * whole state, and TraceLine appends to that path each time. DebugRow opens and closes the trace
 * from a script, while the run and row functions format lines and write them inside TriggerStep,
 * so that a failed write counts as a failing step.
 */
#include "engine/triggers/trace.h"

#include <charconv>
#include <cmath>

#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/platform/files.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"
#include "engine/triggers/run_trigger.h"
#include "engine/triggers/script_value.h"
#include "engine/triggers/trigger_state.h"

namespace vorrik {

namespace {

constexpr int kErrDeviceIo = 57;
constexpr int kErrFileAccess = 75;
// The attribute bits that the name tables name: monsters 0 to 28, objects 0 to 23.
constexpr int32_t kLastMonsterAttributeBit = 28;
constexpr int32_t kLastObjectAttributeBit = 23;

// A decimal text in the trace's form: the 0 before the point dropped, a blank before a
// number that is not negative.
std::string TraceForm(std::string text) {
    // "0.25" becomes " .25" and "-0.5" becomes "-.5". A plain "0" has no point after it and keeps
    // its digit, giving " 0".
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t digits = negative ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' && text[digits + 1] == '.')
        text.erase(digits, 1);
    return negative ? text : " " + text;
}

// A position as the run-start lines write it: rounded to two decimals, halves to even.
std::string TracePosition(float value) {
    // For example, 0.125 scales to 12.5, rounds to the even 12 and is written as " .12".
    return TraceNumberText(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

}  // namespace

bool OpenTrace(bool append) {
    const std::string path = ResolveInFolder(Shell.Folders.UserFolder, "debug.dat");
    // Appending an empty text tests that the file can be written and keeps its content; writing an
    // empty text clears it.
    const bool opened =
        !path.empty() && (append ? AppendFileBytes(path, "") : WriteFileBytes(path, ""));
    if (!opened) return false;
    // Path and level change only after the file has opened, so a failure leaves both as they were.
    Triggers.DebugFile = path;
    Triggers.DebugLevel = Shell.Startup.DefaultDebugLevel;
    return true;
}

void CloseTrace() {
    Triggers.DebugLevel = 0;
    Triggers.DebugFile.clear();
}

void TraceLine(const std::string& line) {
    if (!AppendFileBytes(Triggers.DebugFile, line + "\r\n"))
        throw EngineError(kErrDeviceIo, "Device I/O error");
}

std::string TraceNumberText(double value) {
    return TraceForm(PlainNumberText(value));
}

std::string TraceValueText(const Variant& value) {
    if (value.IsEmpty()) return {};
    if (value.IsText()) return value.Text;
    // Zero, non-finite numbers and the other number kinds take the general path; the short form
    // below is for singles.
    if (value.Kind != VariantKind::Single || !std::isfinite(value.Number) || value.Number == 0)
        return PlainNumberText(value.Number);
    // A single with the fewest digits that read back as that single.
    char buf[64];
    // Narrowing back to float matters: a single 0.1 held as a double would otherwise show digits
    // beyond its precision. The longest float in fixed form fits the buffer, so the result code
    // needs no test.
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<float>(value.Number),
                                   std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

std::string TracePrintedValue(const Variant& value) {
    if (value.IsEmpty()) return {};
    if (value.IsText()) return value.Text;
    // The leading 0 is dropped before the separator changes, because TraceForm looks for a point.
    // With a decimal comma, 0.5 prints as " ,5 ".
    std::string text = TraceForm(TraceValueText(LiteralValue(value)));
    if (Shell.Startup.DecimalComma)
        for (char& c : text)
            if (c == '.') c = ',';
    return text + " ";
}

void TraceRunStart(const TriggerRun& run) {
    const std::string at =
        " at " + TracePosition(run.TriggeringX) + ", " + TracePosition(run.TriggeringY);
    std::string line;
    switch (run.SourceKind) {
        case kSourceMonster:
            line = "***Triggered by Monster " + NumberText(run.SourceIndex) + at;
            break;
        case kSourceObject:
            line = "***Triggered by object " + NumberText(run.SourceIndex) + at;
            break;
        case kSourcePlace:
            line = "***Triggered by Region" + at;
            break;
        case kSourcePlayer:
            line = "***Triggered by player" + at;
            break;
        default:
            // Other source kinds write no start line and no attribute line.
            return;
    }
    TriggerStep(run, [&] { TraceLine(line); });
    if ((run.SourceKind != kSourceMonster && run.SourceKind != kSourceObject) || run.Attribute <= 0)
        return;
    TriggerStep(run, [&] {
        // The attribute is a bit value, and its logarithm gives the bit number: 8 gives 3.
        // Rounding absorbs the small error of dividing two logarithms.
        const int32_t bit = RoundToInt32(std::log(run.Attribute) / std::log(2.0));
        const int32_t last =
            run.SourceKind == kSourceMonster ? kLastMonsterAttributeBit : kLastObjectAttributeBit;
        // Bits beyond the name tables are passed over without a line.
        if (bit < 0 || bit > last) return;
        TraceLine("Triggering Attribute: " + Up.TraceAttributeName(run.SourceKind, bit));
    });
}

void TraceRowHead(TriggerRun& run, const TriggerRecord& row) {
    // This line depends on developer mode and the level's trace flag; the value line below depends
    // on DebugLevel instead.
    if (Settings.DeveloperMode && Data.TraceFlag != 0)
        TriggerStep(run, [&] { TraceLine(row.TriggerName + " " + row.TriggerLine); });
    if (Triggers.DebugLevel < 3) return;
    // The label lives in the run, so a row with another owner kind keeps the one set by an earlier
    // row.
    if (row.TriggerOwnerKind == 1)
        run.TraceLabel = "Monster " + NumberText(run.TriggeringMonster) + " ";
    else if (row.TriggerOwnerKind == 2)
        run.TraceLabel = "Object " + NumberText(run.TriggeringObject) + " ";
    TriggerStep(run, [&] {
        TraceLine(run.TraceLabel + " val 1 " + TracePrintedValue(row.TriggerValue1) + " val 2 " +
                  TracePrintedValue(row.TriggerValue2) + " val 3 " +
                  TracePrintedValue(row.TriggerValue3));
    });
}

void TraceFailure() {
    TraceLine("Failure condition.");
}

void DebugRow(TriggerRun& run, TriggerRecord& row) {
    if (!Settings.DeveloperMode) return;
    const double option = row.TriggerValue1.Number;
    bool opened = true;
    if (option == 0) {
        if (Triggers.DebugLevel >= 1) CloseTrace();
    } else if (option == 1) {
        // Closing first means that a failed reopening leaves the trace off, not running at its old
        // level.
        if (Triggers.DebugLevel >= 1) CloseTrace();
        opened = OpenTrace(false);
    } else if (option == 2) {
        // Appending to a trace already running does nothing.
        if (Triggers.DebugLevel < 1) opened = OpenTrace(true);
    }
    // A trace that cannot be opened stays off, and says so once.
    if (!opened) ReportFailingStep(run, EngineError(kErrFileAccess, "Path/File access error"));
}

}  // namespace vorrik
