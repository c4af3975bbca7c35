#pragma once
// Drives the decoders of compressed sounds with arbitrary bytes: an Ogg Vorbis or MP3 file
// in the game folder, played by name as a game plays it (decoded whole into a buffer, or
// streamed once or looping, with a jump to another place on the way), or read by the
// decoder alone in pieces of odd sizes.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/audio_state.h"
#include "engine/audio/ogg_library.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/streams.h"
#include "engine/base/numbers.h"
#include "engine/platform/headless.h"
#include "engine/platform/stream_decoder.h"
#include "fuzz/file_readers_input.h"

namespace vorrik::fuzz {

// The frames a decoder gives in all, read in pieces of `frames` after a first one of
// `first`; -1 when a piece breaks the decoder's promises: longer than asked, empty, split
// inside a frame, or in a format other than the one the decoder opened with.
inline long DecodedFrames(const std::string& path, platform::StreamFormat format, long first,
                          long frames) {
    auto decoder = platform::OpenStreamDecoder(path, format);
    if (!decoder) return 0;
    platform::PcmSound piece;
    long total = 0;
    for (long ask = first; decoder->Read(ask, piece); ask = frames) {
        if (piece.Frames() > ask || piece.samples.empty() ||
            piece.channels != decoder->Channels() || piece.sampleRate != decoder->SampleRate() ||
            piece.samples.size() % piece.channels)
            return -1;
        total += piece.Frames();
    }
    return piece.samples.empty() ? total : -1;
}

// The one stream voice on the device, or null.
inline platform::HeadlessSound::Voice* StreamVoice(platform::HeadlessSound& sound) {
    for (auto& [id, voice] : sound.voices)
        if (voice.stream) return &voice;
    return nullptr;
}

// The frames a stream voice holds queued.
inline long QueuedFrames(const platform::HeadlessSound::Voice* voice) {
    long frames = 0;
    if (voice)
        for (double seconds : voice->chunks) frames += std::lround(seconds * voice->sampleRate);
    return frames;
}

// Virtual time passes until everything queued has played; then the stream tick runs, as
// the game loop's timer runs it, and queues as much again. The frames it queued are
// returned.
inline long StreamTick(platform::HeadlessPlatform& hp) {
    if (platform::HeadlessSound::Voice* voice = StreamVoice(hp.sound)) {
        double ahead = 0;
        for (double seconds : voice->chunks) ahead += seconds;
        hp.clock.now += ahead + 0.001;
    } else {
        hp.clock.now += 0.01;
    }
    UpdateOgg();
    return QueuedFrames(StreamVoice(hp.sound));
}

// A compressed sound file as a game plays it. The first byte of the input chooses how; the
// rest is the file. Its low two bits: for Ogg, decoded whole into a buffer (the name ends
// in "!"), streamed once, streamed looping, or read by the decoder alone; for MP3, streamed
// once, asked to loop (it plays once all the same), loaded paused and then started, or
// read by the decoder alone. Bit 2: the stream jumps, after its first tick, to the start,
// a third or two thirds of the way in, or past its end (bits 6 and 7); a whole Ogg is
// placed in 3-D instead. Bits 3 to 5: the Ogg streams' queue length (2 to 9), or the
// decoder's piece size, with its first piece from bits 6 and 7. False when the engine
// broke a promise: a damaged file brought a message box, a stream played once did not
// end, queued more or less than its file holds or went on wanting more, a whole sound's
// buffer does not hold what its file decodes to, or a voice was left behind on the device
// after the sound was deleted.
inline bool FeedCompressedSound(const uint8_t* data, size_t size, const std::string& root,
                                platform::StreamFormat format) {
    if (size == 0) return true;
    auto& hp = StartFresh(root);
    const bool ogg = format == platform::StreamFormat::Ogg;
    const std::string name = ogg ? "music.ogg" : "music.mp3";
    const std::string path = Shell.Folders.GameFolder + name;
    WriteFileBytes(path, FileOf(data, size));
    const int mode = data[0] & 3;
    const bool jump = (data[0] & 4) != 0;
    const int choice = (data[0] >> 3) & 7;

    // The whole file, as its longest pieces give it: what every other route must match.
    const long frames = DecodedFrames(path, format, 65536, 65536);
    if (frames < 0) return false;
    if (mode == 3) {
        static constexpr long kPieces[] = {1, 7, 100, 576, 1151, 1152, 1153, 4096};
        const long piece = kPieces[choice];
        return DecodedFrames(path, format, 1 + (data[0] >> 6) * 500, piece) == frames;
    }

    Audio.SoundInitDone = true;  // no second of silence first
    DSInit();
    if (ogg) SetOggBufferSize(2 + choice);
    bool kept = true;
    int32_t handle = 0;
    if (ogg && mode == 0) {
        const int32_t flags = jump ? Play3D : 0;
        handle = PlaySound(name + "!", 0, -1, 0, 0, flags);
        platform::PcmSound pcm;
        const bool decoded = DecodeOggFileToBuffer(path, pcm);
        kept = (handle != 0) == (decoded && (!jump || pcm.channels == 1));
        if (handle != 0) {
            const auto* voice = hp.sound.Find(Audio.SoundBuffers[handle].Buffer);
            kept = kept && voice && voice->sampleRate == pcm.sampleRate &&
                   voice->channels == pcm.channels &&
                   std::lround(voice->seconds * voice->sampleRate) == frames;
        }
    } else {
        const bool looping = ogg && mode == 2;
        const int32_t flags = looping || (!ogg && mode == 1) ? PlayLoop
                              : !ogg && mode == 2            ? PlayLoadOnly
                                                             : 0;
        handle = PlaySound(name, 0, -1, 0, 0, flags);
        kept = (handle != 0) == (frames > 0);
        if (handle != 0 && (flags & PlayLoadOnly)) {
            // A stream loaded paused asks for nothing until it is started.
            kept = kept && !StreamsNeedFeeding();
            StreamTick(hp);
            UnpauseOneMP3(handle);
        }
        long queued = QueuedFrames(StreamVoice(hp.sound));
        for (int tick = 0; handle != 0 && IsPlaying(handle); ++tick) {
            if (jump && tick == 1) {
                static constexpr double kPlaces[] = {0, 1.0 / 3, 2.0 / 3, 2};
                const auto* voice = StreamVoice(hp.sound);
                const double bytes =
                    std::floor(frames * kPlaces[data[0] >> 6]) * 2 * (voice ? voice->channels : 1);
                PlayOpenedSound(handle, RoundToInt32Clamped(bytes), 0);
                if (ogg)
                    UnpauseOneOGG(handle);
                else
                    UnpauseOneMP3(handle);
            }
            queued += StreamTick(hp);
            // Two passes of a looping file are enough to have gone through its start again.
            if (looping && queued > 2 * frames) break;
        }
        // A stream played once has ended: all of its file was queued, no more, no less.
        if (!looping && handle != 0)
            kept = kept && !StreamsNeedFeeding() && (jump || queued == frames);
    }
    kept = kept && hp.window.boxes.empty();
    DeleteSound(handle);
    UpdateOgg();  // the tick lets go of the voices of deleted MP3 streams
    return kept && hp.sound.voices.empty();
}

inline bool FeedOggSounds(const uint8_t* data, size_t size, const std::string& root) {
    return FeedCompressedSound(data, size, root, platform::StreamFormat::Ogg);
}

inline bool FeedMp3Sounds(const uint8_t* data, size_t size, const std::string& root) {
    return FeedCompressedSound(data, size, root, platform::StreamFormat::Mp3);
}

}  // namespace vorrik::fuzz
