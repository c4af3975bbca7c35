/*
 * Lists the armed event timers as text, one line for each, and opens the result in the text
 * editor. The dump walks the slots, skips those not due within the game, and builds each line from
 * the slot's stored row numbers and the names looked up for them. It only reads the timers, so
 * taking a dump does not disturb them.
 */
#include "engine/triggers/timer_dump.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/engine_error.h"
#include "engine/data/data_state.h"
#include "engine/platform/files.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/text_editor.h"
#include "engine/shell/upcalls.h"
#include "engine/triggers/trigger_state.h"

namespace vorrik {

namespace {

// A timer is armed while it is due within the game; a free slot waits a million seconds.
constexpr float kArmedBelow = 500000.0f;

// The names of rows a timer names, empty for a row its table no longer has.
std::string TriggerLabel(int32_t row) {
    // The count can exceed the rows allocated, so the smaller of the two bounds the lookup.
    const long rows = std::min<long>(Data.TriggerCount, Data.TriggerTable.UpperBound());
    return row >= 1 && row <= rows ? Data.TriggerTable[row].TriggerName : std::string();
}
std::string MonsterName(int32_t row) {
    const long rows = std::min<long>(Data.MonsterCount, Data.MonsterTable.UpperBound());
    return row >= 1 && row <= rows ? Data.MonsterTable[row].Name : std::string();
}
std::string ObjectName(int32_t row) {
    const long rows = std::min<long>(Data.ObjectCount, Data.ObjectTable.UpperBound());
    return row >= 1 && row <= rows ? Data.ObjectTable[row].Name : std::string();
}

// Source kinds without a case of their own, regions among them, are described as stand alone.
std::string OwnerText(const EventTimerSlot& t) {
    switch (t.SourceKind) {
        case kSourceMonster:
            return "Triggered by Monster " + std::to_string(t.Monster) + " " +
                   MonsterName(t.Monster);
        case kSourceObject:
            return "Triggered by Object " + std::to_string(t.Object) + " " + ObjectName(t.Object);
        case kSourcePlayer:
            return "Triggered by Player";
        default:
            return "Stand Alone Trigger";
    }
}

}  // namespace

void DumpEventTimers() {
    std::string text;
    for (long slot = 1; slot <= kEventTimerSlots; ++slot) {
        const EventTimerSlot& t = Triggers.EventTimers[slot];
        // Written as a negated test so that a due time that is not a number is skipped too.
        if (!(t.DueTime < kArmedBelow)) continue;
        // Rounds down: due at 130.5 with the clock at 100.25 gives 30, and a timer half a second
        // overdue gives -1.
        const double seconds =
            std::floor(static_cast<double>(t.DueTime) - static_cast<double>(Shell.Time.GameClock));
        text += "#" + std::to_string(slot) +
                "  Seconds=" + std::to_string(static_cast<long long>(seconds)) + "  " +
                TriggerLabel(t.Trigger) + " " + OwnerText(t) + "\r\n";
    }
    const std::string path = Shell.Folders.UserFolder + "DebugTimers.txt";
    // With no timer armed, the text is empty and the file is still written and opened.
    if (!WriteFileBytes(path, text)) throw EngineError(kErrPathNotFound, "Path not found");
    OpenInTextEditor(path);
}

}  // namespace vorrik
