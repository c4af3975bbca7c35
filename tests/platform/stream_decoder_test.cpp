#include "engine/platform/stream_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "audio/wave_fixtures.h"
#include "engine_test.h"

namespace vorrik::platform {
namespace {

struct Good {
    const char* name;
    StreamFormat format;
    int rate, channels;
};

// Writes a sound file of the format into the test's folder.
std::string Fixture(const std::string& folder, StreamFormat format, double seconds = 1.0,
                    int rate = 44100, int channels = 2) {
    std::string path = folder + (format == StreamFormat::Ogg ? "tone.ogg" : "tone.mp3");
    bool made = format == StreamFormat::Ogg
                    ? vorrik::testing::WriteOggFile(path, seconds, rate, channels)
                    : vorrik::testing::WriteMp3File(path, seconds, rate, channels);
    EXPECT_TRUE(made) << path;
    return path;
}

class StreamDecoderGood : public vorrik::testing::EngineTest,
                          public ::testing::WithParamInterface<Good> {};

TEST_P(StreamDecoderGood, DecodesTheWholeFileInPiecesAndGoesBack) {
    const Good g = GetParam();
    std::string path = Fixture(root, g.format, 1.0, g.rate, g.channels);
    auto d = OpenStreamDecoder(path, g.format);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->SampleRate(), g.rate);
    EXPECT_EQ(d->Channels(), g.channels);

    PcmSound piece, first;
    long frames = 0;
    double energy = 0, error = 0;
    int pieces = 0;
    // A small first piece, then large ones: no frame may be lost or doubled between them.
    for (long ask = 100; d->Read(ask, piece); ask = 4096) {
        ASSERT_LE(piece.Frames(), ask);
        ASSERT_EQ(piece.sampleRate, g.rate);
        ASSERT_EQ(piece.channels, g.channels);
        if (pieces++ == 0) first = piece;
        for (size_t i = 0; i < piece.samples.size(); ++i) {
            double s = piece.samples[i];
            double off = s - vorrik::testing::ToneSample(frames + long(i) / g.channels);
            energy += s * s;
            error += off * off;
        }
        frames += piece.Frames();
    }
    EXPECT_TRUE(piece.samples.empty());
    // Both encoders keep the exact length (lame through its gapless tag).
    EXPECT_EQ(frames, g.rate);
    EXPECT_GT(pieces, 1);
    EXPECT_GT(std::sqrt(energy / (frames * g.channels)), 1000);  // a tone, not silence
    // Every channel holds the tone that was written, in place: a lossy coder leaves a
    // small error only.
    EXPECT_LT(std::sqrt(error / energy), 0.1);

