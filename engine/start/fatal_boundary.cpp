#include "engine/start/fatal_boundary.h"

#include <exception>
#include <string>

#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

namespace {

[[noreturn]] void EndAfterFailure(const std::string& what) {
    const std::string text = "The program must end after an unexpected failure: " + what;
    // The record and the box are the last things the program does; neither may stop the
    // end itself.
    try {
        if (!Shell.Folders.UserFolder.empty()) LogError(text);
    } catch (const std::exception&) {
    }
    try {
        ErrorBox(text);
    } catch (const std::exception&) {
    }
    EndProgram(1);
}

}  // namespace

int RunWithinFatalBoundary(const std::function<void()>& program) {
    try {
        program();
    } catch (const std::exception& e) {
        EndAfterFailure(e.what());
    }
    return 0;
}

}  // namespace vorrik
