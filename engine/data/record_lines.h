#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorrik {

// Takes the next comma-separated field off `line` (which it trims and shortens). `kind` is
// "V" for a value or "S" for a text; `defaultText` stands in when the line is used up, "&"
// making the field required. A field in double quotes may hold commas. A line that begins
// with ":" yields "" and is never consumed. Errors go to error.log naming `lineNumber`, and
// the field reads as "".
std::string GetParam(std::string& line, std::string_view kind, long lineNumber,
                     std::string_view defaultText);

// Reads the fields of one parsed line in order, as GetParam takes them, from a view of the
// line (which must outlive the reader): converting value fields to the column's type,
// 32-bit columns rounding halves to even, and a number too large for the column raising
// an overflow error.
class FieldReader {
  public:
    FieldReader(std::string_view line, long lineNumber) : rest_(line), lineNumber_(lineNumber) {}
    FieldReader(std::string&&, long) = delete;  // the line must outlive the reader
    std::string Text(std::string_view defaultText) { return std::string(TextView(defaultText)); }
    // The text field as a view, good until the next field is read.
    std::string_view TextView(std::string_view defaultText);
    double Value(std::string_view defaultText);
    int32_t Long(std::string_view defaultText);
    float Single(std::string_view defaultText);

  private:
    std::string_view Take(bool text, std::string_view defaultText);

    std::string_view rest_;
    std::string spill_;  // the part of a default that follows its first field
    long lineNumber_;
};

// Fill an existing row of the monster, object or trigger table from one record line;
// fields missing from the end of the line take their defaults.
void ParseMonsterLine(int32_t row, std::string_view line, long lineNumber);
void ParseObjectLine(int32_t row, std::string_view line, long lineNumber);
void ParseTriggerLine(int32_t row, std::string_view line, long lineNumber);

}  // namespace vorrik
