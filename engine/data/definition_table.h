#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/data/definition.h"

namespace vorrik {

// How a line's value is kept.
enum class LineKind : uint8_t {
    Text,         // as read
    UpperText,    // upper-cased
    TrimmedText,  // blanks removed at both ends
    Int16,        // whole numbers, nearest, halves to even; out of range is an error
    Int32,
    Single,
    Boolean,  // non-zero is true
    Number,   // kept as given: the number read from the file, a script's number or text
    List,     // a repeated line, read by its own rule
};

// Whether, and how, a level script may change the line while a game runs.
enum class RunTime : uint8_t {
    No,
    Yes,     // with the line's own kind
    AsText,  // as given: not upper-cased, not trimmed
    AsTrimmedText,
    ByPart,  // one comma field at a time
};

// Lines that do more than store one value.
enum class LineRule : uint8_t {
    None,
    GameCode,        // must match the game identity
    FormatVersion,   // must be 200
    Title,           // the game title on the first title label and the window
    Subtitle,        // the second title label
    Song,            // "name*count.ext"
    MinDistance,     // scaled into a sound distance
    UserLevels,      // ",n,m," list of levels in the user folder
    TurnRate,        // the number and its single-precision copy
    NumberParts,     // several comma-separated numbers
    NameParts,       // several comma-separated sound names
    NameEntry,       // one entry of a table of sound names
    StepEchoVolume,  // a low volume switches the step echoes off
    AmmoTypes,
    ArmourTypes,
    KeyBindings,
    MenuCount,
    SaveSlots,  // sizes the save-slot table
    OptionsMenus,
    ShellPrograms,
};

using DefinitionField =
    std::variant<std::monostate, std::string Definition::*, int16_t Definition::*,
                 int32_t Definition::*, float Definition::*, double Definition::*,
                 bool Definition::*, Variant Definition::*>;

// One numbered line of game.dm: its number as written, kind, the value an absent line
// gives, the setting it fills and whether it can change at run time. Lines without a
// setting are read in their place (and converted, so a bad value still fails) but not
// kept.
struct DefinitionLine {
    const char* Line;
    LineKind Kind;
    const char* Default;
    DefinitionField Field;
    RunTime Run;
    LineRule Rule = LineRule::None;
    // NameParts / NameEntry: the table of names; NumberParts: the number fields.
    Table<std::string> Definition::*Names = nullptr;
    std::array<float Definition::*, 3> Numbers{};
    // NameParts / NumberParts: how many fields are needed; NameEntry: which entry.
    int Parts = 0;
    // NameParts: the last field takes the rest of the value, commas included.
    bool LastTakesRest = true;
    // NameParts set at run time: trimmed.
    bool TrimPartsAtRunTime = true;
};

// Every line the reader asks for, in the order the file must give them.
std::span<const DefinitionLine> DefinitionCatalogue();

// The line's number as the reader compares it: single precision, rounded to 5 decimals.
float DefinitionLineNumber(double line);

// The catalogue line whose number equals `line` rounded to 4 decimals, or null.
const DefinitionLine* FindDefinitionLine(float line);

// ---- shared by the reader and the run-time setter

using DefinitionValue = std::variant<std::string, int16_t, int32_t, float, double, bool, Variant>;

// Stores a converted value into the line's setting; the kinds of the catalogue make the
// types agree.
void AssignDefinitionField(const DefinitionField& field, const DefinitionValue& value);

// Line 1.21: "name*count.ext" gives the name with the count removed and the count; a
// name without "*" longer than one character is one song.
void SetSongFromText(const std::string& value);

// Splits at the first `maxFields - 1` commas; the last field keeps the rest.
std::vector<std::string> SplitFields(const std::string& value, std::size_t maxFields);

// Line 1.3: a slot count the slot table cannot hold is a conversion failure.
int32_t CheckedSaveSlotCount(int32_t count);

// The failure of a line that holds fewer comma-separated fields than it needs.
[[noreturn]] void ThrowTooFewFields();

}  // namespace vorrik
