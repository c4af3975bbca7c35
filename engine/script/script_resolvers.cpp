/*
 * Turns single words of a level script into the numbers a compiled row stores: owner identifiers,
 * attribute bits, coordinates, region codes, variable numbers and range-checked literals. Names
 * are looked up in the level's data tables or in the script name tables, so both must be filled
 * before a name can be found. IsScriptNumber is the shared numeric test; ResolveOperand tries it
 * before the variable names, and NumberOrVariableInRange builds on that result. The void resolvers
 * report a refusal through the error text, so a caller must start with it empty and test it before
 * using the results, some of which are written even when the word is refused.
 */
#include "engine/script/script_resolvers.h"

#include <cmath>
#include <limits>

#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/parse_number.h"
#include "engine/platform/platform.h"
#include "engine/script/script_state.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

namespace {

const std::string kNameSyntax = "Invalid monster or object name syntax";

// Index of the first slot from `first` to `last` equal to the text without regard to
// case; -1 when none. Empty slots match nothing.
template <class Names>
int FindName(const Names& names, int first, int last, const std::string& text) {
    // The last slot is included, so callers pass the highest slot and not a count. The result for
    // no match is -1 because slot 0 is a real entry in the attribute tables.
    for (int i = first; i <= last; ++i)
        if (!names[static_cast<std::size_t>(i)].empty() &&
            EqualsNoCase(names[static_cast<std::size_t>(i)], text))
            return i;
    return -1;
}

// The identifier of MONSTER-<n> or OBJECT-<n>, checked against the current level's rows.
void ResolveNumberedOwner(int32_t kind, const std::string& numberText, int32_t& id,
                          std::string& error) {
    double number = 0;
    if (!IsScriptNumber(numberText, number)) {
        error = "Numeric value must follow hyphen";
        return;
    }
    // The identifier is written before the checks below, so it holds the number even when an error
    // follows. 12034 splits into level 12 and row 34.
    id = RoundToInt32(number);
    const int32_t level = static_cast<int32_t>(Int(id / 1000.0));
    const int64_t row = static_cast<int64_t>(id) - static_cast<int64_t>(level) * 1000;
    // Only the current level's rows are at hand in the tables, so an identifier of another level
    // is accepted without checking its row.
    if (level != Shell.Game.CurrentLevel) return;
    if (kind == 1) {
        if (row < 1 || row > Data.MonsterCount)
            error = "Invalid object or monster number";
        else if (Data.MonsterTable[static_cast<long>(row)].HitPoints < 0)
            error = "Invalid monster number";
    } else if (row < 1 || row > Data.ObjectCount ||
               Data.ObjectTable[static_cast<long>(row)].ObjectType == 0) {
        error = "Invalid object number";
    }
}

// The one row from 1 to count that `matches`; the kind's texts for none and for two.
struct NameTexts {
    const char* Ambiguous;
    const char* NotFound;
};
constexpr NameTexts kMonsterTexts{"ambiguous monster name", "Monster not found"};
constexpr NameTexts kObjectTexts{"ambiguous object name", "Object not found"};

// Scans on after the first match, because only a second match can show that the name is ambiguous.
// Both failures return 0, which can't be a real row since rows start at 1; the error text tells
// them apart.
template <class Matches>
int32_t UniqueRow(int32_t count, Matches matches, const NameTexts& texts, std::string& error) {
    int32_t found = 0;
    for (int32_t r = 1; r <= count; ++r) {
        if (!matches(r)) continue;
        if (found != 0) {
            error = texts.Ambiguous;
            return 0;
        }
        found = r;
    }
    if (found == 0) error = texts.NotFound;
    return found;
}

}  // namespace

// Copies a blank only when the last character kept is not a blank, so "A   B" becomes "A B".
// Leading and trailing runs shrink to one blank and are not removed; tabs are left alone.
void CollapseBlanks(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    text = std::move(out);
}

bool IsScriptNumber(const std::string& text, double& value) {
    std::string copy(text);
    // Scripts are written with a decimal point, so under a decimal comma the text is converted
    // before parsing: ".5" becomes ",5" and then "0,5". The work is done on a copy, because
    // ParseCellReference still looks for the point in the original text afterwards.
    if (Shell.Startup.DecimalComma) {
        for (char& c : copy)
            if (c == '.') c = ',';
        if (!copy.empty() && copy[0] == ',') copy.insert(copy.begin(), '0');
    }
    return TextToNumber(copy, value);
}

