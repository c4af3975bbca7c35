#pragma once
// Drives the readers of outside sound data with arbitrary bytes: the wave decoder and the
// sound library's index and entries, as a game folder would hand them over.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_library.h"
#include "engine/audio/sound_play.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/platform/sound_decoder.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"

namespace vorrik::fuzz {

// The first byte chooses the reader; the rest is its input. For the library the input
// is laid out as the file is: index records from the start, then the count, then the
// sound data. `folder` is taken by value: the reset below empties the shell's folders.
inline void FeedSoundReaders(const uint8_t* data, size_t size, const std::string folder) {
    if (size == 0) return;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        platform::PcmSound pcm;
        platform::DecodeWave(bytes, pcm);
        return;
    }
    ResetEngineState();
    auto& hp = platform::UseHeadless();
    hp.window.interceptExit = true;
    Shell.Folders.GameFolder = folder;
    Def.UseSoundLibrary = -1;
    size_t recordBytes = std::min<size_t>(bytes.size() / 2, 98999);
    std::string file(100000, '\0');
    file.replace(0, recordBytes, bytes.substr(0, recordBytes));
    std::string rest = bytes.substr(recordBytes);
    file.replace(98999, std::min<size_t>(4, rest.size()), rest.substr(0, 4));
    if (rest.size() > 4) file += rest.substr(4);
    WriteFileBytes(folder + "Sounds.dm", file);
    LoadSoundIndex();
    OpenSoundLibrary();
    hp.sound.Open(false);
    for (int32_t k = 1; k <= Audio.LibrarySoundCount && k <= 64; ++k)
        PlaySound(Audio.LibraryNames[k], 0, -1, 0, 0, k % 2 ? 0 : Play3D);
    CloseSoundLibrary();
}

}  // namespace vorrik::fuzz
