#include <unistd.h>
#include <string>

#include "engine/platform/real_platform.h"
#include "helpviewer/help_viewer.h"

// The program's path as it was started: argv[0] when it names a folder, otherwise the
// file the system runs.
static std::string ProgramPath(const char* argv0) {
    std::string path = argv0 ? argv0 : "";
    if (path.find('/') != std::string::npos) return path;
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return path;
    return std::string(buffer, static_cast<std::size_t>(n));
}

int main(int argc, char** argv) {
    vorrik::platform::InstallFromEnvironment();
    return vorrik::RunHelpViewer(ProgramPath(argc > 0 ? argv[0] : nullptr));
}