// Tries the fixed words, then the numbered forms, then names marked @ or #. The comparisons with
// the fixed words and prefixes are case-sensitive and rely on the word being in capitals already;
// names are compared without regard to case.
void ResolveMonsterOrObject(const std::string& text, int32_t& kind, int32_t& id,
                            std::string& error) {
    if (text.empty()) return;
    try {
        if (text == "TRIGGERINGMONSTER" || text == "TRIGGERINGOBJECT") {
            kind = text == "TRIGGERINGMONSTER" ? 1 : 2;
            id = 0;
            return;
        }
        // Cleared so that a nonzero kind after the two prefix tests means a numbered form. A name
        // that is not found therefore leaves kind 0 and the identifier untouched.
        kind = 0;
        if (text.starts_with("MONSTER-")) kind = 1;
        if (text.starts_with("OBJECT-")) kind = 2;
        if (kind != 0) {
            // The prefix lengths: "MONSTER-" has 8 characters and "OBJECT-" has 7.
            ResolveNumberedOwner(kind, text.substr(kind == 1 ? 8 : 7), id, error);
            return;
        }
        const std::string name = text.substr(1);
        if (text[0] == '@') {
            const int32_t row = UniqueRow(
                Data.MonsterCount,
                [&](int32_t r) {
                    const MonsterRecord& m = Data.MonsterTable[r];
                    // Rows with negative hit points are passed over, so they neither match nor
                    // make a name ambiguous.
                    return m.HitPoints >= 0 && EqualsNoCase(m.Name, name);
                },
                kMonsterTexts, error);
            if (row == 0) return;
            kind = 1;
            // Builds the same form that the numbered words use: row 34 of level 12 gives 12034.
            // The product is taken in 64 bits before it is narrowed.
            id = static_cast<int32_t>(Shell.Game.CurrentLevel * 1000LL + row);
        } else if (text[0] == '#') {
            const int32_t row = UniqueRow(
                Data.ObjectCount,
                [&](int32_t r) {
                    const ObjectRecord& o = Data.ObjectTable[r];
                    return o.ObjectType > 0 && EqualsNoCase(o.Name, name);
                },
                kObjectTexts, error);
            if (row == 0) return;
            kind = 2;
            id = static_cast<int32_t>(Shell.Game.CurrentLevel * 1000LL + row);
        } else {
            error = kNameSyntax;
        }
    } catch (const EngineError&) {
        error = kNameSyntax;
    }
}

void ResolveTemplateReference(const std::string& text, int32_t& kind, int32_t& row,
                              std::string& error) {
    try {
        // An empty word is refused here, unlike in ResolveMonsterOrObject. The size test must come
        // first, as the marker character is read next.
        if (text.size() < 1 || (text[0] != '@' && text[0] != '#')) {
            error = kNameSyntax;
            return;
        }
        const std::string name = text.substr(1);
        if (text[0] == '@') {
            const int32_t found = UniqueRow(
                Data.MonsterTemplateCount,
                [&](int32_t r) {
                    const MonsterRepositoryRow& m = Data.MonsterRepository[r];
                    return m.HitPoints >= 0 && UCase(m.Name) == UCase(name);
                },
                kMonsterTexts, error);
            if (found == 0) return;
            kind = 1;
            row = found;
        } else {
            const int32_t found = UniqueRow(
                Data.ObjectTemplateCount,
                [&](int32_t r) {
                    const ObjectRepositoryRow& o = Data.ObjectRepository[r];
                    return o.ObjectType > 0 && UCase(o.Name) == UCase(name);
                },
                kObjectTexts, error);
            if (found == 0) return;
            kind = 2;
            row = found;
        }
    } catch (const EngineError&) {
        error = kNameSyntax;
    }
}

