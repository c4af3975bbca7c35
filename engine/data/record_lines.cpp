#include "engine/data/record_lines.h"

#include <utility>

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

std::string GetParam(std::string& line, std::string_view kind, long lineNumber,
                     std::string_view defaultText) {
    line = TrimBlanks(line);
    if (!line.empty() && line[0] == ':') return "";
    if (line.empty()) {
        if (defaultText == "&") {
            ReportFieldError(lineNumber, "Too few parameters or missing parameter");
            return "";
        }
        // Quoting a text default keeps a comma inside it from splitting it.
        line = kind == "S" ? "\"" + std::string(defaultText) + "\"" : std::string(defaultText);
        if (line.empty()) return "";
    }
    if (line[0] != '"') {
        std::size_t comma = line.find(',');
        std::string field = line.substr(0, comma);
        line = comma == std::string::npos ? "" : line.substr(comma + 1);
        return field;
    }
    line.erase(0, 1);
    std::size_t close = line.find('"');
    if (close == std::string::npos) {
        ReportFieldError(lineNumber, "Unmatching quotes in " + line);
        return "";
    }
    std::string field = line.substr(0, close);
    line.erase(0, close + 1);
    std::size_t comma = line.find(',');
    line = comma == std::string::npos ? "" : line.substr(comma + 1);
    return field;
}

std::string FieldReader::Text(std::string_view defaultText) {
    return GetParam(line_, "S", lineNumber_, defaultText);
}
double FieldReader::Value(std::string_view defaultText) {
    return ParseNumber(GetParam(line_, "V", lineNumber_, defaultText));
}
int32_t FieldReader::Long(std::string_view defaultText) {
    return RoundToInt32(Value(defaultText));
}
float FieldReader::Single(std::string_view defaultText) {
    return ToSingle(Value(defaultText));
}

void ParseMonsterLine(int32_t row, std::string line, long lineNumber) {
    ParseRecordLine(Data.MonsterTable[row], std::move(line), lineNumber);
}

void ParseObjectLine(int32_t row, std::string line, long lineNumber) {
    ParseRecordLine(Data.ObjectTable[row], std::move(line), lineNumber);
}

void ParseTriggerLine(int32_t row, std::string line, long lineNumber) {
    ParseRecordLine(Data.TriggerTable[row], std::move(line), lineNumber);
}

}  // namespace vorrik
