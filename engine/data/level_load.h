#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorrik {

// Loads a level file into the running world: mode 0 the level `level` (from the game
// folder, or the user folder when the level is in the user-level list), below 0 the full
// saved game and above 0 the re-entry save named by Data.SaveFileName. `level` takes the
// level number of the file's header. A full saved game is read whole first: a damaged
// one is refused with a box naming the file and what is wrong, nothing changes, and the
// result is false. Any other file that cannot be read twice ends the program, after a
// box and a record in error.log naming the level, the file and what was wrong.
bool LoadLevel(int32_t& level, int32_t mode);

// A level file as a mode-0 load reads it: its path and the key it is scrambled with.
struct LevelFileChoice {
    std::string path;  // "" for a name that would leave its folder
    std::string name;  // the file's name, without its folder
    int16_t key = 0;
    bool builderSave = false;  // the level builder's own save in the user folder
};
// The game's own file of `level`: <code>level<n>.dm in the user folder when the level is
// in the user-level list, in the game folder otherwise.
LevelFileChoice GameLevelFile(int32_t level);
// The file a load made by the level builder reads: its own save Level<n>.dm in the user
// folder when that is there (the file last saved), the game's file otherwise.
LevelFileChoice BuilderLevelFile(int32_t level);
// LoadLevel in mode 0, reading `file` in place of the game's own file.
void LoadLevelFrom(int32_t& level, const LevelFileChoice& file);

// What LoadLevel knows of a load when it hands the level-start work on.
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

// The level-start work that belongs to the layers above this one, handed on at its place
// in the load: random placement (world), the inventory carried into the next level with
// its trigger chains and the start of play (start). Set once at start-up by
// InstallLevelLoadHooks; an empty hook is passed over.
struct LevelLoadHooks {
    // Before the file: the game step's pass gates start over and the monsters' sounds stop.
    void (*StopLevelPlay)() = nullptr;
    // A sound of the level that the new one does not keep.
    void (*ReleaseSound)(int32_t& handle) = nullptr;
    // The first trigger row named by the label, 0 for none (the trigger lookup's rules).
    int32_t (*FindTriggerByName)(const std::string& label) = nullptr;
    // The main window closes, which ends the program with this exit status.
    void (*CloseMainWindow)(int exitStatus) = nullptr;
    // The "Qel" game's stored points, on a fresh load, after the map.
    void (*PlaceStoredPoints)() = nullptr;
    // The objects of the file, once they are read.
    void (*PlaceObjects)(const std::vector<ObjectToPlace>& objects, long width,
                         long height) = nullptr;
    // The monsters, once the whole file is read.
    void (*PlaceMonsters)(long width, long height) = nullptr;
    // Moves the old level's inventory objects to rows 1..k and returns k; the loader frees
    // every row above k.
    int32_t (*CarryInventory)(int32_t oldObjectCount) = nullptr;
    // Keeps the old trigger rows the carried objects' chains reach, moved to rows 1..m
    // (every other old row dropped); returns m.
    int32_t (*KeepCarriedChains)(const LevelLoadContext& load, int32_t oldTriggerCount,
                                 int32_t carried) = nullptr;
    // After the file: the ambience, the level's start or resume chain, the player's view.
    void (*StartPlay)(const LevelLoadContext& load) = nullptr;
};
LevelLoadHooks& LevelLoadWork();

// The key of the shipped level files, derived from the data key.
int16_t ShippedLevelKey();

// The label of a level loaded for play: " 9 Shutdown" for the label Shutdown on level 9.
std::string LevelPrefixed(const std::string& label);

}  // namespace vorrik
