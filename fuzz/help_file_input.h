#pragma once
// Drives the help file's reader with arbitrary bytes, as the engine's help window (first
// byte's bit 0 clear) or the help viewer program (bit 0 set) reads it, then walks it with
// keys. The file ends at its first byte 0; every byte after it is one key of the walk (the
// low four bits pick it), a default walk standing in when there is none. Escape always
// ends the walk.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/speech.h"
#include "engine/data/definition.h"
#include "engine/input/help_window.h"
#include "fuzz/file_readers_input.h"
#include "helpviewer/help_viewer.h"

namespace vorrik::fuzz {

// The keys the help window answers, and one it does not.
inline constexpr struct {
    int code, shift;
} kHelpKeys[16] = {{40, 0}, {38, 0}, {13, 0}, {32, 0}, {39, 0}, {37, 0}, {36, 0}, {35, 0},
                   {34, 0}, {33, 0}, {9, 0},  {9, 1},  {13, 0}, {40, 0}, {37, 0}, {'A', 0}};
// Down and Enter, through the text a block at a time and back, on round to the list, the
// row opened, back up twice, the last row opened, then the Close button pressed.
inline constexpr uint8_t kDefaultHelpWalk[] = {0, 2, 8, 8, 9, 6, 10, 10, 4, 2, 5, 5, 7, 2, 11, 2};
inline constexpr std::size_t kMostHelpKeys = 64;

// True when the help window no longer shows at the end.
inline bool FeedHelpFile(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return true;
    auto& hp = StartFresh(root);
    const std::string input = FileOf(data, size);
    const std::size_t cut = input.find('\0');
    std::string walk(std::begin(kDefaultHelpWalk), std::end(kDefaultHelpWalk));
    if (cut != std::string::npos) walk = input.substr(cut + 1, kMostHelpKeys);
    // The window acts on a key's going down.
    double at = 0.01;
    for (char key : walk) {
        const auto& k = kHelpKeys[static_cast<uint8_t>(key) & 15];
        hp.window.KeyDownAt(at, k.code, k.shift);
        at += 0.01;
    }
    hp.window.KeyDownAt(at, 27);
    const std::string file = input.substr(0, cut);
    if (data[0] & 1) {
        WriteFileBytes(Shell.Folders.GameFolder + "Qel.txt", file);
        RunHelpViewer(Shell.Folders.GameFolder + "QelHelp");
    } else {
        Def.GameCode = kFuzzGameCode;
        WriteFileBytes(Shell.Folders.GameFolder + "ECHO.txt", file);
        Skipping([] {
            TTSSetup(1, false);
            ShowHelpWindow();
        });
    }
    return !hp.window.helpShown;
}

}  // namespace vorrik::fuzz
