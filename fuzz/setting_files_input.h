#pragma once
// Drives the readers of the device setting files that every start reads with arbitrary
// bytes: joystick.ini, mouse.ini and sounds.ini, each as the player's own file or installed
// first from the game's default copy, then lets the joystick, the mouse or the sound
// output work with what was read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/sound_system.h"
#include "engine/input/input_state.h"
#include "engine/input/joystick_input.h"
#include "engine/input/mouse_input.h"
#include "engine/input/mouse_settings.h"
#include "engine/shell/shell.h"
#include "fuzz/file_readers_input.h"

namespace vorrik::fuzz {

enum class SettingFile { Joystick, JoystickDefault, Mouse, MouseDefault, Sounds, SoundsDefault };

// The low three bits of the first byte choose the file (6 and 7 as 0 and 1); the five
// above them which joystick buttons are held, which way the stick or the mouse moves and
// which modifiers go with the mouse buttons.
inline SettingFile SettingFileOf(uint8_t choice) {
    return static_cast<SettingFile>((choice & 7) % 6);
}

// The controller plugged in, joystick.ini read as the main window's creation reads it,
// then the buttons and stick of `held` pressed and let go, each read once.
inline void UseJoystickSettings(platform::HeadlessPlatform& hp, uint8_t held) {
    hp.input.joysticks = {"Fuzz Pad"};
    Input.JoystickOption = -1;
    Skipping([] { DiInit(); });
    // Bit 0 the axis, bit 1 its end, bits 2 to 4 buttons 1 to 3.
    hp.input.state.axes[held & 1] = (held & 2) ? 32767 : -32768;
    for (int button = 1; button <= 3; ++button)
        hp.input.state.buttons[static_cast<std::size_t>(button - 1)] = (held >> (button + 1)) & 1;
    Skipping([] { PollJoystick2(); });
    hp.input.state = {};
    Skipping([] { PollJoystick2(); });
}

// mouse.ini read as the main window's creation reads it, the mouse switched on as the end
// of start-up does, then a press, a move past the sensitivity and a release.
inline void UseMouseSettings(platform::HeadlessPlatform& hp, uint8_t held) {
    Shell.Startup.MouseSensitivity = 100;
    Skipping([] { LoadMouseSetupFile(); });
    Input.Mouse.MouseEnabled = true;
    // Bits 0 and 1 the buttons, bits 2 to 4 the modifiers; bit 0 also the way it moves.
    const int buttons = 1 + (held & 3) % 3, shift = (held >> 2) & 7;
    const float far = (held & 1) ? 5000.0f : -5000.0f;
    Skipping([&] {
        Form_MouseDown(buttons, shift, 0, 0);
        Form_MouseMove(buttons, shift, 0, 0);
        hp.clock.now += 1;
        Form_MouseMove(buttons, shift, far, 0);
        hp.clock.now += 1;
        Form_MouseMove(buttons, shift, 0, far);
        Form_MouseUp(buttons, shift, 0, 0);
    });
}

inline void FeedSettingFiles(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return;
    auto& hp = StartFresh(root);
    const std::string text = FileOf(data, size);
    const std::string& game = Shell.Folders.GameFolder;
    const std::string& user = Shell.Folders.UserFolder;
    const uint8_t held = data[0] >> 3;
    switch (SettingFileOf(data[0])) {
        case SettingFile::Joystick:
        case SettingFile::JoystickDefault:
            if (SettingFileOf(data[0]) == SettingFile::Joystick) {
                WriteFileBytes(user + "joystick.ini", text);
            } else {
                // Start-up installs the default before the window reads the player's file.
                WriteFileBytes(game + "JoystickDefault.ini", text);
                CopyFile(game + "JoystickDefault.ini", user + "Joystick.ini");
            }
            UseJoystickSettings(hp, held);
            break;
        case SettingFile::Mouse:
            WriteFileBytes(user + "mouse.ini", text);
            UseMouseSettings(hp, held);
            break;
        case SettingFile::MouseDefault:
            WriteFileBytes(game + "mouseDefault.ini", text);
            UseMouseSettings(hp, held);
            break;
        case SettingFile::Sounds:
        case SettingFile::SoundsDefault:
            WriteFileBytes(SettingFileOf(data[0]) == SettingFile::Sounds
                               ? user + "sounds.ini"
                               : game + "soundsDefault.ini",
                           text);
            // The settling wait of the program's first sound set-up has passed.
            Audio.SoundInitDone = true;
            Skipping([] {
                DSInit();
                KillAllSounds();
            });
            break;
    }
}

}  // namespace vorrik::fuzz
