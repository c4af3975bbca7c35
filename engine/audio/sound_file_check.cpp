/*
 * Checks a sound specification against the files on disk without loading a sound. SoundFileMissing
 * works out the file name or names, and FileMissing looks each one up from the game folder; an
 * EngineError on the way counts as missing.
 */
#include "engine/audio/sound_file_check.h"

#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/parse_number.h"
#include "engine/platform/files.h"
#include "engine/shell/shell_state.h"

namespace vorrik {
namespace {

bool FileMissing(const std::string& name) {
    std::string path = ResolveInFolder(Shell.Folders.GameFolder, name);
    if (path.empty() || !FileExists(path)) return true;
    // Hidden files do not count.
    std::size_t slash = path.find_last_of('/');
    return path[slash == std::string::npos ? 0 : slash + 1] == '.';
}

}  // namespace

bool SoundFileMissing(const std::string& specification) {
    if (specification.empty() || specification[0] == '#') return false;
    try {
        std::string name = Trim(specification);
        if (!name.empty() && name.back() == '!') name.pop_back();
        std::size_t star = name.find('*');
        if (star == std::string::npos) return FileMissing(name);
        std::size_t dot = name.find('.');
        // The count stands between the star and the first dot: in STEP*3.WAV the star is at 4 and
        // the dot at 6, which leaves "3".
        if (dot == std::string::npos || dot < star) return true;
        std::string count = name.substr(star + 1, dot - star - 1);
        double number = 0;
        if (!TextToNumber(count, number)) return true;
        // A count of 0 or less checks no file and gives false.
        int32_t members = RoundToInt32(ParseNumber(count));
        for (int32_t i = 1; i <= members; ++i)
            if (FileMissing(name.substr(0, star) + std::to_string(i) + name.substr(dot)))
                return true;
        return false;
    } catch (const EngineError&) {
        return true;
    }
}

}  // namespace vorrik
