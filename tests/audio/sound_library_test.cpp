/*
 * Tests the packing of loose wave files into one library, Sounds.dm, and playing from it. Build
 * answers the tool's two folder questions and writes the file; UseLibrary then turns the library
 * on, reads its index and opens it, after which PlaySound finds sounds there. The file starts with
 * 42-byte records (position, length, scrambled name, 8 zero bytes), holds the number of sounds at
 * byte 98999 and the sounds from byte 100000. Positions in records count from 1, so 100001 means
 * byte 100000. The names are scrambled with Data.DataKey, which must be the same for writing and
 * reading.
 */
#include "engine/audio/sound_library.h"

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_system.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/scrambler.h"
#include "engine/shell/engine_settings.h"
#include "engine_test.h"

namespace vorrik {
namespace {

// Lowest byte first, the order both wave files and the library use.
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
}

// A mono 16-bit 8000 Hz wave written byte by byte; with `fact` a 4-byte fact chunk sits
// between the format chunk and the data, so the samples start at byte 56.
std::string HandMadeWave(int frames, bool fact) {
    std::string data;
    for (int i = 0; i < frames; ++i) data += std::string{char(i * 7), char(i % 50)};
    std::string w = "RIFF";
    // The size in a RIFF header leaves out the first 8 bytes: it counts 36 bytes of headers, 12
    // more for the fact chunk, and the samples.
    Put32(w, static_cast<uint32_t>(36 + (fact ? 12 : 0) + data.size()));
    w += "WAVEfmt ";
    Put32(w, 16);
    w += std::string{1, 0, 1, 0};  // PCM, mono
    Put32(w, 8000);
    Put32(w, 16000);
    w += std::string{2, 0, 16, 0};
    if (fact) {
        w += "fact";
        Put32(w, 4);
        Put32(w, static_cast<uint32_t>(frames));
    }
    w += "data";
    Put32(w, static_cast<uint32_t>(data.size()));
    return w + data;
}

class SoundLibraryTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Data.DataKey = SplitScrambleKey(12345);
        DSInit();
        source = Shell.Folders.GameFolder + "src/";
        MakeFolders(source);
    }
    void Build() {
        // The answers are used up in order: first the output folder, then the folder with the
        // waves.
        hp->window.AnswerNextInput(Shell.Folders.GameFolder);
        hp->window.AnswerNextInput(source);
        CreateWaveLibrary();
    }
    void UseLibrary() {
        Def.UseSoundLibrary = -1;
        LoadSoundIndex();
        OpenSoundLibrary();
    }
    std::string Library() { return ReadAll(Shell.Folders.GameFolder + "Sounds.dm"); }
    int32_t At(const std::string& lib, size_t offset) {
        uint32_t v = 0;
        // Runs from the last byte to the first, as the last is the most significant. The offset
        // counts from 0 and isn't checked against the length.
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(lib[offset + i]);
        return static_cast<int32_t>(v);
    }
    std::string source;
};

