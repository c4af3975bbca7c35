/*
 * Splits comma-separated lines into fields and fills table rows from them. TakeField does the
 * splitting both for GetParam, which shortens the caller's string, and for FieldReader, which
 * moves a view along one line. The Parse functions pass a row to ParseRecordLine, which takes
 * fields from a FieldReader in column order.
 */
#include "engine/data/record_lines.h"

#include <string>

#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/parse_number.h"
#include "engine/data/record_columns.h"
#include "engine/shell/shell.h"

namespace vorrik {

namespace {
// Every file read field by field reports its errors with this wording.
void ReportFieldError(long lineNumber, const std::string& text) {
    LogError("Error found in level input file on line number " + NumberText(lineNumber) + "." +
             "\r\n" + text);
}
}  // namespace

namespace {

// Takes the next field off `rest`, a view of the line. A default that leaves more than its
// first field goes to `spill`, which `rest` then views.
std::string_view TakeField(std::string_view& rest, std::string& spill, bool text, long lineNumber,
                           std::string_view defaultText) {
    rest = TrimmedBlanksView(rest);
    if (!rest.empty() && rest[0] == ':') return {};
    // A default applies only once nothing is left: "5,,7" gives an empty second field, while "5,"
    // gives the second field its default.
    if (rest.empty()) {
        if (defaultText == "&") {
            ReportFieldError(lineNumber, "Too few parameters or missing parameter");
            return {};
        }
        if (text) {
            // Quoting a text default keeps a comma inside it from splitting it.
            if (defaultText.find('"') == std::string_view::npos) return defaultText;
            // A default with a quote inside can carry several fields: a","b becomes "a","b", which
            // gives a now and leaves "b" for the next call.
            spill.clear();
            spill += '"';
            spill += defaultText;
            spill += '"';
        } else {
            if (defaultText.empty()) return {};
            spill.assign(defaultText);
        }
        rest = spill;
    }
    std::size_t comma;
    std::string_view field;
    if (rest[0] != '"') {
        comma = rest.find(',');
        field = rest.substr(0, comma);
    } else {
        rest.remove_prefix(1);
        const std::size_t close = rest.find('"');
        if (close == std::string_view::npos) {
            // The opening quote is already gone, so the next call reads the leftover text as an
            // unquoted field.
            ReportFieldError(lineNumber, "Unmatching quotes in " + std::string(rest));
            return {};
        }
        field = rest.substr(0, close);
        rest.remove_prefix(close + 1);
        // Text between the closing quote and the next comma is dropped.
        comma = rest.find(',');
    }
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    return field;
}

}  // namespace

std::string GetParam(std::string& line, std::string_view kind, long lineNumber,
                     std::string_view defaultText) {
    std::string_view rest = line;
    std::string spill;
    std::string field(TakeField(rest, spill, kind == "S", lineNumber, defaultText));
    // The view may point into line itself, so a separate string is built before line is
    // overwritten.
    line = std::string(rest);
    return field;
}

std::string_view FieldReader::Take(bool text, std::string_view defaultText) {
    return TakeField(rest_, spill_, text, lineNumber_, defaultText);
}
std::string_view FieldReader::TextView(std::string_view defaultText) {
    return Take(true, defaultText);
}
double FieldReader::Value(std::string_view defaultText) {
    return ParseNumber(Take(false, defaultText));
}
int32_t FieldReader::Long(std::string_view defaultText) {
    return RoundToInt32(Value(defaultText));
}
float FieldReader::Single(std::string_view defaultText) {
    return ToSingle(Value(defaultText));
}

// Columns are assigned as they are read, so an overflow error leaves the row partly filled;
// ImportRecords then puts the whole table back.
void ParseMonsterLine(int32_t row, std::string_view line, long lineNumber) {
    ParseRecordLine(Data.MonsterTable[row], line, lineNumber);
}

// A line that ends after its twelfth field, MonsterNumber, gets "0" for Size, PositionZ and
// TriggerNumber.
void ParseObjectLine(int32_t row, std::string_view line, long lineNumber) {
    ParseRecordLine(Data.ObjectTable[row], line, lineNumber);
}

void ParseTriggerLine(int32_t row, std::string_view line, long lineNumber) {
    ParseRecordLine(Data.TriggerTable[row], line, lineNumber);
}

}  // namespace vorrik
