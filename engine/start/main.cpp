/*
 * Prepares the engine's state, settings and platform, then hands the program folder and joined
 * arguments to Main inside the fatal boundary, whose result is the exit code. The state reset
 * comes first so that it cannot undo what follows.
 */
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "engine/platform/real_platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/start/engine_state.h"
#include "engine/start/fatal_boundary.h"
#include "engine/start/startup.h"

namespace {

// The folder of the program file, ending in "/".
std::string ProgramFolder(const char* argv0) {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink adds no terminating null, so its length is used; if it fails, argv0 serves instead.
    std::string path = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string(argv0);
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vorrik;
    ResetEngineState();
    // Designer mode belongs to the installation, not to a game or a player.
    if (const char* d = std::getenv("VORRIK_DESIGNER"))
        Settings.DeveloperMode = std::string(d) == "1";
    platform::InstallFromEnvironment();
    StartupOptions options;
    options.ProgramFolder = ProgramFolder(argv[0]);
    for (int i = 1; i < argc; ++i) options.CommandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    return RunWithinFatalBoundary([&] { Main(options); });
}
