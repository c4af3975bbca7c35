#include "engine/platform/stream_decoder.h"

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <bit>
#include <cstdio>

#include "engine/platform/files.h"

namespace vorrik::platform {
namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

class OggDecoder : public StreamDecoder {
  public:
    ~OggDecoder() override {
        if (open_) ov_clear(&file_);
    }

    bool Open(const std::string& path, std::string* error) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) {
            SetError(error, "cannot open the file");
            return false;
        }
        // On success the decoder owns the file and closes it in ov_clear.
        if (ov_open_callbacks(f, &file_, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
            std::fclose(f);
            SetError(error, "not an Ogg Vorbis file");
            return false;
        }
        open_ = true;
        // Opening leaves a file of several chained parts, whose first part fits one page,
        // at its second part; decoding starts from the first.
        if (ov_seekable(&file_)) ov_raw_seek(&file_, 0);
        const vorbis_info* info = ov_info(&file_, -1);
        if (!info || info->rate <= 0 || info->channels < 1 || info->channels > 2) {
            SetError(error, "unsupported rate or channels");
            return false;
        }
        // A damaged file can open and still hold nothing to play; looping it would spin.
        if (ov_pcm_total(&file_, -1) <= 0) {
            SetError(error, "no sound in the file");
            return false;
        }
        rate_ = static_cast<int>(info->rate);
        channels_ = info->channels;
        return true;
    }

    bool Read(long frames, PcmSound& out) override {
        out.sampleRate = rate_;
        out.channels = channels_;
        out.samples.assign(static_cast<size_t>(frames > 0 ? frames : 0) * channels_, 0);
        size_t filled = 0;  // samples
        const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
        while (filled < out.samples.size()) {
            int section = 0;
            size_t bytesLeft = (out.samples.size() - filled) * 2;
            long n = ov_read(&file_, reinterpret_cast<char*>(out.samples.data() + filled),
                             static_cast<int>(std::min<size_t>(bytesLeft, 1 << 16)), bigEndian, 2,
                             1, &section);
            if (n == OV_HOLE) continue;  // a gap in the data: go on with what follows
            if (n <= 0) break;
            const vorbis_info* info = ov_info(&file_, section);
            if (!info || info->rate != rate_ || info->channels != channels_) break;
            filled += static_cast<size_t>(n) / 2;
        }
        filled -= filled % channels_;
        out.samples.resize(filled);
        return filled > 0;
    }

    bool Seek(long frame) override { return ov_pcm_seek(&file_, frame) == 0; }

  private:
    OggVorbis_File file_{};
    bool open_ = false;
};

class Mp3Decoder : public StreamDecoder {
  public:
    ~Mp3Decoder() override {
        if (handle_) {
            mpg123_close(handle_);
            mpg123_delete(handle_);
        }
    }

    bool Open(const std::string& path, std::string* error) {
        int err = MPG123_OK;
        handle_ = mpg123_new(nullptr, &err);
        if (!handle_) {
            SetError(error, "the MP3 decoder cannot start");
            return false;
        }
        // Adding the flag keeps the default gapless decoding; setting it would drop it.
        mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
        mpg123_format_none(handle_);
        const long* rates = nullptr;
        size_t count = 0;
        mpg123_rates(&rates, &count);
        for (size_t i = 0; i < count; ++i)
            mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        if (mpg123_open(handle_, path.c_str()) != MPG123_OK) {
            SetError(error, "cannot open the file");
            return false;
        }
        // Opening succeeds on anything; only the format step finds out whether it is MP3.
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
            channels < 1 || channels > 2 || encoding != MPG123_ENC_SIGNED_16) {
            SetError(error, "not an MP3 file");
            return false;
        }
        rate_ = static_cast<int>(rate);
        channels_ = channels;
        if (!Decode(1152, first_)) {
            SetError(error, "no sound in the file");
            return false;
        }
        return true;
    }

    bool Read(long frames, PcmSound& out) override {
        if (first_.samples.empty()) return Decode(frames, out);
        // The piece decoded at open comes first, topped up or cut to the size asked for.
        long have = first_.Frames();
        if (frames < have) {
            out = first_;
            out.samples.resize(static_cast<size_t>(frames > 0 ? frames : 0) * channels_);
            first_.samples.erase(first_.samples.begin(),
                                 first_.samples.begin() + out.samples.size());
            return !out.samples.empty();
        }
        PcmSound rest;
        if (frames > have && Decode(frames - have, rest))
            first_.samples.insert(first_.samples.end(), rest.samples.begin(), rest.samples.end());
        out = std::move(first_);
        first_ = PcmSound{};
        return true;
    }

    bool Seek(long frame) override {
        first_ = PcmSound{};
        if (mpg123_seek(handle_, frame, SEEK_SET) < 0) return false;
        damagedAt_ = -1;
        // The format at the new place, which may be the one the file opened with again.
        long rate = 0;
        int channels = 0, encoding = 0;
        sameFormat_ = mpg123_getformat(handle_, &rate, &channels, &encoding) == MPG123_OK &&
                      rate == rate_ && channels == channels_;
        return true;
    }

  private:
    bool Decode(long frames, PcmSound& out) {
        out.sampleRate = rate_;
        out.channels = channels_;
        out.samples.assign(static_cast<size_t>(frames > 0 ? frames : 0) * channels_, 0);
        size_t filled = 0;  // samples
        // Past a change of format the library goes on in the new one, which the device
        // cannot follow: the sound ends there until a seek brings the first format back.
        while (filled < out.samples.size() && sameFormat_) {
            size_t done = 0;
            int r =
                mpg123_read(handle_, reinterpret_cast<unsigned char*>(out.samples.data() + filled),
                            (out.samples.size() - filled) * 2, &done);
            filled += done / 2;
            if (r == MPG123_NEW_FORMAT) {
                long rate = 0;
                int channels = 0, encoding = 0;
                mpg123_getformat(handle_, &rate, &channels, &encoding);
                sameFormat_ = rate == rate_ && channels == channels_;
                continue;
            }
            // A damaged stretch: the library stops looking for the next frame a little way
            // on and goes on from there at the next read. The sound plays on after it, as
            // long as the library gets further into the file, wherever the pieces fall.
            if (r == MPG123_ERR) {
                const off_t at = mpg123_tell_stream(handle_);
                if (at > damagedAt_) {
                    damagedAt_ = at;
                    continue;
                }
            }
            if (r != MPG123_OK) break;  // the end, or data it gets no further into
        }
        filled -= filled % channels_;
        out.samples.resize(filled);
        return filled > 0;
    }

    mpg123_handle* handle_ = nullptr;
    PcmSound first_;          // decoded at open to prove the file holds sound
    bool sameFormat_ = true;  // the library decodes in the format the file opened with
    off_t damagedAt_ = -1;    // where in the file the last damaged stretch ended
};

}  // namespace

std::unique_ptr<StreamDecoder> OpenStreamDecoder(const std::string& path, StreamFormat format,
                                                 std::string* error) {
    std::string resolved = ResolvePath(path);
    if (!FileExists(resolved)) {
        SetError(error, "the file does not exist");
        return nullptr;
    }
    if (format == StreamFormat::Ogg) {
        auto d = std::make_unique<OggDecoder>();
        if (!d->Open(resolved, error)) return nullptr;
        return d;
    }
    auto d = std::make_unique<Mp3Decoder>();
    if (!d->Open(resolved, error)) return nullptr;
    return d;
}

bool StreamDecodersAvailable() {
    int err = MPG123_OK;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h) return false;
    mpg123_delete(h);
    return true;  // the Ogg decoder needs no start
}

}  // namespace vorrik::platform
