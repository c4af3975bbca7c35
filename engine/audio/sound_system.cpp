/*
 * Brings the sound output up, empties it and rebuilds it. DSInit reads the settings before it
 * creates the stream tables, because the counts in Audio give their sizes, then opens the device
 * and starts the Ogg library. KillAllSounds walks the handle ranges built on those same counts, so
 * ResetSounds must call it before DSInit can change them. ResetSounds then closes the old device
 * and library, initializes again and restores loops, listener and display.
 */
#include "engine/audio/sound_system.h"

#include "engine/audio/audio_cues.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/monster_sounds.h"
#include "engine/audio/ogg_library.h"
#include "engine/audio/sound_handles.h"
#include "engine/base/error_policy.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/parse_number.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/platform/sound_device.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

// Can be null, so callers test the pointer before using it.
platform::SoundDevice* Device() {
    return platform::Plat().sound;
}

bool WantsHrtf() {
    return Audio.SurroundSoundOption == 2 || Audio.SurroundSoundOption == 3;
}

// One line of sounds.ini; a value that is no whole number in range is skipped.
void ApplySoundSetting(const std::string& key, double value, const std::string& line) {
    IgnoreErrors([&] {
        if (key == "SOUND BUFFERS") {
            int32_t n = RoundToInt32(value);
            // A count outside 20 to 100 falls back to 30 instead of the nearest bound: 150 gives
            // 30, while 100 stays 100.
            Audio.SoundBufferCount = n < 20 || n > 100 ? 30 : n;
        } else if (key == "OGG BUFFERS") {
            // Ogg handles start at 101 and MP3 handles at 201, so the cap of 100 keeps the last
            // Ogg handle at 200, clear of the MP3 range.
            Audio.OggBufferCount = std::min(RoundToInt32(value), 100);
        } else if (key == "MP3 BUFFERS") {
            Audio.Mp3BufferCount = std::min(RoundToInt32(value), 100);
        } else if (key == "SOFTWARE BUFFERS") {
            Audio.SoftwareBuffers = value > 0;
        } else if (key == "HRTF") {
            Audio.HrtfSetting = value > 0;
        } else if (key == "MODIFY FREQUENCY") {
            Audio.ModifyFrequency = value > 0;
        } else if (key == "MINIMAL SOUNDS") {
            Audio.MinimalSounds = value > 0;
        } else {
            ErrorBox("Error in sounds.ini file - unrecognized parameter in line " + line);
        }
    });
}

}  // namespace

void ReadSoundSettings(const std::string& path) {
    std::string bytes;
    // An unreadable file leaves the values already in Audio as they are.
    if (!ReadFileBytes(path, bytes)) return;
    ReadWithFileMessages(path, [&] {
        for (const std::string& raw : SplitLines(bytes)) {
            std::string line = Trim(UCase(raw));
            // An apostrophe starts a comment that runs to the end of the line; a line holding
            // nothing else is then skipped as empty.
            if (size_t quote = line.find('\''); quote != std::string::npos)
                line = Trim(line.substr(0, quote));
            if (line.empty()) continue;
            // A key without "=" counts as 1, so a bare "HRTF" line switches the setting on.
            std::string key = line, value = "1";
            if (size_t eq = line.find('='); eq != std::string::npos) {
                key = Trim(line.substr(0, eq));
                value = Trim(line.substr(eq + 1));
            }
            ApplySoundSetting(key, ParseNumber(value), line);
        }
    });
}

void ApplySurroundSetting() {
    auto* d = Device();
    // The device is touched only when its state differs from the choice. A closed device needs
    // nothing here, since DSInit passes the choice to Open.
    if (d && d->IsOpen() && d->HrtfActive() != WantsHrtf()) d->SetHrtf(WantsHrtf());
}

