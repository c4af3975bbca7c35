/*
 * Compiles one script line into the fields of a trigger row. CompileScriptLine resets the row, has
 * the line cut into upper-case words and passes them to the handler that the keyword table gives
 * for word 0. A line without a keyword but with an operator as its second word is tried again as a
 * CALCULATE statement. Handlers read their words through Need and Operand, which throw when a word
 * is missing, and CompileScriptLine turns that into the general syntax message. Condition handlers
 * finish in ConditionTail, which writes the labels or the block marker that the loader resolves
 * later.
 */
#include "engine/script/script_compiler.h"

#include <string_view>
#include <unordered_map>

#include "engine/base/engine_error.h"
#include "engine/base/text.h"
#include "engine/script/character_statements.h"
#include "engine/script/creation_statements.h"
#include "engine/script/flow_statements.h"
#include "engine/script/function_statement.h"
#include "engine/script/map_cell_statements.h"
#include "engine/script/monster_object_statements.h"
#include "engine/script/script_resolvers.h"
#include "engine/script/script_statement.h"
#include "engine/script/sound_statements.h"
#include "engine/script/speech_menu_statements.h"
#include "engine/script/timing_statements.h"
#include "engine/script/variable_statements.h"
#include "engine/script/weapon_hit_statement.h"

namespace vorrik {

namespace {

// Every keyword of the language with the handler of its statement.
const std::unordered_map<std::string_view, StatementHandler>& Keywords() {
    // Built on the first call and kept. The keys must be in capitals, since the tokenizer
    // upper-cases the line before the lookup.
    static const std::unordered_map<std::string_view, StatementHandler> table = {
        {"DEFINE", CompileDefine},
        {"ELSE", CompileElse},
        {"ENDIF", CompileEndIf},
        {"PLAYSOUND", CompilePlaySound},
        {"SETATTRIBUTE", CompileSetAttribute},
        {"IFATTRIBUTE", CompileIfAttribute},
        {"IFCELLSTATUS", CompileIfCellStatus},
        {"IFEXISTS", CompileIfExists},
        {"SETAMBIENT", CompileSetAmbient},
        {"TELEPORTCHARACTER", CompileTeleportCharacter},
        {"CHANGELEVEL", CompileChangeLevel},
        {"EXECUTEKEYSTROKE", CompileExecuteKeystroke},
        {"SAYVARIABLE", CompileSayVariable},
        {"SETCELLSTATUS", CompileSetCellStatus},
        {"REMOVE", CompileRemove},
        {"WAITSECONDS", CompileWaitSeconds},
        {"EVENTTIMERINSECONDS", CompileEventTimer},
        {"IFRANDOM", CompileIfRandom},
        {"ENDGAME", CompileEndGame},
        {"DESTROYREGION", CompileDestroyRegion},
        {"DESTROYBIO", CompileDestroyBio},
        {"DESTROYALL", CompileDestroyAll},
        {"IFCHARACTERPROXIMITY", CompileIfCharacterProximity},
        {"TELEPORT", CompileTeleport},
        {"SETCHARACTER", CompileSetCharacter},
        {"SETSYSTEM", CompileSetCharacter},
        {"STOPSOUNDHANDLE", CompileStopSoundHandle},
        {"SOUNDROUTINE", CompileSoundRoutine},
        {"IF", CompileIf},
        {"CALCULATE", CompileCalculate},
        {"CALC", CompileCalculate},
        {"SETSTEPSOUNDS", CompileSetStepSounds},
        {"SETSOUND", CompileSetSound},
        {"USERMENU", CompileUserMenu},
        {"SETTRIGGERING", CompileSetTriggering},
        {"SETVALUE", CompileSetValue},
        {"IFTRIGGEREDBY", CompileIfTriggeredBy},
        {"SETPATH", CompileSetPath},
        {"SETWEAPONHIT", CompileSetWeaponHit},
        {"DEBUG", CompileDebug},
        {"CALL", CompileCall},
        {"RETURN", CompileReturn},
        {"TRIGGERPROMPT", CompileTriggerPrompt},
        {"EXECUTEFUNCTION", CompileExecuteFunction},
        {"TEXTSPEECH", CompileTextSpeech},
        {"SAVELEVEL", CompileSaveLevel},
        {"CREATE", CompileCreate},
        {"GOTO", CompileGoto},
        {"EXIT", CompileExit},
    };
    return table;
}

// The operators that make a line without keyword a bare assignment.
constexpr std::string_view kAssignmentOperators = "+-*/?^#\\=%";

}  // namespace

// The returned views point at the string literals of the table, so they stay valid after the call.
std::vector<std::string_view> ScriptKeywords() {
    std::vector<std::string_view> words;
    words.reserve(Keywords().size());
    for (const auto& entry : Keywords()) words.push_back(entry.first);
    return words;
}

const std::string& ScriptWords::Word(int i) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    return Has(i) ? Words[static_cast<std::size_t>(i)] : kNone;
}

