/*
 * Moves one value between a numbered property of the acting monster or object and the trigger run.
 * Two tables map the property numbers used by scripts to record columns, and a column's type
 * decides how a value is wrapped or converted. SetValueRow picks the record and the direction: a
 * negative third value copies the property into a variable, anything else sets the property. Both
 * directions pass the value through run.WorkValue. Trigger names and sound volume bypass the
 * tables when set, because storing a column is not enough for them.
 */
#include "engine/triggers/owner_properties.h"

#include <array>

#include "engine/audio/sound_handles.h"
#include "engine/base/numbers.h"
#include "engine/triggers/row_targets.h"
#include "engine/triggers/script_value.h"
#include "engine/triggers/script_variables.h"

namespace vorrik {

namespace {

// One numbered property: a column of the record, of one of three types; a property with
// no column (the object's volume) has none of them.
template <class Record>
struct Property {
    // At most one of the three pointers is set. ReadProperty and StoreProperty test them in turn,
    // so the pointer that is set also tells the column's type.
    float Record::*Single = nullptr;
    int32_t Record::*Whole = nullptr;
    std::string Record::*Text = nullptr;
};

template <class Record>
constexpr Property<Record> S(float Record::*f) {
    return {f, nullptr, nullptr};
}
template <class Record>
constexpr Property<Record> I(int32_t Record::*f) {
    return {nullptr, f, nullptr};
}
template <class Record>
constexpr Property<Record> T(std::string Record::*f) {
    return {nullptr, nullptr, f};
}

using M = MonsterRecord;
using O = ObjectRecord;

// These numbers must match the positions in the tables below, since SetFrom handles them before it
// looks there.
constexpr int32_t kMonsterTriggerName = 27;
constexpr int32_t kObjectVolume = 14;
constexpr int32_t kObjectTriggerName = 18;

// Properties 1..27 in the order the level scripts number them (slot 0 unused).
const std::array<Property<M>, 28> kMonsterProperties = {{
    {},
    S<M>(&M::Speed),
    I<M>(&M::HitPower),
    I<M>(&M::HitPoints),
    I<M>(&M::Weapon),
    S<M>(&M::DetectDistance),
    S<M>(&M::HitProbability),
    S<M>(&M::HitFrequency),
    S<M>(&M::Size),
    I<M>(&M::Points),
    S<M>(&M::Direction),
    I<M>(&M::AmmoCount),
    S<M>(&M::PositionX),
    S<M>(&M::PositionY),
    S<M>(&M::PositionZ),
    S<M>(&M::TurnRate),
    S<M>(&M::Work1),
    S<M>(&M::Work2),
    I<M>(&M::OriginalHitPoints),
    T<M>(&M::Name),
    T<M>(&M::NameWave),
    T<M>(&M::SoundWave),
    S<M>(&M::VerticalAcceleration),
    S<M>(&M::VerticalSpeed),
    S<M>(&M::TerminalVelocity),
    T<M>(&M::HitWave),
    T<M>(&M::DeathWave),
    T<M>(&M::TriggerName),
}};

// Properties 1..18; 14, the volume of the object's sound, has no column.
const std::array<Property<O>, 19> kObjectProperties = {{
    {},
    S<O>(&O::Size),
    I<O>(&O::ObjectType),
    S<O>(&O::Value1),
    S<O>(&O::Value2),
    I<O>(&O::MonsterNumber),
    S<O>(&O::PositionX),
    S<O>(&O::PositionY),
    S<O>(&O::PositionZ),
    S<O>(&O::Work1),
    S<O>(&O::Work2),
    T<O>(&O::Name),
    T<O>(&O::NameWave),
    T<O>(&O::SoundWave),
    {},
    S<O>(&O::VerticalAcceleration),
    S<O>(&O::VerticalSpeed),
    S<O>(&O::TerminalVelocity),
    T<O>(&O::TriggerName),
}};

// Slot 0 is a filler, so the valid numbers run from 1 to N - 1: with 28 monster entries, 27 is
// found while 0 and 28 give null.
template <class Record, std::size_t N>
const Property<Record>* Find(const std::array<Property<Record>, N>& table, int32_t number) {
    if (number < 1 || number >= static_cast<int32_t>(N)) return nullptr;
    return &table[static_cast<std::size_t>(number)];
}

// The property's value with the column's type; false when it has no column.
template <class Record>
bool ReadProperty(const Record& r, const Property<Record>& p, Variant& out) {
    if (p.Single)
        out = Variant::Single(r.*p.Single);
    else if (p.Whole)
        out = Variant::Integer(r.*p.Whole);
    else if (p.Text)
        out = Variant(r.*p.Text);
    else
        return false;
    return true;
}

// Stores the value converted to the column's type; a failed conversion leaves the column.
template <class Record>
void StoreProperty(Record& r, const Property<Record>& p, const Variant& value) {
    // The conversion finishes before the assignment, which is why an error raised in it cannot
    // leave a half-written column.
    if (p.Single)
        r.*p.Single = ScriptSingle(value);
    else if (p.Whole)
        r.*p.Whole = ScriptInt32(value);
    else if (p.Text)
        r.*p.Text = ScriptText(value);
}

// Copies the property into variable n. Nothing is written when no value was read, so a
// variable is never overwritten with what an earlier row left behind.
void CopyInto(TriggerRun& run, TriggerRecord& row, MonsterRecord* m, ObjectRecord* o,
              int32_t property) {
    // The sign marks the direction and the magnitude names the variable: -5 copies the property
    // into variable 5.
    const int32_t n = RoundToInt32(-ScriptNumber(row.TriggerValue3));
    bool read = false;
    if (m) {
        if (auto* p = Find(kMonsterProperties, property))
            read = ReadProperty(*m, *p, run.WorkValue);
    } else if (o) {
        if (auto* p = Find(kObjectProperties, property)) read = ReadProperty(*o, *p, run.WorkValue);
    }
    // Reading object property 14 ends here with read still false, as its table entry has no
    // column, and the variable keeps its value.
    if (read) SetScriptVariable(run, n);
}

// Sets the property from a script variable or from the row itself. The value is fetched even when
// there is no record to change, so run.WorkValue is replaced in either case.
void SetFrom(TriggerRun& run, TriggerRecord& row, MonsterRecord* m, ObjectRecord* o,
             int32_t property) {
    // A third value of 5 takes the contents of variable 5. With 0 the row supplies the value, and
    // its text, unless empty, goes before its second value.
    const int32_t n = ScriptInt32(row.TriggerValue3);
    if (n == 0)
        run.WorkValue =
            row.TriggerText1.empty() ? LiteralValue(row.TriggerValue2) : Variant(row.TriggerText1);
    else
        GetScriptVariable(run, n);
    if (m) {
        if (property == kMonsterTriggerName) {
            std::string label = ScriptText(run.WorkValue);
            // The call rewrites label with the level's decoration, so the name is stored after it.
            // Number and name change together; a label that names no row still replaces both, with
            // a number of 0 or less.
            m->TriggerNumber = DecorateTriggerLabel(label, "Trigger name not found in line ", row);
            m->TriggerName = label;
        } else if (auto* p = Find(kMonsterProperties, property)) {
            StoreProperty(*m, *p, run.WorkValue);
        }
    } else if (o) {
        if (property == kObjectTriggerName) {
            std::string label = ScriptText(run.WorkValue);
            o->TriggerNumber = DecorateTriggerLabel(label, "Trigger name not found in line ", row);
            o->TriggerName = label;
        } else if (property == kObjectVolume) {
            // The volume belongs to the playing buffer and not to the record, so an object without
            // a buffer keeps no trace of it.
            const int16_t volume = ScriptInt16(run.WorkValue);
            if (o->SoundBuffer != 0) SetVolume(o->SoundBuffer, volume);
        } else if (auto* p = Find(kObjectProperties, property)) {
            StoreProperty(*o, *p, run.WorkValue);
        }
    }
}

}  // namespace

// An error raised in here leaves the rest of the row undone; Dispatch catches it and the chain
// goes on along its links.
void SetValueRow(TriggerRun& run, TriggerRecord& row) {
    MonsterRecord* m = ActingMonster(run, row);
    // Monsters need owner kind 1 and objects kind 2 here, so at most one of the two pointers is
    // set.
    ObjectRecord* o = ActingObject(run, row, 2);
    const int32_t property = ScriptInt32(row.TriggerValue1);
    if (row.TriggerValue3.IsNumber() && row.TriggerValue3.Number < 0)
        CopyInto(run, row, m, o, property);
    else
        SetFrom(run, row, m, o, property);
}

}  // namespace vorrik