void DSInit() {
    bool haveSettings = true;
    if (!FileExists(Shell.Folders.UserFolder + "sounds.ini"))
        haveSettings = !InstallDefaultCopy(Shell.Folders.GameFolder + "soundsDefault.ini",
                                           Shell.Folders.UserFolder + "Sounds.ini");
    // Set before the file is read, so a missing file or line keeps these values, and a reset does
    // not inherit the counts of the previous run.
    Audio.SoundBufferCount = 30;
    Audio.OggBufferCount = 20;
    Audio.Mp3BufferCount = 20;
    if (haveSettings) ReadSoundSettings(Shell.Folders.UserFolder + "sounds.ini");

    // Sized only now that the counts are final; the new tables replace whatever the old ones held.
    Audio.OggSlots = Table<OggSlot>(Audio.OggBufferCount);
    Audio.Mp3Slots = Table<Mp3Slot>(Audio.Mp3BufferCount);

    // On OpenAL the device, its output and its listener come up as one step.
    auto* d = Device();
    // A missing device or failed open is reported, but start-up continues without sound output.
    if (!d || !d->Open(WantsHrtf())) {
        AskMsgBox("Unable to initialize DirectSound - sound card may not be present",
                  platform::kMbOkOnly, "");
    } else {
        d->SetListenerFactors(1.0f, 3.4f);
    }

    // The one-second wait happens on the first initialization only, not on later resets.
    if (!Audio.SoundInitDone) {
        WaitSeconds(1.0, false);
        Audio.SoundInitDone = true;
    }

    // Also records whether the Ogg library came up, which ResetSounds reads to decide on
    // ShutdownOgg.
    Audio.Timer1Enabled = InitOgg() != 0;
    if (Audio.Timer1Enabled) SetOggBufferSize(5);
}

void KillAllSounds() {
    // The ambient loops' buffers are freed with every other buffer below.
    for (long slot = 1; slot <= kAmbientSlots; ++slot) Data.AmbientBuffer[slot] = 0;
    for (int32_t row = 1; row <= Data.MonsterCount; ++row) StopMonsterSounds(row);
    // Plain buffers have handles from 1 up to the count, which the settings hold to 100 at most,
    // just below the first Ogg handle. The braces pass a copy, so the call cannot alter the loop
    // counter.
    for (int32_t h = 1; h <= Audio.SoundBufferCount; ++h) DeleteSound(int32_t{h});
    Audio.CurrentBuffer = 0;
    for (int32_t row = 1; row <= Data.ObjectCount; ++row) {
        ObjectRecord& o = Data.ObjectTable[row];
        // A row that exists only as a sound object is given type 0 along with its sound; other
        // objects just lose the handle, which would otherwise name a freed buffer.
        if (o.ObjectType == ObjectKind::kSoundObject) o.ObjectType = 0;
        o.SoundBuffer = 0;
    }
    for (int32_t h = 101; h <= 100 + Audio.OggBufferCount; ++h) DeleteSound(int32_t{h});
    for (int32_t h = 201; h <= 200 + Audio.Mp3BufferCount; ++h) DeleteSound(int32_t{h});
    // These handles live outside the tables walked above, so they are cleared by hand to keep them
    // from naming freed sounds.
    Audio.SongHandle = 0;
    World.VehicleSoundHandle = 0;
}

void ResetSounds() {
    // Must come first, while the device is open and the counts still match the handles in use.
    KillAllSounds();
    if (Device()) Device()->Close();
    if (Audio.Timer1Enabled) ShutdownOgg();
    DSInit();
    RestartLoopSounds();
    // DSInit gives the reopened device only its listener factors, so position and facing are set
    // again from the world state.
    ListenerPosition(World.PlayerX, World.PlayerY, World.PlayerZ);
    ListenerOrientation(World.DirectionFacing);
    // With the display on, the title labels and the three monster shapes are hidden and the
    // direction label and player shape shown.
    if (Shell.Startup.DisplayOption) {
        auto* w = platform::Plat().window;
        w->Ctl(platform::Control::LBLTitle1).visible = false;
        w->Ctl(platform::Control::LBLTitle2).visible = false;
        w->Ctl(platform::Control::LBLDirection).visible = true;
        w->Ctl(platform::Control::SHPMan).visible = true;
        for (int i = 1; i <= 3; ++i) w->Ctl(platform::Control::SHPMonster, i).visible = false;
        w->Refresh();
    }
    Up.AfterSoundReset();
}

}  // namespace vorrik
