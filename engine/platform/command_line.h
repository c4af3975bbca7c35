#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorrik::platform {

// The argument vector of a command line written in a game's files (Windows-1252): words
// apart at blanks and tabs, a stretch in double quotes kept as part of one word without
// its quotes. A program named with "\" is looked up as a path of this system. Nothing is
// read by a shell: no variables, globs, pipes or redirections.
std::vector<std::string> CommandLineArguments(std::string_view commandLine);

}  // namespace vorrik::platform
