/*
 * Fills one slot of Audio.SoundBuffers with a sound ready to play. OpenSound first finds the
 * source, a loose file or a library row, then empties the slot, decodes the sound and asks the
 * device for a voice. The description it leaves in the slot is what PlaySound later consults to
 * decide whether pan, frequency and 3D placement apply.
 */
#include "engine/audio/sound_loading.h"

#include "engine/audio/audio_state.h"
#include "engine/audio/ogg_library.h"
#include "engine/audio/sound_library.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_system.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/definition.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/platform/sound_decoder.h"
#include "engine/platform/sound_device.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {
namespace {

// The library is used only when the game asks for it with -1 and developer mode is off.
bool LooseFileMode() {
    return Settings.DeveloperMode || Def.UseSoundLibrary != -1;
}

BufferDescription Describe(int32_t flags, int32_t surround) {
    BufferDescription d;
    d.Flags = kBufferCtrlVolume;
    bool is3D = (flags & Play3D) != 0;
    if (is3D) {
        d.Flags |= kBufferCtrl3D;
    } else {
        // Pan is offered only to buffers that are not 3D, which are placed by position instead;
        // PlaySound checks this flag before it sets a pan.
        d.Flags |= kBufferCtrlPan;
        if (!(flags & PlayNonStatic)) d.Flags |= kBufferStatic;
    }
    if (Audio.ModifyFrequency) d.Flags |= kBufferCtrlFrequency;
    if (Audio.SoftwareBuffers) d.Flags |= kBufferSoftware;
    d.Algorithm3D = !is3D           ? "DS3DALG_DEFAULT"
                    : surround == 3 ? "DS3DALG_HRTF_FULL"
                    : surround == 2 ? "DS3DALG_HRTF_LIGHT"
                                    : "DS3DALG_DEFAULT";
    return d;
}

WaveFormat FormatOf(const platform::PcmSound& pcm) {
    WaveFormat f;
    f.Channels = static_cast<int16_t>(pcm.channels);
    f.SamplesPerSec = pcm.sampleRate;
    // A frame of 4 bytes with 2 channels gives 16 bits per sample, and at 44100 frames a second
    // 176400 bytes a second. The channel count must not be 0, as it divides here.
    f.BitsPerSample = static_cast<int16_t>(8 * pcm.BlockAlign() / pcm.channels);
    f.BlockAlign = static_cast<int16_t>(f.BitsPerSample / 8 * pcm.channels);
    // A damaged header can give a rate whose byte rate does not fit the field.
    f.AvgBytesPerSec = RoundToInt32Clamped(static_cast<double>(f.SamplesPerSec) * f.BlockAlign);
    return f;
}

}  // namespace

void ReportMissingSoundFile(const std::string& name, const std::string& path) {
    if (Def.QuietMissingSounds == -1) return;
    if (!path.empty() && !NameIsFree(path))
        AskMsgBox("File: " + name + " cannot be read: " + WhyNotAFile(path) + ".",
                  platform::kMbCritical, "Error!");
    else
        AskMsgBox("File: " + name + " does not exist!", platform::kMbCritical, "File not found.");
}

// The slot is left untouched until a source has been found, so a return of 0 before that point
// keeps its old voice and description.
int32_t OpenSound(int32_t handle, const std::string& name, int32_t flags) {
    SoundBufferRecord& b = Audio.SoundBuffers[handle];
    bool ogg = name.find(".OGG") != std::string::npos;
    // BELL.WAV/2 opens BELL.WAV, while the slot can go by the full name; without a slash the whole
    // name is taken.
    std::string fileName = name.substr(0, name.find('/'));
    platform::SoundDevice* device = platform::Plat().sound;

    std::string path;
    std::string stored;  // a library sound's file, unmasked
    if (LooseFileMode()) {
        path = ResolveInFolder(Shell.Folders.GameFolder, fileName);
        if (path.empty() || !FileExists(path)) {
            ReportMissingSoundFile(name, path);
            return 0;
        }
    } else {
        std::string key = UCase(Trim(fileName));
        int32_t row = FindLibrarySound(key);
        if (row == 0) return 0;
        if (ogg) {
            // For an Ogg sound the library row only shows that the name is known; the decoder is
            // given a path in the game folder.
            path = ResolveInFolder(Shell.Folders.GameFolder, key);
        } else {
            // The result can be ignored because a failed read leaves stored empty, which the size
            // test below turns away.
            ReadLibrarySound(row, stored);
            if (stored.size() < 4 || UCase(stored.substr(0, 4)) != "RIFF") return 0;
        }
    }

    if (b.Buffer != 0 && device) device->ReleaseVoice(b.Buffer);
    b.Buffer = 0;
    b.Description = Describe(flags, Audio.SurroundSoundOption);
    bool is3D = (flags & Play3D) != 0;
    if (is3D) ApplySurroundSetting();

    platform::PcmSound pcm;
    // An empty path marks a wave held in memory from the library; loose mode has already returned
    // if its path was empty.
    bool decoded = ogg            ? DecodeOggFileToBuffer(path, pcm)
                   : path.empty() ? platform::DecodeWave(stored, pcm)
                                  : platform::DecodeWaveFile(path, pcm);
    // By now the old voice is gone, so a failed Ogg leaves an empty slot and returns 0. A wave
    // that fails to decode also leaves no voice but returns 1.
    if (ogg && !decoded) return 0;
    if (decoded) {
        b.Description.Format = FormatOf(pcm);
        b.Description.BufferBytes = static_cast<int32_t>(pcm.samples.size() * 2);
        if (device) b.Buffer = device->CreateVoice(name, pcm, is3D);
        // A buffer decoded from Ogg keeps the frequency its slot last had.
        if (!ogg && b.Buffer != 0) b.BaseFrequency = device->GetFrequency(b.Buffer);
    }
    if (!ogg && decoded && Settings.DeveloperMode) {
        b.Format = b.Description.Format;
        if (is3D && pcm.channels == 2)
            AskMsgBox(name + " will not play.  Trying to use a stereo sound in a 3D buffer.",
                      platform::kMbInformation, "Warning ");
    }
    // PlaySound sets this to true itself once it has seen a voice with 3D control.
    b.Buffer3D = false;
    return 1;
}

}  // namespace vorrik
