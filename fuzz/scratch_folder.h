#pragma once
// Where a fuzz target keeps the files it writes for every input.
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vorrik::fuzz {

// A scratch folder of this process for a fuzz target, ending in "/": inside the folder
// that VORRIK_FUZZ_SCRATCH names (scripts/fuzz.sh gives each run one and removes it),
// else in memory where the system has such a folder, as every run empties and fills it.
inline std::string FuzzScratchFolder(const char* name) {
    const char* given = std::getenv("VORRIK_FUZZ_SCRATCH");
    const char* base = given && *given                   ? given
                       : ::access("/dev/shm", W_OK) == 0 ? "/dev/shm"
                                                         : "/tmp";
    std::string tmpl = std::string(base) + "/vorrik-" + name + "-XXXXXX";
    char* made = ::mkdtemp(tmpl.data());
    return std::string(made ? made : "/tmp") + "/";
}

}  // namespace vorrik::fuzz
