#pragma once
#include <cstdint>
#include <string>

#include "engine/input/key_dispatch.h"

namespace vorrik {

// The level builder's Alt commands; true lets the handler go on with its later layers.
// The blast-walls cheat's Alt+B runs first, in play too; every other Alt key runs only in
// designer mode and beeps outside it.
bool BuilderAltCommand(KeyContext& key);
// The builder's Space marking and move-by-cell keys in level-building mode; true lets
// the handler go on with the activity.
bool BuilderMapKeys(KeyContext& key);

// How a builder command finishes: at the Alt layer's common end (the key code cleared,
// the handler goes on), by ending the key handler at once, or by handing on the key and
// modifiers it rewrote, which go through the Alt layer's entry test again.
enum class BuilderEnd { Common, Handler, HandOn };
using BuilderCommand = BuilderEnd (*)(KeyContext& key);

// The builder's prompts: an input box whose answer must be a number. False for an empty,
// cancelled or non-numeric answer.
bool PromptNumber(const std::string& prompt, const std::string& title, double& value,
                  const std::string& defaultText = "");
// A message box with the program's own title.
int BuilderBox(const std::string& text, int style);
// True when a typed number lies in low..high; otherwise a box tells `what` the range is
// ("The level number must be 1 through 9.") and the answer is refused.
bool InRangeOrRefused(double value, double low, double high, const std::string& what);
// Saves the level in hand as the builder's Level<n>.dm of the user folder and says so;
// false when it could not be saved (a box has told why).
bool SaveBuiltLevel(int32_t level);
// A tool started for the designer (an editor, Notepad): one that cannot start goes to the
// key handler's error log with the error sound, and the game goes on.
void RequireStarted(bool started, const std::string& what);

struct LevelFileChoice;
// The file a builder load of `level` reads. When it is missing, a box names it and the
// answer is false: the caller then leaves the level in hand and building mode as they
// were.
bool BuilderFileToLoad(int32_t level, LevelFileChoice& file);
// Loads `level` from `file` and says which file was opened.
void LoadForBuilder(int32_t& level, const LevelFileChoice& file);
// Runs a command with every Ogg and MP3 stream paused, so a modal tool does not talk over
// the music.
void RunWithStreamsPaused(void (*run)());
// The warning of the builder's utility commands outside level-building mode, which go
// on after it.
void WarnOutsideBuilder();

}  // namespace vorrik
