#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/base/engine_error.h"
#include "engine/base/error_policy.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

// Seconds since midnight from the platform clock; a reading below the last one counts
// one more day, so the value never steps back, past any number of midnights.
double ClockSeconds();

// The engine's timed wait. It feeds the sound queue and the streams on every pass; an
// interruptible wait also lets window events run and ends at the first key.
void WaitSeconds(double seconds, bool interruptible);

// Lets the pending window events run once (keys, mouse, window closing).
void DoEvents();

// The one way out of the program, whatever ends it: the player, a script, an error or a
// request from outside. From its start the window's events that still run take no key,
// button or close (Shell.Closing); the main window then lets go of what it holds
// (ShutdownForm1), every failure ignored, and the program ends with `exitStatus`, 0 when
// it was asked for and 1 on an error.
[[noreturn]] void EndProgram(int exitStatus);
// Its name where the player or a script quits.
[[noreturn]] inline void QuitProgram() {
    EndProgram(0);
}

// One pass of every wait in the engine. It sleeps until the next thing falls due: at most
// `seconds`, less while the sound queue has a sound to start, speech is under way or a
// stream needs feeding. Then it runs `events` and starts the next queued sound and feeds
// the streams. With `events` given, input arriving ends the sleep at once; without, input
// waits for the caller and the sleep runs its course, except that a request from outside
// to end the program is looked for every quarter second and ends the program.
void WaitPass(double seconds, void (*events)() = DoEvents);
// For WaitPass: wake at input and leave it to the caller's own pass of the events.
inline void LeaveEventsToCaller() {}
// How long the waits sleep: watching a sound that is to end, and waiting for input alone.
constexpr double kWatchPass = 0.01;
constexpr double kIdlePass = 0.25;

// Runs one statement of the game loop, start-up after its end, or the shutdown: one that
// fails on bad data is abandoned, its error left pending (Shell.Err), and the caller goes
// on.
template <class F>
void SkipOnError(F&& statement);

int AskMsgBox(const std::string& prompt, int style, const std::string& title);
void ErrorBox(const std::string& text);

// Runs `read`, the reading of `file`. Of the boxes with an OK button alone that it shows
// (one a damaged line, say), the first kBoxesPerFile are shown; the others go to
// error.log, and when the reading is over one box says how many more there were. A
// question, whose answer counts, is always shown.
constexpr int kBoxesPerFile = 3;
void ReadWithFileMessages(const std::string& file, const std::function<void()>& read);

// Appends a record to error.log in the user folder and plays the error sound. Reads the
// pending error (Shell.Err); the second form makes `error` the pending one first.
void LogError(const std::string& context);
void LogError(const std::string& context, const EngineError& error);
// Makes `error` the pending one, as a boundary does when it skips a statement.
void SetPendingError(const EngineError& error);

// The box for a file that is there but cannot be read (a folder, a device, a FIFO, one
// too large for its kind, one the player may not read): it names the file and gives the
// reason that the failed read left in LastFileError.
void ReportUnreadableFile(const std::string& path);
// A file's text of at most `maxBytes`; false when it cannot be read, after the box of
// ReportUnreadableFile when it is there all the same.
bool ReadFileOrSayWhy(const std::string& path, std::size_t maxBytes, std::string& bytes);
// The same for a setting file, with the setting files' limit.
bool ReadSettingFile(const std::string& path, std::string& bytes);

// Copies the source's bytes over the destination (a setting file from its default). True
// when no copy was made.
bool CopyFile(const std::string& source, const std::string& destination);

// A file of the player's that was not written is said, never only logged: a box (read out
// like every box) "<what> not saved. <file>: <why>.", under `title` or, when that is empty,
// the program's own.
void TellNotSaved(const std::string& what, const std::string& file, const std::string& why,
                  const std::string& title = "");
// Sets up a player's setting file from its default twin in the game folder, as CopyFile
// does, and like it true when no copy was made. A default that is there but could not be
// copied is said: the box names both files and why.
bool InstallDefaultCopy(const std::string& source, const std::string& destination);
// Makes anew the empty mark that says a setting file was set up from its default. One that
// cannot be made and is not there is said: without it the file is set up again next time.
void MakeSetupMark(const std::string& path);

// Truncating remainder of value / 32768, with the sign of value.
int32_t WrapToInteger(int32_t value);

void ShowMapDisplay();
void ShowTitleDisplay();

// Writes CheatCodes.txt in the user folder; false, after a box that says why, when it
// cannot be written.
bool WriteCheatCodesFile();

template <class F>
void SkipOnError(F&& statement) {
    SkipOnError(Shell.Err, std::forward<F>(statement));
}

}  // namespace vorrik