TEST_F(SoundLibraryTest, PacksTheWaveFilesAndReadsThemBack) {
    ASSERT_TRUE(testing::WriteToneFile(source + "step.wav", 0.5));
    ASSERT_TRUE(testing::WriteToneFile(source + "Door.WAV", 0.25));
    // Fifteen bytes, less than a wave header: it is packed and indexed all the same, but can't be
    // played.
    WriteAll(source + "tiny.wav", "RIFF, too short");
    WriteAll(source + "readme.txt", "not a sound");
    ASSERT_TRUE(testing::WriteToneFile(source + "a_very_long_sound_name_x.wav", 0.1));
    Build();
    ASSERT_EQ(hp->window.inputBoxes.size(), 2u);
    EXPECT_EQ(hp->window.inputBoxes[0].prompt, "Output path for Sounds.DM file: ");
    EXPECT_EQ(hp->window.inputBoxes[0].title, "Distination Path");
    EXPECT_EQ(hp->window.inputBoxes[1].prompt, "Input path for WAV files  : ");
    EXPECT_EQ(hp->window.inputBoxes[1].defaultText, Shell.Folders.GameFolder);
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text,
              "Filename too long, must be 26 characters or less. File: "
              "A_VERY_LONG_SOUND_NAME_X.WAV");

    std::string lib = Library();
    // The text file isn't counted; the wave with the 28-character name is, in spite of the
    // warning, with its name cut to 26.
    EXPECT_EQ(At(lib, 98999), 4);
    EXPECT_EQ(At(lib, 0), 100001);

    // Built again from the same files: the same bytes.
    Build();
    EXPECT_EQ(Library(), lib);

    UseLibrary();
    ASSERT_EQ(Audio.LibrarySoundCount, 4);
    EXPECT_EQ(Audio.LibraryNames[1], "A_VERY_LONG_SOUND_NAME_X.W");
    EXPECT_EQ(Audio.LibraryNames[2], "DOOR.WAV");
    EXPECT_EQ(Audio.LibraryNames[3], "STEP.WAV");
    EXPECT_EQ(Audio.LibraryNames[4], "TINY.WAV");
    std::string door = ReadAll(source + "Door.WAV");
    EXPECT_EQ(Audio.LibraryLengths[2], static_cast<int32_t>(door.size()));
    // The header as it is, the rest masked; a file shorter than a header unmasked.
    size_t at = Audio.LibraryPositions[2] - 1;
    EXPECT_EQ(lib.substr(at, 44), door.substr(0, 44));
    EXPECT_EQ(static_cast<char>(lib[at + 44] ^ Settings.SoundLibraryMask), door[44]);
    EXPECT_EQ(lib.substr(Audio.LibraryPositions[4] - 1, 15), "RIFF, too short");

    // Played from the library alone, the loose files gone.
    RemoveFolderTree(source);
    // The box about the long name is already there, so the count is compared instead of expecting
    // none.
    size_t boxes = hp->window.boxes.size();
    int h = PlaySound("door.wav", 0, -1, 0, 0, 0);
    ASSERT_NE(h, 0);
    EXPECT_NEAR(hp->sound.Find(Audio.SoundBuffers[h].Buffer)->seconds, 0.25, 1e-3);
    EXPECT_NE(PlaySound("A_very_long_sound_name_x.w", 0, -1, 0, 0, 0), 0);
    EXPECT_EQ(PlaySound("tiny.wav", 0, -1, 0, 0, 0), 0);
    EXPECT_EQ(PlaySound("nothere.wav", 0, -1, 0, 0, 0), 0);
    EXPECT_EQ(hp->window.boxes.size(), boxes);  // a missing library sound is silent
}

// The whole file, byte for byte, for two small sources: records, count, data area.
TEST_F(SoundLibraryTest, TwoSoundsGiveTheExactFileLayout) {
    std::string shortFile = "0123456789";
    std::string longFile;
    for (int i = 0; i < 50; ++i) longFile += static_cast<char>(i * 5);
    WriteAll(source + "b.wav", longFile);
    WriteAll(source + "A.WAV", shortFile);
    Build();

    const ScrambleKey& key = Data.DataKey;
    auto record = [&](int32_t position, int32_t length, const std::string& name) {
        std::string r;
        Put32(r, static_cast<uint32_t>(position));
        Put32(r, static_cast<uint32_t>(length));
        // A name may have 26 characters at most; a longer one would make the unsigned difference
        // wrap round.
        std::string padded = name + std::string(26 - name.size(), ' ');
        // Scrambled after padding, so the blanks are scrambled as well.
        r += ScrambleLine(padded, kScrambleKeyed, key.Low, key.Middle, key.High);
        return r + std::string(8, '\0');
    };
    std::string expected = record(100001, 10, "A.WAV") + record(100011, 50, "B.WAV");
    expected.resize(98999, '\0');
    Put32(expected, 2);
    expected.resize(100000, '\0');
    // A.WAV has 10 bytes and stays plain as a whole; of B.WAV's 50 bytes the first 44 stay plain
    // and the last 6 are masked.
    expected += shortFile + longFile.substr(0, 44);
    for (size_t i = 44; i < longFile.size(); ++i)
        expected += static_cast<char>(longFile[i] ^ Settings.SoundLibraryMask);

    std::string lib = Library();
    ASSERT_EQ(lib.size(), expected.size());
    // Comparing with == inside EXPECT_TRUE keeps a failure from printing both 100 KB strings.
    EXPECT_TRUE(lib == expected);
}

