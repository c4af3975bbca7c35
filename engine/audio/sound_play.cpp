#include "engine/audio/sound_play.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_loading.h"
#include "engine/audio/speech.h"
#include "engine/audio/streams.h"
#include "engine/audio/word_list.h"
#include "engine/base/error_policy.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/data/definition.h"
#include "engine/data/parse_number.h"
#include "engine/platform/platform.h"
#include "engine/platform/sound_device.h"
#include "engine/shell/shell.h"

namespace vorrik {
namespace {

platform::Vec3 DevicePosition() {
    return {Audio.SoundX * 1000, Audio.SoundZ * 1000, Audio.SoundY * 1000};
}

// Resolves "name*N.ext" to a random member 1..N of the series. False (after the box)
// when the asterisk is not followed by 1 to 3 digits and more text.
bool ResolveSeries(std::string& name) {
    size_t star = name.find('*');
    if (star == std::string::npos) return true;
    size_t end = star + 1;
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
    if (end == name.size()) return true;  // no character after the digits: kept as it is
    size_t digits = end - star - 1;
    if (digits < 1 || digits > 3) {
        AskMsgBox("Wildcard wave file must have 1 to 3 digit number after asterisk. File: " + name,
                  platform::kMbOkOnly, "Error in PlaySound");
        return false;
    }
    double n = ParseNumber(name.substr(star + 1, digits));
    long member = static_cast<long>(Int(Rnd() * n)) + 1;
    name = name.substr(0, star) + std::to_string(member) + name.substr(end);
    return true;
}

int32_t CategoryOf(int32_t flags) {
    if (flags & PlayCategory2) return kCategory2;
    if (flags & PlayCategory1) return kCategory1;
    if (flags & PlayCategoryLow) return kCategoryLow;
    return kCategoryNormal;
}

bool SameKind(const SoundBufferRecord& b, int32_t flags) {
    return b.Buffer3D == ((flags & Play3D) != 0);
}

}  // namespace

int PlaySound(const std::string& requested, int volume, int frequency, int pan, int startPosition,
              int flags) {
    if (Trim(requested).empty()) return 0;
    std::string name = SpeechSubstitute(requested);

    if (!name.empty() && name[0] == '#') {
        // A speech failure is skipped like any other failing step here.
        IgnoreErrors([&] {
            std::string text = name.substr(1);
            if (name.size() > 1 && name[1] == '#') {
                text = name.substr(2);
                StopSpeech();
            }
            speak(text, 0, false);
        });
        return 0;
    }

    if (!ResolveSeries(name)) return 0;
    if (Trim(name).empty()) return 0;
    name = UCase(name);

    if (name.find(".MP3") != std::string::npos)
        return PlayMP3Sound(name, volume, frequency, pan, flags);
    if (size_t ogg = name.find(".OGG!"); ogg != std::string::npos) {
        name.resize(ogg + 4);  // decoded whole into a buffer
    } else if (name.find(".OGG") != std::string::npos) {
        return PlayOGGSound(name, volume, frequency, pan, flags);
    }

    platform::SoundDevice* device = platform::Plat().sound;
    const int32_t count = Audio.SoundBufferCount;
    const bool is3D = (flags & Play3D) != 0;
    Audio.LastSoundName = name;
    int32_t start = static_cast<int32_t>(Int(Rnd() * count)) + 1;

    // A buffer that already holds this sound; on the way, the last idle buffer of the
    // lowest category moves the ring search's start so that it is looked at first.
    int32_t found = 0;
    for (int32_t i = 1; i <= count; ++i) {
        SoundBufferRecord& b = Audio.SoundBuffers[i];
        if (b.SoundName == name && SameKind(b, flags)) {
            found = i;
            Audio.CurrentBuffer = i;
            break;
        }
        if (b.Category == kCategoryLow && !IsPlaying(i)) start = i - 1;
    }
    if (start < 1) start = count;  // buffer 1 comes first either way

    if ((flags & PlayNoOverlap) && found && IsPlaying(found)) return 0;

    int32_t chosen = 0;
    if (found && ((!IsPlaying(found) && !(flags & PlayNewCopy)) || (flags & PlayRestart))) {
        chosen = found;
        if (is3D && device && Audio.SoundBuffers[found].Buffer3D) {
            int voice = Audio.SoundBuffers[found].Buffer;
            device->SetMinDistance(voice, Def.SoundMinDistance);
            device->SetPosition(voice, DevicePosition(), false);
        }
    } else {
        // Ring search: pass 0 takes empty buffers and idle ones of category -1, each
        // further pass one category more; a pass ends at the start buffer.
        int32_t pass = 0, c = start;
        for (;;) {
            c = c % count + 1;
            SoundBufferRecord& b = Audio.SoundBuffers[c];
            if (b.Buffer == 0 || (!IsPlaying(c) && b.Category < pass)) {
                DeleteSound(int32_t{c});
                break;
            }
            if (c == start && ++pass > 3) return 0;
        }
        Audio.CurrentBuffer = c;
        SoundBufferRecord& b = Audio.SoundBuffers[c];
        b.Category = kCategoryNormal;
        IgnoreErrors([c] { ClearOtherHandles(c); });

        bool ready = false;
        if (found && device) {
            const SoundBufferRecord& original = Audio.SoundBuffers[found];
            int copy = device->DuplicateVoice(original.Buffer);
            if (copy != 0) {
                b.Buffer = copy;
                b.BaseFrequency = original.BaseFrequency;
                b.Description = original.Description;
                b.Format = original.Format;
                b.Buffer3D = false;
                ready = !is3D || (original.Description.Flags & kBufferCtrl3D);
                if (!ready) {
                    device->ReleaseVoice(copy);
                    b.Buffer = 0;
                }
            }
        }
        if (!ready && OpenSound(c, name, flags) == 0) return 0;

        if (is3D && b.Buffer != 0 && (b.Description.Flags & kBufferCtrl3D) && device) {
            b.Buffer3D = true;
            device->SetMinDistance(b.Buffer, Def.SoundMinDistance);
            device->SetPosition(b.Buffer, DevicePosition(), false);
            if (flags & PlayCone) device->SetCone(b.Buffer, 0, 360, Def.SoundConeOutsideVolume);
        }
        // A buffer the device refused stays nameless, free for the next sound, rather
        // than answering every later request for this name with silence.
        if (b.Buffer != 0) b.SoundName = name;
        b.Category = CategoryOf(flags);
        chosen = c;
    }

    SoundBufferRecord& b = Audio.SoundBuffers[chosen];
    if (b.Buffer == 0 || !device) return 0;
    device->SetVolume(b.Buffer, std::clamp(volume, -10000, 0));
    // Out of range, the pan never reaches the device and the buffer keeps its own.
    if (!is3D && (b.Description.Flags & kBufferCtrlPan) && pan >= -10000 && pan <= 10000)
        device->SetPan(b.Buffer, pan);
    if (frequency > 0 && Audio.ModifyFrequency && (b.Description.Flags & kBufferCtrlFrequency))
        device->SetFrequency(b.Buffer, frequency);
    if (startPosition % 4 > 0) startPosition -= startPosition % 4;
    device->SetPlayPosition(b.Buffer, startPosition);
    if (flags & PlayLoadOnly) return chosen;
    device->Play(b.Buffer, (flags & PlayLoop) != 0);
    return chosen;
}

}  // namespace vorrik
