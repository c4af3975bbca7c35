#include "engine/data/record_lines.h"

#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/parse_number.h"
#include "engine/start/shell.h"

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
    MonsterRecord& m = Data.MonsterTable[row];
    FieldReader f(line, lineNumber);
    m.PositionX = f.Single("");
    m.PositionY = f.Single("");
    m.Name = f.Text("");
    m.HitPower = f.Long("");
    m.HitPoints = f.Long("");
    m.Speed = f.Single("");
    m.Attributes = f.Long("");
    Data.MonsterSpareValue = f.Long("");
    m.TriggerName = f.Text("");
    m.Weapon = f.Long("");
    m.SoundWave = f.Text("");
    m.HitWave = f.Text("");
    m.DeathWave = f.Text("");
    m.PresenceChance = f.Single("");
    m.Size = f.Single(".07");
    m.NameWave = f.Text("n" + m.SoundWave);
    m.DetectDistance = f.Single("100");
    m.HitFrequency = f.Single("1");
    m.HitProbability = f.Single("1");
    m.MovementFlags = f.Long("0");
    m.AmmoCount = f.Long("30000");
    m.PositionZ = f.Single("0");
    m.TurnRate = f.Single("360");
    m.TriggerNumber = f.Long("0");
}

void ParseObjectLine(int32_t row, std::string line, long lineNumber) {
    ObjectRecord& o = Data.ObjectTable[row];
    FieldReader f(line, lineNumber);
    o.PositionX = f.Single("");
    o.PositionY = f.Single("");
    o.Name = f.Text("");
    o.ObjectType = f.Long("");
    o.Value1 = f.Single("");
    o.Value2 = f.Single("");
    o.Attributes = f.Long("");
    o.TriggerName = f.Text("");
    o.SoundWave = f.Text("");
    o.NameWave = f.Text("");
    o.Description = f.Text("");
    o.MonsterNumber = f.Long("");
    o.Size = f.Single("0");
    o.PositionZ = f.Single("0");
    o.TriggerNumber = f.Long("0");
}

void ParseTriggerLine(int32_t row, std::string line, long lineNumber) {
    TriggerRecord& t = Data.TriggerTable[row];
    FieldReader f(line, lineNumber);
    t.TriggerType = f.Long("");
    t.TriggerOwnerKind = f.Long("");
    t.TriggerOwnerId = f.Long("");
    t.TriggerValue1 = f.Value("");
    t.TriggerValue2 = f.Value("");
    t.TriggerValue3 = f.Value("");
    t.TriggerNextLabel = f.Text("");
    t.TriggerText1 = f.Text("");
    t.TriggerText2 = f.Text("");
    t.TriggerText3 = f.Text("");
    f.Text("");  // a blank placeholder field
    t.TriggerElseLabel = f.Text("");
    t.TriggerName = f.Text("");
    t.TriggerNext = f.Long("0");
    t.TriggerElse = f.Long("0");
}

}  // namespace vorrik
