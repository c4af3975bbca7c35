#pragma once
#include <cstdint>
#include <string>

#include "engine/base/table.h"
#include "engine/base/variant.h"

namespace vorrik {

constexpr long kEventTimerSlots = 20;
constexpr long kMaxWeaponHitRules = 100;
constexpr long kScriptVariableCount = 1000;
// The most rows that one run, with every run nested in it, executes before it is stopped:
// far beyond any chain that ends by itself (at some 100 ns a row, about a second).
constexpr int64_t kChainRowBudget = 10'000'000;
// The deepest that runs nest (a chain that sets off an event whose chain sets off ...)
// before the next one is refused.
constexpr int32_t kMaxRunNesting = 100;

// A delayed run of a trigger chain with the context of the chain that armed it.
struct EventTimerSlot {
    float DueTime = 1000000.0f;  // game time after which the chain runs
    int32_t Trigger = 0;         // the chain's first row; 0: the slot is free
    int32_t SourceKind = 0;
    int32_t Monster = 0;
    int32_t Object = 0;
    int32_t Attribute = 0;

    bool operator==(const EventTimerSlot&) const = default;
};

// What a weapon's hit does to one target: a sound and no-damage rule (weapon above 0) or a
// trigger to run (minus the weapon); weapon 0 marks a free slot.
struct WeaponHitRule {
    int32_t Weapon = 0;
    int32_t TargetKind = 0;
    int32_t TargetNumber = 0;
    int32_t NoDamage = 0;
    std::string Sound;
    int32_t Trigger = 0;

    bool operator==(const WeaponHitRule&) const = default;
};

// Trigger interpreter.
struct TriggerState {
    Table<EventTimerSlot> EventTimers{kEventTimerSlots};
    Table<WeaponHitRule> WeaponHitRules{kMaxWeaponHitRules};
    int32_t WeaponHitRuleCount = 0;
    Table<Variant> ScriptVariables{kScriptVariableCount};
    // The monster and object rows the running chain acts for; 0 none.
    int32_t CurrentMonster = 0;
    int32_t CurrentObject = 0;
    // The event-timer slots whose chains are running (1 each): freed before their chains
    // ran, they are taken by no timer row until those chains end.
    Table<int32_t> FiringTimerSlots{kEventTimerSlots};
    // Where the latest shot hit a region cell: the place of a chain that such a hit runs.
    float RegionHitX = 0;
    float RegionHitY = 0;
    float RegionHitZ = 0;
    // The general result value (script variable 273) in which rows leave their answers.
    float Result = 0;
    // The trigger trace: 0 off, 1 to 3 the level of the lines written to DebugFile.
    int32_t DebugLevel = 0;
    std::string DebugFile;
    // The runs under way: how deep they nest, the rows they executed together since the
    // outermost began, and whether one of them was stopped (reported once).
    int32_t RunDepth = 0;
    int64_t NestRows = 0;
    bool NestStopped = false;
    int64_t ChainRowBudget = kChainRowBudget;
};

extern TriggerState Triggers;

}  // namespace vorrik
