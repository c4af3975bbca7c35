#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/data/data_state.h"
#include "engine/data/level_file.h"
#include "engine/data/record_lines.h"

namespace vorrik {

// The columns of the monster, object and trigger records, each listed once with what the
// row operations, the record lines and the saved games' runtime lines do with it. Every
// one of those walks its record's list; a column added to a record is added here once.

// What is done with a column.
enum ColumnUse : unsigned {
    kInRecordLine = 1,       // a field of the record line, in list order, with its default
    kInRuntimeLine = 2,      // an item of a saved game's runtime line, in list order
    kZeroedOnInit = 4,       // a runtime value that initialising a row sets to 0
    kRowDefinition = 8,      // copied by a row copy; a reset row takes the column's reset value
    kCarriedOver = 16,       // an inventory object carried into the next level keeps it
    kWrittenAsZero = 32,     // the runtime line holds 0 for it; reading sets it
    kPlaceholder = 64,       // a record-line field without a column: written as a blank
    kNamedAfterSound = 128,  // its record-line default is "n" and the sound name just read
};

// One column: the member of the record (or, for a field that belongs to no row, a shared
// value), its uses, its record-line default and its reset value.
template <class Record, class T>
struct RecordColumn {
    T Record::*member = nullptr;
    unsigned uses = 0;
    const char* lineDefault = "";
    double reset = 0;
    T* shared = nullptr;

