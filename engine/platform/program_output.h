#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vorrik::platform {

// Runs a program without a shell, arguments as given, its input empty, and takes the first
// line of its output (without the line end). Waits at most `timeoutSeconds` for the
// answer; a program still running a moment after it answered is stopped, and its answer
// stands. False when it cannot start or did not answer in time. While it waits,
// `whileWaiting` runs every few milliseconds, so that the caller's window stays alive.
bool RunProgramForFirstLine(const std::vector<std::string>& argv, double timeoutSeconds,
                            std::string& firstLine, const std::function<void()>& whileWaiting = {});

}  // namespace vorrik::platform
