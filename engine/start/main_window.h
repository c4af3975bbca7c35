#pragma once
#include <string>

namespace vorrik {

// The bodies of the main window's upcalls (EnsureMainWindow, Form_Unload, ShutdownForm1
// in engine/shell/upcalls.h).

// Where the title labels rest (top edges, twips) once the introduction has placed them.
constexpr int kTitle1Top = 3000, kTitle2Top = 4000;

// The main window with this caption; the first call creates it, hidden until start-up
// shows it, and runs its load event (sound device, joystick, mouse settings, full-screen
// placement).
void OpenMainWindow(const std::string& caption);

// From now on every box the window shows is also spoken.
void InstallBoxSpeech();

// The main window was closed: releases everything and ends the program, with exit
// status 0, or the status of an error that ends it.
void UnloadMainWindow(int exitStatus = 0);

// Releases the streams, every sound buffer and the joystick, lets pending events run
// once, and deletes the re-entry saves no slot refers to. Does not end the program.
void ReleaseMainWindow();

// True while the program is being closed: the window's events that still run then take
// no key, button or request to close, since what they would start nothing would end.
bool MainWindowClosing();

}  // namespace vorrik
