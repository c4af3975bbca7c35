/*
 * Compiles a weapon-hit rule into one ScriptRow. The weapon number goes to Value1, the target to
 * the owner fields or Value2, and word 3 then picks between a sound with an optional damage word
 * and a trigger label kept in ElseLabel. The first error ends the work, so a refused row can be
 * left partly filled.
 */
#include "engine/script/weapon_hit_statement.h"

#include "engine/audio/sound_file_check.h"
#include "engine/data/data_state.h"
#include "engine/data/row_types.h"
#include "engine/script/script_resolvers.h"

namespace vorrik {

namespace {

// Counts the keyword too, so the last word allowed has index 5.
constexpr int kMostWords = 6;

// The target of a rule: the player, a monster or object, or a region.
bool ReadHitTarget(const std::string& word, ScriptRow& row, std::string& error) {
    if (word == "CHARACTER") {
        row.Value2 = Variant(-1.0);
        return true;
    }
    std::string ownerError;
    ResolveMonsterOrObject(word, row.OwnerKind, row.OwnerId, ownerError);
    if (ownerError.empty()) return true;
    // Drops whatever the failed lookup left, so a region row names no owner.
    row.OwnerKind = 0;
    row.OwnerId = 0;
    int32_t code = 0;
    std::string regionError;
    ResolveRegionName(word, code, regionError);
    if (!regionError.empty()) {
        error = "Invalid Monster, Object, or Region name";
        return false;
    }
    row.Value2 = Variant(static_cast<double>(code));
    return true;
}

// DEFAULT and DEFAULTDAMAGE write nothing, leaving Text1 and Value3 as they came in.
void ReadHitSound(const ScriptWords& words, ScriptRow& row, std::string& error) {
    const std::string& sound = words.Need(4);
    if (sound == "NOSOUND") {
        row.Text1 = "NOSOUND";
    } else if (sound != "DEFAULT") {
        if (SoundFileMissing(sound)) {
            error = "Wave File not found";
            return;
        }
        row.Text1 = sound;
    }
    // Word 5 is read only when it is the last; with seven words the caller reports the count
    // instead.
    if (words.Last() + 1 != kMostWords) return;
    if (words.Word(5) == "NODAMAGE")
        row.Value3 = Variant(-1.0);
    else if (words.Word(5) != "DEFAULTDAMAGE")
        error = "Invalid keyword in parameter 6";
}

}  // namespace

void CompileSetWeaponHit(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kSetWeaponHit;
    Variant weapon(words.Need(1));
    double number = 0;
    if (!IsNumberInRange(weapon, 1, static_cast<float>(Data.WeaponCount)) ||
        !IsScriptNumber(words.Word(1), number)) {
        error = "non-numeric or out of range weapon value";
        return;
    }
    row.Value1 = Variant(number);
    if (!ReadHitTarget(words.Operand(2), row, error)) return;
    const std::string& form = words.Need(3);
    if (form == "TO") {
        ReadHitSound(words, row, error);
    } else if (form == "EXECUTETRIGGER") {
        CheckLabelName(words.Operand(4), row.ElseLabel, error);
    } else {
        error = "Parameter 4 must be the keywords ExecuteTrigger or TO";
    }
    if (!error.empty()) return;
    if (words.Last() + 1 > kMostWords) error = kWordCountError;
}

}  // namespace vorrik