// Searches the table for the owner kind and returns the slot as a bit: slot 0 gives 1, slot 5
// gives 32. An empty word or a kind other than 1 or 2 is refused.
void AttributeBit(int32_t& kind, const std::string& text, int32_t& bit, std::string& error) {
    int i = -1;
    if (!text.empty() && kind == 1) {
        i = FindName(Script.MonsterAttributeNames, 0, kMonsterAttributeSlots, text);
        if (i < 0) {
            // The second table is searched only when the first has no match, so a name in both
            // resolves to the first. Both tables number their bits from slot 0, so the caller must
            // read the changed kind to know which set the bit belongs to.
            i = FindName(Script.MonsterMovementAttributeNames, 0, kMonsterMovementAttributeSlots,
                         text);
            if (i >= 0) kind = 3;
        }
    } else if (!text.empty() && kind == 2) {
        i = FindName(Script.ObjectAttributeNames, 0, kObjectAttributeSlots - 1, text);
    }
    if (i < 0) {
        error = "Invalid monster or object attribute - " + text;
        return;
    }
    bit = static_cast<int32_t>(1u << i);
}

void CharacterAttributeIndex(const std::string& text, int32_t& index, std::string& error) {
    // The search starts at slot 1, so an accepted index is never 0.
    const int i = text.empty()
                      ? -1
                      : FindName(Script.CharacterAttributeNames, 1, kCharacterAttributeSlots, text);
    if (i < 0) {
        error = "Invalid character attribute";
        return;
    }
    index = i;
}

void ExpectKeyword(const std::string& word, const std::string& expected, std::string& error) {
    if (UCase(word) != UCase(expected))
        error = "The keyword " + UCase(expected) + " is missing or incorrectly placed";
}

void ParseCellReference(int32_t mode, const std::string& text, const std::string& special,
                        double& x, double& y, std::string& error, bool checkBounds) {
    if (text.empty()) return;
    if (UCase(text) == UCase(special)) {
        x = 0;
        y = 0;
        return;
    }
    // Splits at the first comma; anything after it, further commas included, belongs to the Y
    // part.
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        error = "Missing comma from X Y parameter";
        return;
    }
    if (mode == 1 && text.find('.') != std::string::npos) {
        error = "Cell commands must not have decimal position in X Y parameters";
        return;
    }
    const std::string parts[2] = {text.substr(0, comma), text.substr(comma + 1)};
    for (int p = 0; p < 2; ++p) {
        double number = 0;
        if (!IsScriptNumber(parts[p], number)) {
            error = "X or Y is not numeric";
            return;
        }
        // Both parts need the point in mode 2: "3.5,4.0" passes, while "3.5,4" is refused at the
        // second part, when x has already been set to 3.5.
        if (mode == 2 && parts[p].find('.') == std::string::npos) {
            error = "X and Y values must have decimal points in this command";
            return;
        }
        (p == 0 ? x : y) = number;
        if (!checkBounds) continue;
        // Both ends are allowed, so 0 and the map width itself pass. The coordinate has been
        // stored by now, even if it is refused here.
        if (p == 0 && (number < 0 || number > Data.MapWidth)) {
            error = "X value out of maze bounds";
            return;
        }
        if (p == 1 && (number < 0 || number > Data.MapHeight)) {
            error = "Y value out of maze";
            return;
        }
    }
}

void ResolveRegionName(const std::string& text, int32_t& code, std::string& error) {
    if (text.empty()) return;
    // Tested before the table, so a region named WALL can't be reached by its name.
    if (UCase(text) == "WALL") {
        code = 1;
        return;
    }
    for (const RegionRecord& region : Data.RegionTable) {
        if (UCase(region.RegionName) == UCase(text)) {
            code = region.RegionBit;
            return;
        }
    }
    error = "Region name " + text + " not found";
}

// Tries a number, then a variable name, then an alias, and the first that fits wins. When nothing
// fits, kind becomes 0 and the value is left as it was; an empty word changes nothing at all.
void ResolveOperand(const std::string& text, int32_t& kind, double& value, std::string& error) {
    if (text.empty()) return;
    double number = 0;
    if (IsScriptNumber(text, number)) {
        kind = 1;
        value = number;
        return;
    }
    const int named = FindName(Script.VariableNames, 1, kVariableNameSlots, text);
    if (named >= 0) {
        kind = 2;
        value = named;
        return;
    }
    for (int i = 1; i <= kVariableNameSlots; ++i) {
        // Aliases in slots 250 to 299 are not considered, though the variables' own names in those
        // slots are found by the search above.
        if (i >= 250 && i <= 299) continue;
        const std::string& alias = Script.VariableAliases[static_cast<std::size_t>(i)];
        // Unlike the variable names, an alias must match exactly, case included.
        if (!alias.empty() && alias == text) {
            kind = 2;
            value = i;
            return;
        }
    }
    kind = 0;
    error = "Variable not found or value not numeric";
}