    ASSERT_TRUE(d->Seek(0));
    PcmSound again;
    ASSERT_TRUE(d->Read(static_cast<long>(first.Frames()), again));
    ASSERT_EQ(again.samples.size(), first.samples.size());
    // The MP3 decoder may round a sample differently once its state was reset.
    int worst = 0;
    for (size_t i = 0; i < first.samples.size(); ++i)
        worst = std::max(worst, std::abs(again.samples[i] - first.samples[i]));
    EXPECT_LE(worst, 2);
}

INSTANTIATE_TEST_SUITE_P(Formats, StreamDecoderGood,
                         ::testing::Values(Good{"OggStereo", StreamFormat::Ogg, 44100, 2},
                                           Good{"Mp3Stereo", StreamFormat::Mp3, 44100, 2},
                                           Good{"OggMono", StreamFormat::Ogg, 22050, 1},
                                           Good{"Mp3Mono", StreamFormat::Mp3, 22050, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class StreamDecoderBad : public vorrik::testing::EngineTest {
  protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = root + name;
        WriteAll(path, bytes);
        return path;
    }
    std::string Random(size_t n) {
        std::mt19937 gen(7);
        std::string s(n, '\0');
        for (char& c : s) c = static_cast<char>(gen());
        return s;
    }
};

TEST_F(StreamDecoderBad, BadFilesAreRefusedCleanly) {
    std::string ogg = ReadAll(Fixture(root, StreamFormat::Ogg));
    std::string mp3 = ReadAll(Fixture(root, StreamFormat::Mp3));
    std::string threeChannels = ReadAll(Fixture(root, StreamFormat::Ogg, 0.2, 44100, 3));
    ASSERT_FALSE(ogg.empty() || mp3.empty() || threeChannels.empty());
    const std::string text = "This is a sound file, honestly.\r\nSecond line\r\n";
    struct Case {
        const char* what;
        StreamFormat format;
        std::string path;
    } cases[] = {
        {"random as ogg", StreamFormat::Ogg, Write("r.ogg", Random(20000))},
        {"random as mp3", StreamFormat::Mp3, Write("r.mp3", Random(20000))},
        {"empty ogg", StreamFormat::Ogg, Write("e.ogg", "")},
        {"empty mp3", StreamFormat::Mp3, Write("e.mp3", "")},
        {"text as ogg", StreamFormat::Ogg, Write("t.ogg", text)},
        {"text as mp3", StreamFormat::Mp3, Write("t.mp3", text)},
        {"mp3 named ogg", StreamFormat::Ogg, Write("m.ogg", mp3)},
        {"ogg named mp3", StreamFormat::Mp3, Write("o.mp3", ogg)},
        // Opens, but the stream has no frames: it must not be played (or looped).
        {"ogg cut short", StreamFormat::Ogg, Write("c.ogg", ogg.substr(0, 5000))},
        {"mp3 cut inside its first frame", StreamFormat::Mp3, Write("c.mp3", mp3.substr(0, 200))},
        {"three-channel ogg", StreamFormat::Ogg, Write("3.ogg", threeChannels)},
        {"missing ogg", StreamFormat::Ogg, root + "none.ogg"},
        {"missing mp3", StreamFormat::Mp3, root + "none.mp3"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(OpenStreamDecoder(c.path, c.format, &why), nullptr) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST_F(StreamDecoderBad, ATruncatedMp3PlaysThePartThatIsThere) {
    std::string mp3 = ReadAll(Fixture(root, StreamFormat::Mp3));
    ASSERT_FALSE(mp3.empty());
    auto d = OpenStreamDecoder(Write("half.mp3", mp3.substr(0, mp3.size() / 2)), StreamFormat::Mp3);
    ASSERT_TRUE(d);
    PcmSound piece;
    long frames = 0;
    while (d->Read(4096, piece)) frames += piece.Frames();
    EXPECT_GT(frames, 44100 / 4);
    EXPECT_LT(frames, 44100 * 3 / 4);
}

// A damaged stretch in the middle of an MP3 is passed over, as far as the next good frame,
// and the rest plays; the same frames come out whatever the sizes of the pieces asked for.
TEST_F(StreamDecoderBad, AnMp3PlaysOnPastADamagedStretchWhateverThePieceSizes) {
    ASSERT_TRUE(vorrik::testing::WriteMp3File(root + "good.mp3", 1.0));
    const std::string good = ReadAll(root + "good.mp3");
    for (size_t stretch : {1100, 3000}) {
        const std::string path =
            Write("damaged.mp3", good.substr(0, good.size() / 2) + std::string(stretch, '\0') +
                                     good.substr(good.size() / 2));
        long first = -1;
        for (long size : {1, 100, 576, 1000, 4096}) {
            auto d = OpenStreamDecoder(path, StreamFormat::Mp3);
            ASSERT_TRUE(d);
            PcmSound piece;
            long frames = 0;
            while (d->Read(size, piece)) frames += piece.Frames();
            if (first < 0) first = frames;
            EXPECT_EQ(frames, first) << stretch << " " << size;
        }
        // The second, less the frame or two the damage fell in.
        EXPECT_GE(first, 8000 - 2 * 576) << stretch;
        EXPECT_LE(first, 8000) << stretch;
    }
}

// Ogg files run together, the first short enough to fit one page: the sound starts with
// the first; a second of the same format follows on, one of another format ends it.
TEST_F(StreamDecoderBad, ChainedOggPlaysFromItsFirstPart) {
    struct Case {
        int rate, channels;  // of the second part
        long frames;         // decoded in all
    } cases[] = {{8000, 1, 2000 + 4000}, {16000, 2, 2000}};
    for (const Case& c : cases) {
        ASSERT_TRUE(vorrik::testing::WriteOggFile(root + "a.ogg", 0.25, 8000, 1));
        ASSERT_TRUE(vorrik::testing::WriteOggFile(root + "b.ogg", 0.5, c.rate, c.channels));
        auto d =
            OpenStreamDecoder(Write("chain.ogg", ReadAll(root + "a.ogg") + ReadAll(root + "b.ogg")),
                              StreamFormat::Ogg);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->SampleRate(), 8000);
        PcmSound piece;
        long frames = 0;
        while (d->Read(1000, piece)) frames += piece.Frames();
        EXPECT_EQ(frames, c.frames) << c.rate;
    }
}

// Two files run together, the second of another rate and channels: the device cannot
// follow the change, so the sound ends there, a jump past it finds nothing to play, and
// going back to the start plays the first file again.
TEST_F(StreamDecoderBad, AnMp3ThatChangesItsFormatEndsAtTheChange) {
    struct Part {
        int rate, channels;
    } seconds[] = {{8000, 1}, {16000, 2}};
    std::string joined;
    for (Part p : seconds) {
        ASSERT_TRUE(vorrik::testing::WriteMp3File(root + "part.mp3", 1.0, p.rate, p.channels));
        joined += ReadAll(root + "part.mp3");
    }
    auto d = OpenStreamDecoder(Write("joined.mp3", joined), StreamFormat::Mp3);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->SampleRate(), 8000);
    ASSERT_EQ(d->Channels(), 1);
    for (int pass = 0; pass < 2; ++pass) {
        PcmSound piece;
        long frames = 0;
        while (d->Read(4096, piece)) frames += piece.Frames();
        // The first file's second, with at most a frame or two of its encoder's padding.
        EXPECT_GE(frames, 8000) << pass;
        EXPECT_LE(frames, 8000 + 1152) << pass;
        EXPECT_FALSE(d->Read(4096, piece));
        ASSERT_TRUE(d->Seek(12000));
        EXPECT_FALSE(d->Read(4096, piece));
        ASSERT_TRUE(d->Seek(0));
    }
}

TEST_F(StreamDecoderBad, FileNamesAreFoundWithoutRegardToCase) {
    std::string ogg = ReadAll(Fixture(root, StreamFormat::Ogg));
    Write("Music.OGG", ogg);
    EXPECT_TRUE(OpenStreamDecoder(root + "music.ogg", StreamFormat::Ogg));
}

}  // namespace
}  // namespace vorrik::platform
