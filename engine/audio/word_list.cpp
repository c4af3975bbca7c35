#include "engine/audio/word_list.h"

#include <cstdint>

#include "engine/audio/audio_state.h"
#include "engine/base/engine_error.h"
#include "engine/base/text.h"
#include "engine/platform/files.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

bool LoadSpeechWordList(const std::string& fileName) {
    Audio.WordListCount = 0;
    Audio.WordListNames.clear();
    Audio.WordListTexts.clear();
    std::string path = ResolveInFolder(Shell.Folders.GameFolder, fileName);
    std::string bytes;
    if (path.empty() || !ReadFileOrSayWhy(path, kTextFileBytes, bytes)) return false;
    std::vector<std::string> lines = SplitLines(bytes);
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        // The count is 16-bit; a list longer than that is cut where it would overflow.
        if (Audio.WordListCount == INT16_MAX) ThrowOverflow();
        // Blanks only: a tab is part of the name or the text.
        Audio.WordListNames.push_back(TrimBlanks(lines[i]));
        Audio.WordListTexts.push_back(TrimBlanks(lines[i + 1]));
        ++Audio.WordListCount;
    }
    if (lines.empty() || lines.size() % 2 != 0)
        throw EngineError(kErrInputPastEnd, "Input past end of file");
    return true;
}

std::string SpeechSubstitute(const std::string& soundName) {
    if (!Audio.WordListActive) return soundName;
    for (int i = 0; i < Audio.WordListCount; ++i)
        if (EqualsNoCase(Audio.WordListNames[i], soundName)) return "#" + Audio.WordListTexts[i];
    return soundName;
}

}  // namespace vorrik
