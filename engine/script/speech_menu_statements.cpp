/*
 * Compiles speech, menu, prompt and keystroke statements into rows. CompileTextSpeech picks a form
 * by its first operand and puts a code into Value1, which decides how the other fields are to be
 * read: 1 for TYPE, 2 for SAYVALUE, 3 for SAYTEXT or SAYSTRING, 4 for STOP. The other handlers use
 * a row type of their own and read required operands before optional keywords.
 */
#include "engine/script/speech_menu_statements.h"

#include "engine/audio/sound_file_check.h"
#include "engine/base/numbers.h"
#include "engine/data/row_types.h"
#include "engine/script/script_resolvers.h"

namespace vorrik {

namespace {

void CountCheck(const ScriptWords& words, int most, std::string& error) {
    if (words.Last() > most) error = kWordCountError;
}

// A number within range read from the word as written; false when it is not one.
bool NumberWithin(const std::string& word, float low, float high, double& number) {
    Variant value(word);
    return IsNumberInRange(value, low, high) && IsScriptNumber(word, number);
}

void CompileSayValue(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Value1 = Variant(2.0);
    int32_t kind = 0;
    double number = 0;
    ResolveOperand(words.Operand(2), kind, number, error);
    // Value2 takes the literal or the variable's number; Value3 is set for a variable only, which
    // tells the two apart. Variable 7 with ROUND 2 gives 7 in both and the places, 2, in Text1.
    if (kind != 0) row.Value2 = Variant(number);
    if (kind == 2) row.Value3 = Variant(number);
    // DEBUG stands third when there is no ROUND, and fifth after ROUND and its places.
    if (words.Word(3) == "DEBUG" || words.Word(5) == "DEBUG") row.Text2 = "1";
    // Stands for a line without ROUND; the number of places replaces it below.
    row.Text1 = "-1";
    if (words.Word(3) == "ROUND") {
        int32_t placesKind = 0;
        double places = 0;
        std::string placesError;
        ResolveOperand(words.Operand(4), placesKind, places, placesError);
        if (placesKind != 1) {
            error = "Numeric value must follow Round keyword.";
            return;
        }
        row.Text1 = LevelNumberText(places);
    }
    CountCheck(words, 5, error);
}

void CompileSayText(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Value1 = Variant(3.0);
    if (words.Quoted[2]) {
        row.Text1 = words.Need(2);
    } else {
        int32_t kind = 0;
        double number = 0;
        ResolveOperand(words.Need(2), kind, number, error);
        if (kind == 1) error = "Numeric value not allowed.";
        // Converting to float is undefined for a value outside its range, so such a number is not
        // stored.
        if (FitsSingle(number))
            row.Value2 = Variant(static_cast<double>(static_cast<float>(number)));
    }
    if (words.Word(3) == "DEBUG") row.Text2 = "1";
    CountCheck(words, 3, error);
}

// A variable operand of USERMENU into `value`; a literal is refused with its own message.
bool ReadMenuVariable(const std::string& word, const std::string& literalMessage, Variant& value,
                      std::string& error) {
    int32_t kind = 0;
    double number = 0;
    ResolveOperand(word, kind, number, error);
    if (!error.empty()) return false;
    if (kind == 1) {
        error = literalMessage;
        return false;
    }
    value = Variant(number);
    return true;
}

}  // namespace

void CompileTextSpeech(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kTextSpeech;
    const std::string& command = words.Need(1);
    if (command == "TYPE") {
        row.Value1 = Variant(1.0);
        float mode = 0;
        // The mode is stored whether or not this leaves a message, since `error` alone rejects the
        // line.
        NumberOrVariableInRange(words.Operand(2), mode, error, 0, 1000000);
        row.Value2 = Variant(static_cast<double>(mode));
        CountCheck(words, 2, error);
    } else if (command == "SAYVALUE") {
        CompileSayValue(words, row, error);
    } else if (command == "SAYTEXT" || command == "SAYSTRING") {
        CompileSayText(words, row, error);
    } else if (command == "STOP") {
        row.Value1 = Variant(4.0);
        CountCheck(words, 1, error);
    } else {
        error = "Invalid TextSpeech command.";
    }
}

void CompileSayVariable(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kSayVariable;
    int32_t kind = 0;
    double number = 0;
    std::string operandError;
    ResolveOperand(words.Operand(1), kind, number, operandError);
    // Literals and unresolved names share one message here; the resolver's own is dropped.
    if (kind != 2) {
        error = "Literal value not allowed";
        return;
    }
    row.Value1 = Variant(number);
    if (words.Last() > 1) {
        ExpectKeyword(words.Need(2), "VOLUME", error);
        if (!error.empty()) return;
        double volume = 0;
        if (!NumberWithin(words.Need(3), -10000, 0, volume)) {
            error = "non-numeric or out of range volume value";
            return;
        }
        // The parsed number is stored here, while CompileSetAmbient stores its volume as text.
        row.Value2 = Variant(volume);
    }
    CountCheck(words, 3, error);
}

void CompileUserMenu(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kUserMenu;
    const std::string& menu = words.Need(1);
    // Takes the part before the first slash, or the whole text when there is none, as find then
    // gives npos. The row still keeps the full text.
    const std::string first = menu.substr(0, menu.find('/'));
    // A first part with ## or a comma is taken as a list, and no file is looked for. "a,b/c"
    // passes on "a,b", while "menu/c" needs a sound file for "menu".
    const bool listed =
        first.find("##") != std::string::npos || first.find(',') != std::string::npos;
    if (!listed && SoundFileMissing(first)) {
        error = "File not found or bad format";
        return;
    }
    row.Text2 = menu;
    ExpectKeyword(words.Need(2), "RESULTIN", error);
    if (!error.empty()) return;
    if (!ReadMenuVariable(words.Operand(3), "Literal value not allowed for menu result", row.Value1,
                          error))
        return;
    // INCLUDES is optional, but once present it needs a variable too, whose number goes into
    // Value2.
    if (words.Last() > 3) {
        ExpectKeyword(words.Need(4), "INCLUDES", error);
        if (!error.empty()) return;
        if (!ReadMenuVariable(words.Operand(5), "Literal value not allowed for Includes value",
                              row.Value2, error))
            return;
    }
    CountCheck(words, 5, error);
}

void CompileTriggerPrompt(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kTriggerPrompt;
    // The text only has to be present; its content is not checked here.
    row.Text1 = words.Need(1);
    CountCheck(words, 1, error);
}

void CompileExecuteKeystroke(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kExecuteKeystroke;
    double reference = 0;
    if (!NumberWithin(words.Need(1), 1, 999, reference)) {
        error = "Invalid keystroke reference";
        return;
    }
    row.Value1 = Variant(reference);
    // Without a keyword Value2 is left as it came, so a row can show three cases: untouched, 1 for
    // ENABLE and 2 for DISABLE.
    if (words.Last() > 1) {
        if (words.Word(2) == "DISABLE") {
            row.Value2 = Variant(2.0);
        } else if (words.Word(2) == "ENABLE") {
            row.Value2 = Variant(1.0);
        } else {
            error = "Optional Keyword must be either Disable or Enable";
            return;
        }
    }
    CountCheck(words, 2, error);
}

}  // namespace vorrik