TEST_F(SoundLibraryTest, NoWaveFilesMakeAnEmptyLibrary) {
    WriteAll(source + "notes.txt", "x");
    Build();
    std::string lib = Library();
    // The count's 4 bytes end the file: 98999 + 4 = 99003, with no filling up to byte 100000.
    EXPECT_EQ(lib.size(), 99003u);
    EXPECT_EQ(At(lib, 98999), 0);
    UseLibrary();
    EXPECT_EQ(Audio.LibrarySoundCount, 0);

    // A cancelled question ends the tool before anything is written.
    DeleteFile(Shell.Folders.GameFolder + "Sounds.dm");
    hp->window.AnswerNextInput(std::nullopt);
    CreateWaveLibrary();
    EXPECT_FALSE(FileExists(Shell.Folders.GameFolder + "Sounds.dm"));
}

TEST_F(SoundLibraryTest, StoredWavesWithAChunkBeforeTheData) {
    WriteAll(source + "plain.wav", HandMadeWave(800, false));
    // The samples start at byte 56 but the mask starts at byte 44, so the last 4 bytes of the fact
    // chunk and the whole header of the data chunk are masked; the reader has to unmask them
    // before it can find the samples.
    WriteAll(source + "fact.wav", HandMadeWave(400, true));
    WriteAll(source + "text.wav", "TEXT" + std::string(60, 'x'));
    Build();
    UseLibrary();
    int plain = PlaySound("plain.wav", 0, -1, 0, 0, 0);
    int fact = PlaySound("fact.wav", 0, -1, 0, 0, 0);
    ASSERT_NE(plain, 0);
    ASSERT_NE(fact, 0);
    // 800 frames / 8000 Hz = 0.1 s; the 400 frames of the other give 0.05 s.
    EXPECT_NEAR(hp->sound.Find(Audio.SoundBuffers[plain].Buffer)->seconds, 0.1, 1e-6);
    EXPECT_NEAR(hp->sound.Find(Audio.SoundBuffers[fact].Buffer)->seconds, 0.05, 1e-6);
    EXPECT_EQ(PlaySound("text.wav", 0, -1, 0, 0, 0), 0);
}

TEST_F(SoundLibraryTest, DamagedLibrariesGiveSilenceNotACrash) {
    auto library = [&](int32_t count, int32_t position, int32_t length, size_t size) {
        // Made large enough for the writes below whatever the wanted size; the cut to that size
        // comes last, after the count is in place.
        std::string lib(std::max<size_t>(size, 99003), '\0');
        auto put = [&](size_t at, int32_t v) {
            for (int i = 0; i < 4; ++i) lib[at + i] = static_cast<char>(uint32_t(v) >> (8 * i));
        };
        put(0, position);
        put(4, length);
        std::string name = ScrambleLine("BANG.WAV                  ", kScrambleKeyed,
                                        Data.DataKey.Low, Data.DataKey.Middle, Data.DataKey.High);
        lib.replace(8, 26, name);
        put(98999, count);
        lib.resize(size);
        WriteAll(Shell.Folders.GameFolder + "Sounds.dm", lib);
        UseLibrary();
    };
    struct Case {
        int32_t count, position, length;
        size_t size;
        int32_t indexed;
    };
    const Case cases[] = {
        {1, 100001, 5000, 100100, 1},   // the sound runs past the end
        {1, 900000, 44, 100100, 1},     // it starts past the end
        {1, -7, 44, 100100, 1},         // before the start
        {1, 100001, -1, 100100, 1},     // a negative length
        {-3, 100001, 44, 100100, 0},    // a count below 0
        {5000, 100001, 44, 100100, 0},  // more records than the index can hold
        {1, 100001, 44, 99000, 0},      // cut off inside the count
    };
    // A bad position or length doesn't keep a record out of the index, so it has to be caught when
    // the sound is played; a bad or cut-off count gives an empty index.
    for (const Case& c : cases) {
        library(c.count, c.position, c.length, c.size);
        EXPECT_EQ(Audio.LibrarySoundCount, c.indexed) << c.count << " " << c.position;
        EXPECT_EQ(PlaySound("bang.wav", 0, -1, 0, 0, 0), 0);
    }
    EXPECT_TRUE(hp->window.boxes.empty());

    // No library at all: an empty index.
    DeleteFile(Shell.Folders.GameFolder + "Sounds.dm");
    UseLibrary();
    EXPECT_EQ(Audio.LibrarySoundCount, 0);
    EXPECT_EQ(PlaySound("bang.wav", 0, -1, 0, 0, 0), 0);
}

}  // namespace
}  // namespace vorrik
