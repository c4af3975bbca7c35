#pragma once
#include <string>

namespace vorrik {

// True when a sound that the specification names is missing from the game folder's
// loose files: the name (a final "!" ignored), or, for a numbered series such as
// STEP*3.WAV, any of STEP1.WAV to STEP3.WAV. Speech ("#...") and the empty text name no
// file and give false; a name that cannot be read gives true.
bool SoundFileMissing(const std::string& specification);

}  // namespace vorrik
