#pragma once
#include <string>

namespace vorrik {

// The bodies of the main window's upcalls (EnsureMainWindow, ShutdownForm1,
// MainWindowClosed in engine/shell/upcalls.h).

// Where the title labels rest (top edges, twips) once the introduction has placed them.
constexpr int kTitle1Top = 3000, kTitle2Top = 4000;

// The main window with this caption; the first call creates it, hidden until start-up
// shows it, and runs its load event (sound device, joystick, mouse settings, full-screen
// placement).
void OpenMainWindow(const std::string& caption);

// From now on every box the window shows is also spoken.
void InstallBoxSpeech();

// What the main window holds, let go of as the program ends (EndProgram alone calls it):
// the streams, every sound buffer and the joystick, a last pass of the window's events,
// and the re-entry saves no slot refers to, once the slots have been read (before, every
// save would look like one). A failing step is skipped. It does not end the program.
void ShutdownForm1();

// The main window was closed. Asked for from outside (a signal, the display lost), the
// program ends at once; closed by its player, unsaved work in the level builder is asked
// about first, and a cancelled question leaves the program running.
void MainWindowClosed(bool fromOutside);

}  // namespace vorrik
