/*
 * Changes attribute bits on, or removes, the monster or object a row acts on. A monster is looked
 * for first and an object only when there is none; with neither, the row changes nothing. Setting
 * and clearing share one routine and differ only in its flag.
 */
#include "engine/triggers/attribute_rows.h"

#include "engine/audio/monster_sounds.h"
#include "engine/audio/sound_handles.h"
#include "engine/triggers/row_targets.h"
#include "engine/triggers/script_value.h"

namespace vorrik {

namespace {

// The kind is checked first, so a field that is not a number never matches, whatever its Number
// member holds.
bool FieldIs(const Variant& field, double value) {
    return field.IsNumber() && field.Number == value;
}

// Sets (on) or clears the row's bits: ALL makes every bit of both monster words, or of the
// object's word, one or zero.
void ChangeAttributes(TriggerRun& run, TriggerRecord& row, bool on) {
    const bool all = FieldIs(row.TriggerValue2, 1);
    auto change = [&](int32_t& word) {
        if (all) {
            word = on ? -1 : 0;
            return;
        }
        // With a word of 5, setting mask 2 gives 7 and clearing mask 4 gives 1.
        const int32_t mask = ScriptInt32(row.TriggerValue1);
        word = on ? (word | mask) : (word & ~mask);
    };
    if (MonsterRecord* m = ActingMonster(run, row)) {
        if (all) {
            change(m->Attributes);
            change(m->MovementFlags);
        } else {
            // A TriggerValue3 of -1 directs the mask to the movement word.
            change(FieldIs(row.TriggerValue3, -1) ? m->MovementFlags : m->Attributes);
        }
    } else if (ObjectRecord* o = ActingObject(run, row)) {
        change(o->Attributes);
    }
}

}  // namespace

void SetAttributeRow(TriggerRun& run, TriggerRecord& row) {
    ChangeAttributes(run, row, true);
}

void ClearAttributeRow(TriggerRun& run, TriggerRecord& row) {
    ChangeAttributes(run, row, false);
}

void RemoveRow(TriggerRun& run, TriggerRecord& row) {
    if (MonsterRecord* m = ActingMonster(run, row)) {
        m->HitPoints = -1;
        StopMonsterSounds(run.TriggeringMonster);
    } else if (ObjectRecord* o = ActingObject(run, row)) {
        o->ObjectType = 0;
        if (o->SoundBuffer > 0) DeleteSound(o->SoundBuffer);
    }
}

}  // namespace vorrik