    T& At(Record& r) const { return member ? r.*member : *shared; }
    const T& At(const Record& r) const { return member ? r.*member : *shared; }
    bool Has(unsigned use) const { return (uses & use) != 0; }
};

template <class Record, class T>
RecordColumn<Record, T> ColumnOf(T Record::*member, unsigned uses, const char* lineDefault = "",
                                 double reset = 0) {
    return {member, uses, lineDefault, reset, nullptr};
}

// ---------------------------------------------------------------- monsters

template <class Visit>
void ForEachColumn(const MonsterRecord*, Visit&& v) {
    using M = MonsterRecord;
    constexpr unsigned L = kInRecordLine, D = kRowDefinition, R = kInRuntimeLine, Z = kZeroedOnInit;
    // The record line, field by field.
    v(ColumnOf(&M::PositionX, L | D));
    v(ColumnOf(&M::PositionY, L | D));
    v(ColumnOf(&M::Name, L | D));
    v(ColumnOf(&M::HitPower, L | D));
    v(ColumnOf(&M::HitPoints, L | D, "", 1));
    v(ColumnOf(&M::Speed, L | D));
    v(ColumnOf(&M::Attributes, L | D));
    // Field 8: one value shared by every row.
    v(RecordColumn<M, int32_t>{nullptr, L, "", 0, &Data.MonsterSpareValue});
    v(ColumnOf(&M::TriggerName, L | D));
    v(ColumnOf(&M::Weapon, L | D));
    v(ColumnOf(&M::SoundWave, L | D));
    v(ColumnOf(&M::HitWave, L | D));
    v(ColumnOf(&M::DeathWave, L | D));
    v(ColumnOf(&M::PresenceChance, L | D, "", 1));
    v(ColumnOf(&M::Size, L | D, ".07"));
    v(ColumnOf(&M::NameWave, L | D | kNamedAfterSound));
    v(ColumnOf(&M::DetectDistance, L | D, "100", 100));
    v(ColumnOf(&M::HitFrequency, L | D, "1"));
    v(ColumnOf(&M::HitProbability, L | D, "1", 1));
    v(ColumnOf(&M::MovementFlags, L | D, "0"));
    v(ColumnOf(&M::AmmoCount, L | D, "30000", 32767));
    v(ColumnOf(&M::PositionZ, L | D, "0"));
    v(ColumnOf(&M::TurnRate, L | D, "360"));
    v(ColumnOf(&M::TriggerNumber, L | D, "0", -1));
    // The runtime line of saved games, item by item.
    v(ColumnOf(&M::MonsterId, R));
    v(ColumnOf(&M::LastHitPoints, R | D, "", 1));
    v(ColumnOf(&M::NextAttackTime, R | Z | kWrittenAsZero));
    v(ColumnOf(&M::Direction, R | Z));
    v(ColumnOf(&M::OriginalHitPoints, R | D));
    v(ColumnOf(&M::OriginalAttributes, R | D));
    v(ColumnOf(&M::Work1, R | Z));
    v(ColumnOf(&M::Work2, R | Z));
    v(ColumnOf(&M::VerticalAcceleration, R | Z));
    v(ColumnOf(&M::VerticalSpeed, R | Z));
    v(ColumnOf(&M::TerminalVelocity, R | Z));
}

// ---------------------------------------------------------------- objects

template <class Visit>
void ForEachColumn(const ObjectRecord*, Visit&& v) {
    using O = ObjectRecord;
    constexpr unsigned L = kInRecordLine, D = kRowDefinition, R = kInRuntimeLine, Z = kZeroedOnInit,
                       C = kCarriedOver;
    v(ColumnOf(&O::PositionX, L | D | C));
    v(ColumnOf(&O::PositionY, L | D | C));
    v(ColumnOf(&O::Name, L | D | C));
    v(ColumnOf(&O::ObjectType, L | D | C, "", 3));
    v(ColumnOf(&O::Value1, L | D | C));
    v(ColumnOf(&O::Value2, L | D | C));
    v(ColumnOf(&O::Attributes, L | D | C));
    v(ColumnOf(&O::TriggerName, L | D | C));
    v(ColumnOf(&O::SoundWave, L | D | C));
    v(ColumnOf(&O::NameWave, L | D | C));
    // A row copy leaves the description as the row had it.
    v(ColumnOf(&O::Description, L | C));
    v(ColumnOf(&O::MonsterNumber, L | D));
    v(ColumnOf(&O::Size, L | D | C, "0"));
    v(ColumnOf(&O::PositionZ, L | D | C, "0"));
    v(ColumnOf(&O::TriggerNumber, L | D, "0"));
    v(ColumnOf(&O::ObjectId, R | D | C));
    v(ColumnOf(&O::LocatorFocus, R | Z | C));
    v(ColumnOf(&O::ContactFired, R | Z | C));
    v(ColumnOf(&O::Work1, R | Z | C));
    v(ColumnOf(&O::Work2, R | Z | C));
    v(ColumnOf(&O::VerticalAcceleration, R));
    v(ColumnOf(&O::VerticalSpeed, R));
    v(ColumnOf(&O::TerminalVelocity, R));
}

// ---------------------------------------------------------------- triggers

template <class Visit>
void ForEachColumn(const TriggerRecord*, Visit&& v) {
    using G = TriggerRecord;
    constexpr unsigned L = kInRecordLine, D = kRowDefinition;
    static std::string unusedField;
    v(ColumnOf(&G::TriggerType, L | D));
    v(ColumnOf(&G::TriggerOwnerKind, L | D));
    v(ColumnOf(&G::TriggerOwnerId, L | D));
    v(ColumnOf(&G::TriggerValue1, L | D));
    v(ColumnOf(&G::TriggerValue2, L | D));
    v(ColumnOf(&G::TriggerValue3, L | D));
    v(ColumnOf(&G::TriggerNextLabel, L | D));
    v(ColumnOf(&G::TriggerText1, L | D));
    v(ColumnOf(&G::TriggerText2, L | D));
    v(ColumnOf(&G::TriggerText3, L | D));
    // Field 11 holds nothing: written as a blank, read and dropped.
    v(RecordColumn<G, std::string>{nullptr, L | kPlaceholder, "", 0, &unusedField});
    v(ColumnOf(&G::TriggerElseLabel, L | D));
    v(ColumnOf(&G::TriggerName, L | D));
    v(ColumnOf(&G::TriggerNext, L, "0"));
    v(ColumnOf(&G::TriggerElse, L, "0"));
}

// ---------------------------------------------------------------- the walks

template <class Record, class Visit>
void ForEachColumn(Visit&& v) {
    ForEachColumn(static_cast<const Record*>(nullptr), v);
}

// Copies the columns of the given use from one row to another.
template <class Record>
void CopyColumns(const Record& from, Record& to, unsigned use) {
    ForEachColumn<Record>([&](const auto& c) {
        if (c.Has(use) && c.member) to.*c.member = from.*c.member;
    });
}

// Sets the columns of the given use to 0, empty or their reset value.
template <class Record>
void ResetColumns(Record& r, unsigned use, bool withResetValues) {
    ForEachColumn<Record>([&](const auto& c) {
        if (!c.Has(use) || !c.member) return;
        using T = std::remove_reference_t<decltype(r.*c.member)>;
        if constexpr (std::is_arithmetic_v<T>)
            r.*c.member = withResetValues ? static_cast<T>(c.reset) : T{};
        else
            r.*c.member = T{};
    });
}

// Fills the row from its record line, field by field; missing fields take their defaults.
template <class Record>
void ParseRecordLine(Record& r, std::string_view line, long lineNumber) {
    FieldReader f(line, lineNumber);
    std::string named;  // the default of a column named after the sound
    ForEachColumn<Record>([&](const auto& c) {
        if (!c.Has(kInRecordLine)) return;
        std::string_view fallback = c.lineDefault;
        if constexpr (requires { r.SoundWave; })
            if (c.Has(kNamedAfterSound)) fallback = named.assign("n").append(r.SoundWave);
        auto& v = c.At(r);
        using T = std::remove_reference_t<decltype(v)>;
        if (c.Has(kPlaceholder)) {
            f.TextView(fallback);
        } else if constexpr (std::is_same_v<T, float>) {
            v = f.Single(fallback);
        } else if constexpr (std::is_same_v<T, int32_t>) {
            v = f.Long(fallback);
        } else if constexpr (std::is_same_v<T, std::string>) {
            v.assign(f.TextView(fallback));
        } else {
            v = Variant(f.Value(fallback));
        }
    });
}

template <class Record>
void WriteRecordLine(LevelWriter& w, const Record& r) {
    ForEachColumn<Record>([&](const auto& c) {
        if (!c.Has(kInRecordLine)) return;
        if (c.Has(kPlaceholder))
            w.Item(std::string(" "));
        else
            w.Item(c.At(r));
    });
    w.EndLine();
}

// The runtime line that follows a record line in saved games.
template <class Record>
void WriteRuntimeLine(LevelWriter& w, const Record& r) {
    ForEachColumn<Record>([&](const auto& c) {
        if (!c.Has(kInRuntimeLine)) return;
        if (c.Has(kWrittenAsZero))
            w.Item(int16_t{0});
        else
            w.Item(c.At(r));
    });
    w.EndLine();
}
template <class Record>
void ReadRuntimeLine(LevelReader& reader, Record& r) {
    ForEachColumn<Record>([&](const auto& c) {
        if (c.Has(kInRuntimeLine)) reader.Read(c.At(r));
    });
}

}  // namespace vorrik
