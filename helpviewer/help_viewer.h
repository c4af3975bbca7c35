#pragma once
#include <string>

namespace vorrik {

// The help viewer program: it shows the help file named after itself, in its own folder,
// in the help window, and ends when the window closes.

// The program's own file name without folder and extension, upper-cased and cut before its
// first "HELP" (qelhelp -> QEL, QelHelp2 -> QEL). A name without "HELP" is kept whole.
std::string HelpNameFromProgram(const std::string& programPath);
// The program's folder, ending in "/".
std::string HelpFolderFromProgram(const std::string& programPath);

// Waits at least `seconds` while the window goes on taking its events.
void PauseSeconds(double seconds);
// A modal box titled "Error! " with an OK button.
void ShowError(const std::string& text);

// Opens the window, shows the help modally and returns the program's exit status: 0 when
// the window was closed, 1 when the help file could not be shown.
int RunHelpViewer(const std::string& programPath);

}  // namespace vorrik
