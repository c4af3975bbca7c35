#pragma once
// Drives the readers of the small files of the game's folder, and of the folder list
// beside the program, with arbitrary bytes, each the way the engine calls it: SoundHelp.dm
// through the sound help menu, game.id at start-up, DevDirectory.dat when start-up chooses
// the game folder. The first byte chooses how the file is stored and what is done with
// it; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/sound_system.h"
#include "engine/base/text.h"
#include "engine/data/game_identity.h"
#include "engine/input/sound_help_browser.h"
#include "engine/start/startup.h"
#include "fuzz/file_readers_input.h"

namespace vorrik::fuzz {

// A wave of a few milliseconds: 8 kHz, mono, 16-bit.
inline std::string TinyWave() {
    constexpr uint32_t kSamples = 32;
    std::string w = "RIFF";
    auto put = [&w](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) w += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(36 + kSamples * 2, 4);
    w += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(8000, 4);
    put(16000, 4);
    put(2, 2);
    put(16, 2);
    w += "data";
    put(kSamples * 2, 4);
    for (uint32_t i = 0; i < kSamples; ++i) put(i % 2 ? 0x2000 : 0xE000, 2);
    return w;
}

// SoundHelp.dm, with the sounds "tone.wav" and "sh1.wav" beside it. The low two bits
// choose how far down the menu goes before Enter plays the entry again; bit 2 whether
// the menu is left with Escape or Left.
inline void FeedSoundHelp(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return;
    auto& hp = StartFresh(root);
    for (const char* sound : {"tone.wav", "sh1.wav"})
        WriteFileBytes(Shell.Folders.GameFolder + sound, TinyWave());
    WriteFileBytes(Shell.Folders.GameFolder + "SoundHelp.dm", FileOf(data, size));
    Audio.SoundInitDone = true;
    Skipping([] { DSInit(); });
    // The menu acts on a key's going down.
    double at = 0;
    for (int down = data[0] & 3; down > 0; --down) hp.window.KeyDownAt(at += 0.02, 40);
    hp.window.KeyDownAt(at += 0.02, 13);
    hp.window.KeyDownAt(at += 0.02, 38);
    hp.window.KeyDownAt(at += 0.02, (data[0] & 4) ? 37 : 27);
    Skipping([] { SoundHelpMenu(); });
}

// game.id, read at start-up into the identity code and the data key. False when the read
// ended the program.
inline bool FeedGameIdentity(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return true;
    StartFresh(root);
    WriteFileBytes(Shell.Folders.GameFolder + ((data[0] & 1) ? "GAME.ID" : "game.id"),
                   FileOf(data, size));
    try {
        LoadGameIdentity();
    } catch (const platform::ProgramExit&) {
        return false;
    }
    return true;
}

// DevDirectory.dat beside the program. The file ends at its first byte 0; the lines after
// it are the player's answers to the folder prompt, a last answer of "1" always following.
// Bit 0: the file's name in capitals. False when the choice ended the program.
inline bool FeedDevDirectory(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return true;
    auto& hp = StartFresh(root);
    const std::string input = FileOf(data, size);
    const std::size_t cut = input.find('\0');
    if (cut != std::string::npos)
        for (const std::string& answer : SplitLines(input.substr(cut + 1)))
            hp.window.AnswerNextInput(answer);
    hp.window.AnswerNextInput("1");
    // The program's own folder, which is also the game's when the file names none.
    const std::string& program = Shell.Folders.GameFolder;
    WriteFileBytes(program + ((data[0] & 1) ? "DEVDIRECTORY.DAT" : "DevDirectory.dat"),
                   input.substr(0, cut));
    try {
        FolderNameOf(ChooseGameFolder(program));
    } catch (const platform::ProgramExit&) {
        return false;
    }
    return true;
}

}  // namespace vorrik::fuzz
