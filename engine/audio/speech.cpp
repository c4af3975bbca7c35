#include "engine/audio/speech.h"

namespace vorrik {

void speak(const std::string& text, int option, bool secondary) {}
void StopSpeech() {}

}  // namespace vorrik
