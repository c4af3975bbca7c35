/*
 * Checks the operands of sound statements and turns each line into a ScriptRow. A handler sets the
 * row type, reads operands from left to right into the row's values and texts, and returns at the
 * first refusal with its message in `error`. Named sound files are checked here, while the line is
 * compiled. Surplus words are mostly tested last, through CountCheck; CompileSoundRoutine instead
 * wants an exact count before it reads a channel.
 */
#include "engine/script/sound_statements.h"

#include <array>
#include <string_view>

#include "engine/audio/sound_file_check.h"
#include "engine/audio/sound_spec.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/row_types.h"
#include "engine/script/script_resolvers.h"
#include "engine/script/script_state.h"

namespace vorrik {

namespace {

constexpr int kAllSoundsOperation = 10;

void CountCheck(const ScriptWords& words, int most, std::string& error) {
    // Last() is the index of the last operand and the first operand is word 1, so `most` is a
    // number of operands without the keyword.
    if (words.Last() > most) error = kWordCountError;
}

// A channel word within range, as the number it reads as.
bool ReadChannel(const std::string& word, float low, float high, ScriptRow& row,
                 std::string& error) {
    Variant channel(word);
    double number = 0;
    if (!IsNumberInRange(channel, low, high) || !IsScriptNumber(word, number)) {
        error = "Invalid handle number";
        return false;
    }
    row.Value1 = Variant(number);
    return true;
}

// One sound of a keyword pair: refused when its file is missing, stored quoted if blank.
bool ReadPairSound(const std::string& word, const std::string& missingMessage, std::string& text,
                   std::string& error) {
    if (SoundFileMissing(word)) {
        error = missingMessage;
        return false;
    }
    text = QuoteIfBlank(Variant(word));
    return true;
}

}  // namespace

void CompilePlaySound(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kPlaySound;
    if (words.Quoted[1]) {
        // The call serves as a check, with -1 as refusal; the row keeps the text and not the
        // result.
        if (PlaySoundSpec(words.Need(1), 0, -1, 0, 0, true, 0) == -1) {
            error = "Bad sound file name or parameters.";
            return;
        }
        row.Text1 = words.Word(1);
    } else {
        int32_t kind = 0;
        double number = 0;
        // The resolver's message goes into a local and is dropped, so a literal and an unresolved
        // name are refused with the same text. Kind 2 is a variable, whose number goes into
        // Value1.
        std::string operandError;
        ResolveOperand(words.Need(1), kind, number, operandError);
        if (kind != 2) {
            error = "Numeric literal not allowed.";
            return;
        }
        row.Value1 = Variant(number);
    }
    CountCheck(words, 1, error);
}

void CompileSetAmbient(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kSetAmbient;
    if (SoundFileMissing(words.Need(1))) {
        error = "File not found in parameter 2";
        return;
    }
    row.Text1 = words.Word(1);
    ExpectKeyword(words.Need(2), "FOR", error);
    if (!error.empty()) return;
    const std::string& direction = words.Need(3);
    // An empty slot names no direction: the tables are empty outside designer mode.
    for (int i = 1; i <= kDirectionSlots; ++i) {
        const std::string& name = Script.DirectionNames[static_cast<std::size_t>(i)];
        // The words are compared in capitals, so the table name is raised to match: NORTH meets
        // North at slot 3 and Value1 becomes 3.
        if (!name.empty() && UCase(name) == direction) {
            row.Value1 = Variant(static_cast<double>(i));
            break;
        }
    }
    // Relies on the row arriving with Value1 at 0; a match has written 1 or more there.
    if (row.Value1.Number == 0) {
        error = "Invalid named direction";
        return;
    }
    if (words.Last() > 3) {
        ExpectKeyword(words.Need(4), "VOLUME", error);
        if (!error.empty()) return;
        Variant volume(words.Need(5));
        if (!IsNumberInRange(volume, -10000, 0)) {
            error = "non-numeric or out of range volume value";
            return;
        }
        // The interpreter reads the volume from the text as written.
        row.Value2 = Variant(words.Word(5));
    }
    CountCheck(words, 5, error);
}

void CompileStopSoundHandle(const ScriptWords& words, ScriptRow& row, std::string& error) {
    // Shares its row type with CompileSoundRoutine but leaves Text3 alone, where that handler
    // writes an operation number.
    row.Type = RowType::kSoundRoutine;
    if (!ReadChannel(words.Need(1), 1, 10, row, error)) return;
    CountCheck(words, 1, error);
}

void CompileSoundRoutine(const ScriptWords& words, ScriptRow& row, std::string& error) {
    struct Operation {
        std::string_view word;
        int words;
    };
    // An entry's place plus one is the number stored in Text3, so the order is data and ALLSOUNDS
    // must stay at kAllSoundsOperation. `words` is the exact index of the last operand: PAN is
    // operation 6 and needs 3, for the operation, a channel and a value.
    static constexpr std::array<Operation, 10> kOperations = {{{"ISPLAYING", 2},
                                                               {"STOP", 2},
                                                               {"WAIT", 2},
                                                               {"STOPSOUNDQUEUE", 1},
                                                               {"FINISHQUEUE", 1},
                                                               {"PAN", 3},
                                                               {"VOLUME", 3},
                                                               {"FREQUENCY", 3},
                                                               {"WAITINTERRUPT", 2},
                                                               {"ALLSOUNDS", 2}}};
    row.Type = RowType::kSoundRoutine;
    const std::string& name = words.Need(1);
    int operation = 0;
    for (std::size_t i = 0; i < kOperations.size() && operation == 0; ++i)
        if (name == kOperations[i].word) operation = static_cast<int>(i) + 1;
    if (operation == 0) {
        error = "bad sound operator";
        return;
    }
    row.Text3 = std::to_string(operation);
    if (words.Last() != kOperations[static_cast<std::size_t>(operation - 1)].words) {
        error = kWordCountError;
        return;
    }
    // Handled before the channel is read, because the second word here is STOP or INIT and not a
    // number.
    if (operation == kAllSoundsOperation) {
        if (words.Word(2) == "STOP") {
            row.Value1 = Variant(0.0);
        } else if (words.Word(2) == "INIT") {
            row.Value1 = Variant(1.0);
        } else {
            error = "Second argument must be Stop or Init";
        }
        return;
    }
    if (words.Last() >= 2 && !ReadChannel(words.Word(2), 0, 20, row, error)) return;
    // A literal goes into Value2, a variable's number into Value3. PAN 3 500 gives Text3 "6",
    // Value1 3 and Value2 500; with variable 12 in place of 500, Value3 is 12 and Value2 is left
    // alone.
    if (words.Last() == 3) {
        int32_t kind = 0;
        double number = 0;
        ResolveOperand(words.Operand(3), kind, number, error);
        if (!error.empty()) return;
        double single = 0;
        if (kind == 1 && LiteralToSingle(number, single, error)) row.Value2 = Variant(single);
        if (kind == 2) row.Value3 = Variant(number);
    }
}

void CompileSetStepSounds(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kSetStepSounds;
    int32_t code = 0;
    ResolveRegionName(words.Operand(1), code, error);
    if (!error.empty()) return;
    row.Value1 = Variant(static_cast<double>(code));
    // Pairs start at word 2 and may come in any order; a repeated keyword replaces the earlier
    // sound. Need(k + 1) throws when the last keyword has no sound. The region and three pairs
    // make the seven words allowed below.
    for (int k = 2; k <= words.Last(); k += 2) {
        const std::string& keyword = words.Word(k);
        const bool known = keyword == "STEP" || keyword == "NEARWALL" || keyword == "REGIONNAME";
        if (!known) {
            error = "Invalid keyword " + keyword;
            return;
        }
        const std::string& sound = words.Need(k + 1);
        const bool read =
            keyword == "STEP" ? ReadPairSound(sound, "Step file name not found", row.Text2, error)
            : keyword == "NEARWALL"
                ? ReadPairSound(sound, "near wall file name not found", row.Text3, error)
                : ReadPairSound(sound, "Region name file name not found", row.Text1, error);
        if (!read) return;
    }
    CountCheck(words, 7, error);
}

void CompileSetSound(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kSetSound;
    ResolveMonsterOrObject(words.Operand(1), row.OwnerKind, row.OwnerId, error);
    if (!error.empty()) return;
    // Works as the loop in CompileSetStepSounds, with NAME into Text2 and SOUND into Text3. The
    // owner and two pairs make the five words allowed below.
    for (int k = 2; k <= words.Last(); k += 2) {
        const std::string& keyword = words.Word(k);
        if (keyword != "NAME" && keyword != "SOUND") {
            error = "Invalid keyword";
            return;
        }
        const std::string& sound = words.Need(k + 1);
        const bool read =
            keyword == "NAME"
                ? ReadPairSound(sound, "Name wave file name not found", row.Text2, error)
                : ReadPairSound(sound, "Sound wave file name not found", row.Text3, error);
        if (!read) return;
    }
    CountCheck(words, 5, error);
}

}  // namespace vorrik
