#pragma once
// Drives the readers of the game's and the player's files with arbitrary bytes, each the
// way start-up calls it: game.dm (plain or scrambled), guns.dm, Saveslots.dm,
// keystrokes.ini and the speech word list. In every feed the first byte chooses how the
// file is stored and what the engine around it looks like; the rest is the file.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/audio/audio_state.h"
#include "engine/audio/word_list.h"
#include "engine/base/engine_error.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/definition_reader.h"
#include "engine/data/game_identity.h"
#include "engine/data/save_slots.h"
#include "engine/data/scrambler.h"
#include "engine/data/weapon_table.h"
#include "engine/input/key_bindings.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"
#include "fuzz/level_loader_input.h"
#include "fuzz/scratch_folder.h"

namespace vorrik::fuzz {

// The identity code the game definition feeds are read under.
inline constexpr const char* kFuzzGameCode = "ECHO";

// Fresh engine state on a fresh headless platform, with empty game, user and temporary
// folders under `root`, so that no feed sees a file an earlier one left.
inline platform::HeadlessPlatform& StartFresh(const std::string& root) {
    ResetEngineState();
    auto& hp = platform::UseHeadless();
    hp.window.interceptExit = true;
    Shell.Folders.GameFolder = root + "game/";
    Shell.Folders.UserFolder = root + "user/";
    Shell.Folders.TempFolder = root + "temp/";
    for (const std::string* folder :
         {&Shell.Folders.GameFolder, &Shell.Folders.UserFolder, &Shell.Folders.TempFolder}) {
        // Emptied file by file: far cheaper than removing and making the folder each run.
        if (DIR* d = ::opendir(folder->c_str())) {
            while (dirent* e = ::readdir(d))
                if (e->d_type == DT_REG) ::unlinkat(::dirfd(d), e->d_name, 0);
            ::closedir(d);
        } else {
            MakeFolders(*folder);
        }
    }
    Data.DataKey = MakeDataKey(kFuzzGameCode);
    return hp;
}

inline std::string FileOf(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data + 1), size - 1);
}

// The checked scrambled form the game packer writes; false when the text has no such
// form (a line that would scramble into a line end).
inline bool WriteScrambled(const std::string& path, const std::string& plain) {
    const std::string source = Shell.Folders.TempFolder + "fuzz-plain.txt";
    bool written = WriteFileBytes(source, plain) && ScrambleFile(source, path, Data.DataKey.Key);
    DeleteFile(source);
    return written;
}

// A setting file as the player's own, beside the marker that says it is set up, or as the
// game's default copy, which the engine installs when the player has none.
inline void WriteOwnOrDefault(bool asDefault, const std::string& defaultName,
                              const std::string& ownName, const std::string& marker,
                              const std::string& text) {
    if (asDefault) {
        WriteFileBytes(Shell.Folders.GameFolder + defaultName, text);
    } else {
        WriteFileBytes(Shell.Folders.UserFolder + ownName, text);
        WriteFileBytes(Shell.Folders.UserFolder + marker, "");
    }
}

// Start-up skips a statement that fails on bad data; so does every feed.
template <class Step>
void Skipping(Step step) {
    try {
        step();
    } catch (const EngineError&) {
    }
}

// game.dm. Bit 0: stored in the checked scrambled form (else as given, which is read as
// scrambled when its first line starts with "/"); bit 1: designer mode. False when the
// read ended the program.
inline bool FeedGameDefinition(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return true;
    StartFresh(root);
    Settings.DeveloperMode = (data[0] & 2) != 0;
    const std::string text = FileOf(data, size);
    const std::string gameDm = Shell.Folders.GameFolder + "game.dm";
    if (!(data[0] & 1) || !WriteScrambled(gameDm, text)) WriteFileBytes(gameDm, text);
    try {
        ReadGameDefinition(kFuzzGameCode);
    } catch (const platform::ProgramExit&) {
        return false;  // a fatal fault shows its message and ends the program
    }
    return true;
}

// guns.dm, always read through the unscrambler. Low bits: 0 the bytes as they are,
// 1 the text in the top-bit form, 2 and 3 the text in the checked form; bit 2: designer
// mode.
inline void FeedWeaponTable(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return;
    StartFresh(root);
    Settings.DeveloperMode = (data[0] & 4) != 0;
    const std::string text = FileOf(data, size);
    const std::string guns = Shell.Folders.GameFolder + "guns.dm";
    switch (data[0] & 3) {
        case 0:
            WriteFileBytes(guns, text);
            break;
        case 1:
            WriteFileBytes(guns, TopBitForm(text));
            break;
        default:
            if (!WriteScrambled(guns, text)) WriteFileBytes(guns, text);
            break;
    }
    Skipping([] { ReadWeaponTable(); });
}

// Saveslots.dm in the user folder, in any case. The low four bits give the slot count
// (0 to 15), bit 4 the name's case; then a new game takes the first slot and is stored in
// the last, the file is read again and the orphaned re-entry saves go.
inline void FeedSaveSlots(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return;
    StartFresh(root);
    Def.SaveSlotCount = data[0] & 15;
    const char* name = (data[0] & 16) ? "SAVESLOTS.DM" : kSaveSlotsFileName;
    WriteFileBytes(Shell.Folders.UserFolder + name, FileOf(data, size));
    for (const char* save : {"SG1-1.dm", "sg2-32.DM", "SG0-0.dm"})
        WriteFileBytes(Shell.Folders.UserFolder + save, "x");
    Skipping([] {
        ReadSaveSlots();
        NewSaveRecord();
        if (Def.SaveSlotCount > 0) {
            LoadSaveSlot(1);
            StoreSaveSlot(Def.SaveSlotCount);
        }
        ReadSaveSlots();
        DeleteOrphanSaves();
    });
}

// keystrokes.ini. The low five bits give the game definition's key bindings (references
// 1 and up, every tenth a reference of 900 and above); bit 5: the file comes from the
// game's keystrokesDefault.ini (else it is the user's own, with its marker).
inline void FeedKeystrokes(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return;
    StartFresh(root);
    Def.KeyBindingCount = data[0] & 31;
    for (int32_t row = 1; row <= Def.KeyBindingCount; ++row) {
        KeyBindingRow& b = Def.KeyBindings[row];
        b.KeyBindingRef = row % 10 ? row : 900 + row;
        b.KeyBindingKeyCode = 'A' + row % 26;
        b.KeyBindingShift = row % 4;
    }
    WriteOwnOrDefault(data[0] & 32, "keystrokesDefault.ini", "keystrokes.ini", "check2.ini",
                      FileOf(data, size));
    Skipping([] { LoadKeystrokesFile(); });
}

// The speech word list, asked for in the case start-up uses or another (bit 0); the
// names read are then looked up as sounds to speak.
inline void FeedWordList(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return;
    StartFresh(root);
    WriteFileBytes(Shell.Folders.GameFolder + "English.txt", FileOf(data, size));
    Skipping([&] {
        Audio.WordListActive = LoadSpeechWordList((data[0] & 1) ? "ENGLISH.TXT" : "English.txt");
    });
    Audio.WordListActive = true;
    for (int32_t i = 0; i < Audio.WordListCount && i < 16; ++i)
        SpeechSubstitute(Audio.WordListNames[static_cast<std::size_t>(i)]);
    SpeechSubstitute("none.wav");
}

}  // namespace vorrik::fuzz
