/*
 * Walks the loaded level and returns a text for the first label that no trigger row carries, or an
 * empty string. A single TriggerLabelIndex, built at the start, answers the lookups for monsters,
 * objects, trigger rows, keystroke slots, regions and the level's start and resume labels, in that
 * order.
 */
#include "engine/script/label_check.h"

#include <algorithm>

#include "engine/data/row_types.h"
#include "engine/script/script_resolvers.h"
#include "engine/script/trigger_label_index.h"

namespace vorrik {

namespace {

// A monster's, object's or keystroke slot's label that reads as a number names no row.
bool ReadsAsNumber(const std::string& label) {
    double number = 0;
    return IsScriptNumber(label, number);
}

}  // namespace

std::string CheckTriggerLabelReferences() {
    const TriggerLabelIndex index;
    const auto missing = [&](const std::string& label) { return index.Find2(label) == -1; };
    // An empty label means none and passes. A number fails even where a row bears that name.
    const auto ownerMissing = [&](const std::string& label) {
        return !label.empty() && (missing(label) || ReadsAsNumber(label));
    };
    // A damaged level's counts may stand above the rows it allocated: look only at rows held.
    const auto held = [](int32_t count, long upper) {
        // With a count of 500 and an upper bound of 200, rows 1 to 200 are looked at.
        return std::min<int32_t>(count, static_cast<int32_t>(upper));
    };
    for (int32_t i = 1; i <= held(Data.MonsterCount, Data.MonsterTable.UpperBound()); ++i) {
        const MonsterRecord& m = Data.MonsterTable[i];
        // A monster without hit points is passed over, whatever its label.
        if (m.HitPoints > 0 && ownerMissing(m.TriggerName))
            return "Monster " + std::to_string(i) + " label " + m.TriggerName;
    }
    for (int32_t i = 1; i <= held(Data.ObjectCount, Data.ObjectTable.UpperBound()); ++i) {
        const ObjectRecord& o = Data.ObjectTable[i];
        if (o.ObjectType > 0 && ownerMissing(o.TriggerName))
            return "Object " + std::to_string(i) + " label " + o.TriggerName;
    }
    const int32_t rows = held(Data.TriggerCount, Data.TriggerTable.UpperBound());
    // A field that names the following row exactly passes without a lookup.
    const auto linkMissing = [&](int32_t row, const std::string& label) {
        if (label.empty()) return false;
        // The last row has no follower, so `row < rows` keeps the read inside the table.
        if (row < rows && Data.TriggerTable[row + 1].TriggerName == label) return false;
        return missing(label);
    };
    for (int32_t i = 1; i <= rows; ++i) {
        const TriggerRecord& t = Data.TriggerTable[i];
        // Label fields of deleted rows are not looked at, so leftovers there raise no report.
        if (t.TriggerType <= RowType::kDeleted) continue;
        if (linkMissing(i, t.TriggerNextLabel)) return "Trigger Next " + t.TriggerNextLabel;
        if (linkMissing(i, t.TriggerElseLabel)) return "Trigger False Next " + t.TriggerElseLabel;
    }
    for (long slot = 1; slot <= kMaxKeystrokeEntries; ++slot) {
        const std::string& label = Data.KeystrokeTriggerLabel[slot];
        // Here a number is passed over, not reported as it is for monsters and objects. Slot 1 is
        // named 100 in the message.
        if (!ReadsAsNumber(label) && missing(label))
            return "Keystroke " + std::to_string(99 + slot) + " label " + label;
    }
    for (const RegionRecord& g : Data.RegionTable) {
        // Pairs the message's wording with a pointer to the region's field, so no label is copied.
        const std::pair<const char*, const std::string*> events[] = {
            {"Area Entry ", &g.EntryLabel},
            {"Area Exit ", &g.ExitLabel},
            {"Area Monster Entry ", &g.MonsterEntryLabel},
            {"Area Monster Exit ", &g.MonsterExitLabel}};
        for (const auto& [what, label] : events)
            if (missing(*label)) return what + g.RegionName + " label " + *label;
    }
    if (missing(Data.LevelStartLabel)) return "Level Start label " + Data.LevelStartLabel;
    if (missing(Data.LevelResumeLabel)) return "level restart label " + Data.LevelResumeLabel;
    return "";
}

}  // namespace vorrik
