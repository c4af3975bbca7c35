#pragma once
#include <string>

namespace vorrik {

// Reads the speech word list (English.txt) of the game folder: pairs of lines, a sound
// name and the text to speak in its place. False when the file does not exist (the list
// is then empty). A file that ends inside a pair keeps the whole pairs read and raises
// EngineError kErrInputPastEnd.
bool LoadSpeechWordList(const std::string& fileName);

// While the word list is in force, a listed sound name (any case) becomes "#" and its
// text, the form in which PlaySound speaks; any other name comes back unchanged.
std::string SpeechSubstitute(const std::string& soundName);

}  // namespace vorrik
