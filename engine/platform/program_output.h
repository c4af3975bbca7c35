#pragma once
#include <string>
#include <vector>

namespace vorrik::platform {

// Runs a program without a shell, arguments as given, its input empty, and takes the first
// line of its output (without the line end). Waits at most `timeoutSeconds` for the
// program to answer and end, then stops it. False when it cannot start or took too long.
bool RunProgramForFirstLine(const std::vector<std::string>& argv, double timeoutSeconds,
                            std::string& firstLine);

}  // namespace vorrik::platform
