#pragma once
#include <string>

namespace vorrik {

// What the program was started with.
struct StartupOptions {
    std::string ProgramFolder;  // ends in "/"; DevDirectory.dat is looked for here
    std::string CommandLine;
};

// The engine's entry routine: start-up, then the title menu, level start and game loop
// for ever. It returns only when the platform intercepts the program's exit.
void Main(const StartupOptions& options);

// Start-up alone, up to the point where the title menu opens.
void RunStartup(const StartupOptions& options);

// The game folder chosen from DevDirectory.dat beside the program (with its prompt when it
// lists several folders), or the program folder.
std::string ChooseGameFolder(const std::string& programFolder);

// The folder's last component, which names the per-user folder.
std::string FolderNameOf(const std::string& folder);

}  // namespace vorrik
