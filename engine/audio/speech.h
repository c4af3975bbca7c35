#pragma once
#include <string>

namespace vorrik {

// Speaks a text on the primary channel (secondary false) or the secondary channel; a
// text that is empty or only blanks is not spoken. The option is not read.
void speak(const std::string& text, int option, bool secondary);
// Stops the speech of the primary channel.
void StopSpeech();

}  // namespace vorrik
