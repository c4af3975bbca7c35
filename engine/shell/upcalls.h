#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorrik {

// The few calls a lower layer makes into a higher one. Each is one function pointer that
// the higher layer installs at start-up (InstallUpcalls, run by ResetEngineState); until
// then each does nothing, so a lower layer can be tried on its own.
// Source kinds of a trigger run.
constexpr int32_t kSourceNone = 0;
constexpr int32_t kSourceMonster = 1;
constexpr int32_t kSourceObject = 2;
constexpr int32_t kSourcePlace = 3;
constexpr int32_t kSourcePlayer = 5;

// What the level loader knows of a load when it hands the level-start work on.
struct LevelLoadContext {
    int32_t level = 0;  // the level read: the header's number
    int32_t mode = 0;
    bool fresh = false;  // mode 0 outside the level builder
    bool saved = false;  // a full saved game or a re-entry save
    bool reentry = false;
    bool building = false;
    long width = 0;  // the map's size from the header
    long height = 0;
};

// An object read for play: its row and its place in the file, which warnings name.
struct ObjectToPlace {
    int32_t row = 0;
    int32_t number = 0;
};

struct Upcalls {
    // audio: the error sound that LogError plays.
    void (*PlayErrorSound)() = [] {};
    // audio: keeps the sound queue and the streams fed; every wait pass runs it.
    void (*FeedSound)() = [] {};
    // audio: how soon, in seconds, the sound side needs the next wait pass (a queued sound
    // or speech to watch, a stream to refill); a large number when nothing needs it.
    double (*SoundPassDue)() = [] { return 1e9; };
    // start: lets the pending window events run once (keys, window closing, stream timer).
    void (*PumpEvents)() = [] {};
    // start: the main window with this caption, created on the first call.
    void (*EnsureMainWindow)(const std::string& caption) = [](const std::string&) {};
    // start, for EndProgram alone: the main window lets go of the streams, the sound
    // buffers and the joystick, and of the re-entry saves no slot refers to (no exit).
    void (*ShutdownForm1)() = [] {};
    // start, for the windows that take the main window's events in its stead (help,
    // speech): the main window was closed (see MainWindowClosed).
    void (*MainWindowClosed)(bool fromOutside) = [](bool) {};
    // start, for the quit keys: the level in hand in the builder differs from what it
    // last loaded or saved (see BuilderWorkUnsaved).
    bool (*BuilderWorkUnsaved)() = [] { return false; };
    // start, for world and triggers: what follows a sound reset (the player's view, the
    // openings, the ambience and the level's sound-reset chain).
    void (*AfterSoundReset)() = [] {};
    // start: writes the running world as a level file (see SaveLevel), for the trigger
    // interpreter's level-save row and the builder's save commands.
    bool (*SaveLevel)(int32_t level, int32_t mode) = [](int32_t, int32_t) { return false; };
    // script, for the builder's keys: the map tools of the cell ahead and the player's
    // cell, and the set-up module (see builder_map_tools.h).
    void (*BlastWallAhead)() = [] {};
    void (*AddWallAhead)() = [] {};
    void (*SpeakCellCoordinates)() = [] {};
    void (*RunSetupModule)() = [] {};
    // triggers: runs a trigger chain (see RunTrigger).
    void (*RunTrigger)(int32_t trigger, int32_t sourceKind, int32_t sourceRow,
                       int32_t attribute) = [](int32_t, int32_t, int32_t, int32_t) {};
    // input, for world: a key as if the player pressed it (see Form_KeyDown).
    void (*KeyDown)(int& keyCode, int& shift) = [](int&, int&) {};
    // triggers: the trigger row of a label (see FindTriggerByName), 0 when none.
    int32_t (*FindTriggerByName)(const std::string& label) = [](const std::string&) {
        return int32_t{0};
    };
    // triggers, for the options menu: writes the user options file (see SaveUserOptions).
    void (*SaveUserOptions)() = [] {};
    // triggers, for the options menu: whether script variable n is on (not 0), after
    // switching it (a bitwise not) when `toggle` is set.
    bool (*SwitchScriptVariable)(int32_t n, bool toggle) = [](int32_t, bool) { return false; };
    // triggers, for the builder's trace keys: the trace level in force (0 off), and
    // debug.dat opened afresh or for appending, and closed (see trace.h).
    int32_t (*TraceLevel)() = [] { return int32_t{0}; };
    bool (*OpenTrace)(bool append) = [](bool) { return false; };
    void (*CloseTrace)() = [] {};
    // script, for the trigger trace: the name of an attribute bit by source kind (1 a
    // monster, 2 an object) and bit number, from the name tables that designer mode fills
    // (see AttributeNameOfBit); "" while they are empty.
    std::string (*TraceAttributeName)(int32_t sourceKind, int32_t bit) = [](int32_t, int32_t) {
        return std::string();
    };
    // triggers, for the builder's Alt+T: the event timer list in the editor.
    void (*DumpEventTimers)() = [] {};
    // script, for the builder's Alt+F7 and Alt+F8: edits and compiles the level script.
    bool (*EditScriptFile)(const std::string& label, std::string* path) =
        [](const std::string&, std::string*) { return false; };
    void (*ReloadScriptCommand)() = [] {};
    // triggers, for the shots and blasts of world: the weapon-hit rules (see
    // ApplyWeaponHitRule and FindWeaponHitRule in triggers/weapon_hit_rules.h).
    void (*ApplyWeaponHitRule)(int32_t weapon, int32_t kind, int32_t number, std::string& sound,
                               bool& noDamage) = [](int32_t, int32_t, int32_t, std::string&,
                                                    bool& noDamage) { noDamage = false; };
    bool (*FindWeaponHitRule)(int32_t kind, int32_t number) = [](int32_t, int32_t) { return true; };
    // The level-start work that the level loader (data) hands on at its place in a load.
    // start: before the file, the game step's pass gates start over and the monsters'
    // sounds stop.
    void (*StopLevelPlay)() = [] {};
    // audio: releases a sound of the level that the new one does not keep.
    void (*DeleteSound)(int32_t& handle) = [](int32_t&) {};
    // world: the "Qel" game's stored points, on a fresh load, after the map.
    void (*PlaceStoredPoints)() = [] {};
    // world: the objects of the file, once they are read (see random_placement.h).
    void (*PlaceObjects)(const std::vector<ObjectToPlace>& objects, long width,
                         long height) = [](const std::vector<ObjectToPlace>&, long, long) {};
    // world: the monsters, once the whole file is read.
    void (*PlaceMonsters)(long width, long height) = [](long, long) {};
    // start: moves the old level's inventory objects to rows 1..k and returns k; the loader
    // frees every row above k.
    int32_t (*CarryInventory)(int32_t oldObjectCount) = [](int32_t) { return int32_t{0}; };
    // start: keeps the old trigger rows the carried objects' chains reach, moved to rows
    // 1..m (every other old row dropped); returns m.
    int32_t (*KeepCarriedChains)(const LevelLoadContext& load, int32_t oldTriggerCount,
                                 int32_t carried) = [](const LevelLoadContext&, int32_t, int32_t) {
        return int32_t{0};
    };
    // start: after the file, the ambience, the level's start or resume chain, the player's
    // view.
    void (*StartPlay)(const LevelLoadContext& load) = [](const LevelLoadContext&) {};
    // triggers, for world: sets the general result value that the next chain reads.
    void (*SetResult)(float value) = [](float) {};
    // triggers, for the shot hits of world: the impact point at which a chain started by
    // the hit's cell takes place.
    void (*SetShotImpact)(float x, float y, float z) = [](float, float, float) {};
};

extern Upcalls Up;

// The main window's creation under its usual name, for the layers below start.
inline void EnsureMainWindow(const std::string& caption) {
    Up.EnsureMainWindow(caption);
}

}  // namespace vorrik