const std::string& ScriptWords::Need(int i) const {
    if (!Has(i)) ThrowSubscript();
    return Words[static_cast<std::size_t>(i)];
}

const std::string& ScriptWords::Operand(int i) const {
    const std::string& word = Need(i);
    // The splitter yields no empty words, so an empty operand was written as quotes with nothing
    // between them.
    if (word.empty()) ThrowSubscript();
    return word;
}

bool TokenizeScriptLine(const std::string& line, ScriptWords& words, std::string& error) {
    words.Words.clear();
    words.Words.reserve(kMaxOperandWords + 1);
    words.Quoted.fill(false);
    std::string_view text = TrimmedView(line);
    // An apostrophe starts the comment even inside quotes.
    text = text.substr(0, text.find('\''));
    // The comment is already cut here, so quotes inside it do not count towards the balance below.
    std::string work = UCase(text);
    // Tabs are removed, not turned into blanks, so two words with only a tab between them become
    // one.
    std::erase(work, '\t');
    bool inside = false;
    // Blanks inside quotes become underscores so that the split at blanks keeps a quoted text in
    // one piece. "big dog" is split as "BIG_DOG" and ends up as BIG DOG once the last loop has
    // dropped the quotes and restored the blank.
    for (char& c : work) {
        if (c == '"')
            inside = !inside;
        else if (c == ' ' && inside)
            c = '_';
    }
    if (inside) {
        error = "Unbalanced quotes";
        return false;
    }
    std::size_t at = 0;
    while (at < work.size()) {
        while (at < work.size() && work[at] == ' ') ++at;
        if (at >= work.size()) break;
        std::size_t end = work.find(' ', at);
        if (end == std::string::npos) end = work.size();
        words.Words.emplace_back(work, at, end - at);
        at = end;
    }
    // Starts at word 1, so a keyword in quotes keeps them and matches no entry of the table. The
    // limit check comes before Quoted is indexed, which has room for words 0 to 20.
    for (int i = 1; i <= words.Last(); ++i) {
        if (i > kMaxOperandWords) {
            error = kIllegalSyntax;
            return false;
        }
        std::string& w = words.Words[static_cast<std::size_t>(i)];
        // Only a word that begins with a quote counts as quoted; one with a quote further in keeps
        // its quotes and underscores.
        if (w.empty() || w[0] != '"') continue;
        words.Quoted[static_cast<std::size_t>(i)] = true;
        std::erase(w, '"');
        for (char& c : w)
            if (c == '_') c = ' ';
    }
    return true;
}

void CompileScriptLine(const std::string& line, ScriptRow& row, std::string& error) {
    std::string text = line;
    for (int pass = 0; pass < 2; ++pass) {
        row = ScriptRow{};
        ScriptWords words;
        if (!TokenizeScriptLine(text, words, error)) return;
        if (words.Words.empty()) {
            error = kIllegalSyntax;
            return;
        }
        const auto& keywords = Keywords();
        const auto handler = keywords.find(words.Word(0));
        if (handler != keywords.end()) {
            // A step that cannot read its word, or fails in any other way, rejects the
            // line with the general message, replacing what earlier steps had said.
            try {
                // A handler that throws may already have filled part of the row, so callers have
                // to go by `error`.
                handler->second(words, row, error);
            } catch (const EngineError&) {
                error = kIllegalSyntax;
            }
            return;
        }
        if (!words.Has(1)) {
            error = kIllegalSyntax;
            return;
        }
        if (pass == 1 || kAssignmentOperators.find(words.Word(1)) == std::string_view::npos) {
            error = "Invalid command " + words.Word(0);
            return;
        }
        text = "calculate " + line;
    }
}

// k moves on before each read. For IFEXISTS with k = 1, THEN is word 2, the label word 3, ELSE
// word 4 and the other label word 5.
void ConditionTail(const ScriptWords& words, int k, ScriptRow& row, std::string& error) {
    ExpectKeyword(words.Need(++k), "THEN", error);
    if (!error.empty()) return;
    if (k == words.Last()) {
        // Nothing after THEN makes this a block IF. The loader notes the row, clears the marker
        // and later links the row to its ELSE or ENDIF.
        row.NextLabel = kBlockIfMarker;
        return;
    }
    row.NextLabel = words.Word(++k);
    if (k == words.Last()) {
        // Without an ELSE part a failed condition runs on: the loader replaces CONTINUE with the
        // label of the next row.
        row.ElseLabel = "CONTINUE";
        return;
    }
    ExpectKeyword(words.Word(++k), "ELSE", error);
    if (!error.empty()) return;
    // Need, unlike Word, rejects a line that ends in ELSE.
    row.ElseLabel = words.Need(++k);
}

}  // namespace vorrik
