#include "engine/audio/sound_help_menu.h"

namespace vorrik {

// Placeholder: the sound help menu lands with its own issue.
void SoundHelpMenu() {}

}  // namespace vorrik
