/*
 * Turns a one-line sound text into a single play or queue request. PlaySoundSpec hands "#" texts
 * straight on, otherwise splits the upper-cased text and feeds each word after the name to
 * Spec::Apply, which only gathers choices. Once the whole text has proved valid, the caller's
 * values fill the gaps, a 3-D position goes into the shared Audio fields, and a script channel is
 * tested and emptied. The resulting handle is then stored in that channel and, for a placed loop,
 * in the source object's row.
 */
#include "engine/audio/sound_spec.h"

#include <vector>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_file_check.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/base/engine_error.h"
#include "engine/base/error_policy.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/parse_number.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

// Lies outside the accepted volume and pan ranges, where -1 is a real setting. Frequency and
// channel can use -1 for "not given", since their ranges start at 1001 and 0.
constexpr int32_t kNotGiven = -11111;

std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        // Runs of spaces and spaces at either end yield no empty token, so Apply can read token[0]
        // freely: " BELL  LOOP " gives "BELL" and "LOOP".
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// The value of an option as a 32-bit integer; false when it is not a number.
bool OptionValue(const std::string& text, int32_t& value) {
    double ignored = 0;
    // Serves only as the test for a number; the value itself comes from ParseNumber and is
    // rounded. An EngineError from that step also counts as not a number.
    if (!TextToNumber(text, ignored)) return false;
    try {
        value = RoundToInt32(ParseNumber(text));
        return true;
    } catch (const EngineError&) {
        return false;
    }
}

struct Spec {
    int32_t volume = kNotGiven, pan = kNotGiven, frequency = -1, channel = -1, flags = 0;
    bool queue = false, placed = false, loop = false;

    // False for a word or option that is not valid.
    bool Apply(const std::string& token) {
        if (token == "LOOP") {
            loop = true;
            flags |= PlayLoop;
        } else if (token == "NOPLAY") {
            flags |= PlayLoadOnly;
        } else if (token == "Q") {
            queue = true;
        } else if (token == "3D") {
            placed = true;
        } else {
            std::size_t colon = token.find(':');
            if (colon == std::string::npos) return false;
            int32_t v = 0;
            if (!OptionValue(token.substr(colon + 1), v)) return false;
            // Only the first letter selects the option, so after upper-casing "vol:-500" acts like
            // "V:-500". The number has already been parsed, and each case checks its own range
            // before storing it.
            switch (token[0]) {
                case 'V':
                    if (v < -10000 || v > 0) return false;
                    volume = v;
                    break;
                case 'K':
                    if (v < -1 || v > 2) return false;
                    // K:0 is accepted but adds no flag.
                    flags |= v == -1  ? PlayCategoryLow
                             : v == 1 ? PlayCategory1
                             : v == 2 ? PlayCategory2
                                      : 0;
                    break;
                case 'P':
                    if (v < -10000 || v > 10000) return false;
                    pan = v;
                    break;
                case 'F':
                    if (v < 1001 || v > 44100) return false;
                    frequency = v;
                    break;
                case 'H':
                    if (v < 0 || v > 20) return false;
                    channel = v;
                    break;
                default:
                    return false;
            }
        }
        return true;
    }
};

void PlaceAt(int32_t source) {
    if (source > 0) {
        const ObjectRecord& o = Data.ObjectTable[source];
        Audio.SoundX = o.PositionX, Audio.SoundY = o.PositionY, Audio.SoundZ = o.PositionZ;
    } else if (source == 0) {
        Audio.SoundX = World.PlayerX, Audio.SoundY = World.PlayerY, Audio.SoundZ = World.PlayerZ;
    } else {
        // The row is widened before the sign changes, so where long has 64 bits even the lowest
        // int32_t can be negated without overflow. Source -3 reads monster row 3.
        const MonsterRecord& m = Data.MonsterTable[-static_cast<long>(source)];
        Audio.SoundX = m.PositionX, Audio.SoundY = m.PositionY, Audio.SoundZ = m.PositionZ;
    }
}

}  // namespace

int32_t PlaySoundSpec(const std::string& specification, int32_t volume, int32_t frequency,
                      int32_t pan, int32_t flags, bool checkOnly, int32_t source) {
    if (!specification.empty() && specification[0] == '#') {
        // Checking a script line must not speak it.
        if (!checkOnly) PlaySound(specification, volume, frequency, pan, 0, 0);
        return 0;
    }
    std::vector<std::string> tokens = Tokens(UCase(specification));
    if (tokens.empty()) return 0;
    const std::string& name = tokens[0];
    int32_t result = 0;
    // Held back rather than returned, and tested only when checking. A real play does not look for
    // the file here.
    if (checkOnly && SoundFileMissing(name)) result = -1;
    Spec spec;
    for (std::size_t i = 1; i < tokens.size(); ++i)
        if (!spec.Apply(tokens[i])) return -1;
    // QueueSound takes no flags, so a queued sound could carry neither a placement nor a loop.
    if (spec.queue && (spec.placed || spec.loop)) return -1;
    // Everything above works on local values, so a check leaves Audio and the tables untouched.
    if (checkOnly) return result;

    // With "BELL V:-500" the volume stays -500 while pan and frequency come from the caller.
    if (spec.volume == kNotGiven) spec.volume = volume;
    if (spec.pan == kNotGiven) spec.pan = pan;
    if (spec.frequency == -1) spec.frequency = frequency;
    if (spec.placed) {
        spec.flags |= Play3D;
        // A placement whose table row does not exist is passed over.
        IgnoreErrors([&] { PlaceAt(source); });
    }
    // The caller's flags are added to those from the text, so LOOP in the text holds even when the
    // caller passes 0.
    spec.flags |= flags;

    int32_t* channel = nullptr;
    // H:0 is the song's handle, H:1 to H:20 pick a script channel, and without H the pointer stays
    // null and no channel is touched.
    if (spec.channel == 0) channel = &Audio.SongHandle;
    if (spec.channel > 0) channel = &Audio.SoundChannels[spec.channel];
    if (channel) {
        // A channel still playing keeps its sound and the new request is dropped, yet 0 is
        // returned. Otherwise the old sound is deleted first, because its handle may be
        // overwritten below.
        if (IsPlaying(*channel)) return 0;
        DeleteSound(*channel);
    }

    int32_t handle = 0;
    if (spec.queue) {
        QueueSound(name, spec.volume, spec.frequency, spec.pan);
    } else {
        if (channel) spec.flags |= PlayCategory3;
        handle = PlaySound(name, spec.volume, spec.frequency, spec.pan, 0, spec.flags);
    }
    // The handle is still 0 after queueing, so a queued sound is never recorded in the channel.
    if (handle > 0 && channel) *channel = handle;

    if (spec.placed && spec.loop && source > 0) {
        IgnoreErrors([&] {
            ObjectRecord& o = Data.ObjectTable[source];
            if (o.SoundBuffer > 0) return;  // the new sound plays on, unrecorded
            o.SoundBuffer = handle;
            // The first recorded loop switches LoopSoundOn on and sets the signature bit. If a
            // later one is recorded while the bit is still set, LoopSoundOn goes off instead.
            if (o.Attributes & ObjectAttr::kSoundSignature) {
                o.LoopSoundOn = false;
            } else {
                o.LoopSoundOn = true;
                o.Attributes |= ObjectAttr::kSoundSignature;
            }
        });
    }
    return 0;
}

}  // namespace vorrik
