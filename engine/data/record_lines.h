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

// Reads the fields of one parsed line in order, converting value fields to the column's
// type: 32-bit columns round halves to even, and a number too large for the column raises
// an overflow error.
class FieldReader {
  public:
    FieldReader(std::string& line, long lineNumber) : line_(line), lineNumber_(lineNumber) {}
    std::string Text(std::string_view defaultText);
    double Value(std::string_view defaultText);
    int32_t Long(std::string_view defaultText);
    float Single(std::string_view defaultText);

  private:
    std::string& line_;
    long lineNumber_;
};

// Fill an existing row of the monster, object or trigger table from one record line;
// fields missing from the end of the line take their defaults.
void ParseMonsterLine(int32_t row, std::string line, long lineNumber);
void ParseObjectLine(int32_t row, std::string line, long lineNumber);
void ParseTriggerLine(int32_t row, std::string line, long lineNumber);

}  // namespace vorrik