// Puts quotes around text that holds a blank, so that it still reads as one word. An empty value
// gives an empty string without quotes.
std::string QuoteIfBlank(const Variant& value) {
    const std::string text = value.IsText()    ? value.Text
                             : value.IsEmpty() ? std::string()
                                               : ShortestText(value.Number);
    return text.find(' ') == std::string::npos ? text : "\"" + text + "\"";
}

// An owner kind other than 1 or 2 is refused, including the 3 that AttributeBit can set.
void ResolveValueName(int32_t ownerKind, const std::string& text, int32_t& index,
                      std::string& error) {
    int i = -1;
    if (!text.empty() && ownerKind == 1)
        i = FindName(Script.MonsterValueNames, 1, kMonsterValueSlots, text);
    else if (!text.empty() && ownerKind == 2)
        i = FindName(Script.ObjectValueNames, 1, kObjectValueSlots, text);
    if (i < 0) {
        error = "Invalid monster or object value name ";
        return;
    }
    index = i;
}

void CheckLabelName(const std::string& word, std::string& label, std::string& error) {
    double number = 0;
    if (IsScriptNumber(word, number)) {
        error = "Numeric labels not allowed";
        return;
    }
    label = word;
}

namespace {

// Bounds read as written: a million is "1000000", not "1e+06".
std::string RangeMessage(float low, float high) {
    return "value is out of range.  Must be between " + LevelNumberText(low) + " and " +
           LevelNumberText(high);
}

}  // namespace

bool LiteralToSingle(double number, double& single, std::string& error) {
    // Tested before the cast, because converting a double outside the range of a float is
    // undefined in C++.
    if (!FitsSingle(number)) {
        const float largest = std::numeric_limits<float>::max();
        error = RangeMessage(-largest, largest);
        return false;
    }
    single = static_cast<float>(number);
    return true;
}

void NumberOrVariableInRange(const std::string& text, float& value, std::string& error, float low,
                             float high) {
    if (text.empty()) return;
    int32_t kind = 0;
    double number = 0;
    ResolveOperand(text, kind, number, error);
    if (kind == 0) return;
    if (kind == 2) {
        // The minus sign marks a variable, so variable 12 is stored as -12 and the range is not
        // applied to it. Telling it from a literal by sign relies on a range without negative
        // numbers.
        value = static_cast<float>(-number);
        return;
    }
    // A literal beyond single precision is refused rather than turned into infinity.
    const bool fits = FitsSingle(number);
    if (fits) value = static_cast<float>(number);
    // The bounds are compared with the double as read, not with the rounded single. A literal that
    // fits a single but lies outside the range sets the error and is still stored: with 0 to 100,
    // "250" leaves 250 in the value.
    if (!fits || number < low || number > high) error = RangeMessage(low, high);
}

bool IsNumberInRange(Variant& value, float low, float high) {
    // Changes the caller's own variant, so an empty field holds 0 afterwards. It then passes only
    // if the range includes 0.
    if (value.IsEmpty() || (value.IsText() && value.Text.empty())) value = Variant(0.0);
    double number = 0;
    if (value.IsText()) {
        if (!IsScriptNumber(value.Text, number)) return false;
    } else {
        number = value.Number;
    }
    return number >= low && number <= high;
}

// Shows the box only on refusal; an empty value is replaced by 0 here too, through
// IsNumberInRange.
bool ValidateNumberInRange(Variant& value, float low, float high) {
    if (IsNumberInRange(value, low, high)) return true;
    AskMsgBox("Invalid value.  The value must be numeric and be between " + ShortestText(low) +
                  " and " + ShortestText(high) + ".",
              platform::kMbOkOnly, "");
    return false;
}

}  // namespace vorrik
