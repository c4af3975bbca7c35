// The fuzz targets' seed corpora and the inputs that once broke a reader (fuzz/corpus/), run
// on every build with damaged copies and noise: each reader ends cleanly and keeps its
// tables within their bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "engine/input/input_state.h"
#include "engine_test.h"
#include "fuzz/builder_imports_input.h"
#include "fuzz/file_readers_input.h"
#include "fuzz/game_files_input.h"
#include "fuzz/help_file_input.h"
#include "fuzz/level_loader_input.h"
#include "fuzz/player_files_input.h"
#include "fuzz/setting_files_input.h"
#include "fuzz/sound_decoders_input.h"
#include "fuzz/sound_readers_input.h"
#include "fuzz_damage.h"

namespace vorrik {
namespace {

using testing::Damage;

// One reader under test. The name is also the folder under fuzz/corpus, the text printed for the
// parameter and, without its underscores, part of the test's name. What a feeder returns is
// dropped by the void signature of feed, so an entry that needs the result wraps the call in a
// lambda and checks it there.
struct Target {
    const char* name;
    std::function<void(const uint8_t*, size_t, const std::string&)> feed;
    std::function<void()> expectSound;  // what holds after any input
};

// The lambdas of the table stand outside the fixture, so they fetch the window from the platform.
// The headless window has to be the installed one, because a failed pointer cast gives null.
platform::HeadlessWindow& Window() {
    return *dynamic_cast<platform::HeadlessWindow*>(platform::Plat().window);
}

// GoogleTest finds this function through the argument's namespace; without it, a parameter would
// be printed as raw bytes.
void PrintTo(const Target& target, std::ostream* out) {
    *out << target.name;
}

// Called after damaged inputs too, so a reader has to remove temp.tmp when it gives up halfway as
// well as when it succeeds.
void ExpectNoPlainCopyLeft() {
    EXPECT_FALSE(FileExists(Shell.Folders.TempFolder + "temp.tmp"));
}

// The checks have to hold for input that loads and for input that is turned down, so they state
// bounds and agreements between counts and tables, not contents. Where the check is empty, a clean
// end or the feeder's own result is the whole test.
const Target kTargets[] = {
    {"game_definition",
     [](const uint8_t* d, size_t n, const std::string& root) {
         // A read that ends the program says why first.
         if (!fuzz::FeedGameDefinition(d, n, root)) {
             EXPECT_FALSE(Window().boxes.empty());
         }
     },
     [] {
         ExpectNoPlainCopyLeft();
         EXPECT_LE(Def.KeyBindingCount, kMaxKeyBindings);
     }},
    {"weapon_table", fuzz::FeedWeaponTable,
     [] {
         ExpectNoPlainCopyLeft();
         EXPECT_GE(Data.WeaponCount, 0);
         EXPECT_LE(Data.WeaponCount, kMaxWeapons);
     }},
    {"save_slots", fuzz::FeedSaveSlots,
     [] {
         // Both tables have to end exactly at the count, so that a loop up to SaveSlotCount stays
         // inside either of them.
         EXPECT_EQ(Data.SaveSlotId.UpperBound(), Def.SaveSlotCount);
         EXPECT_EQ(Data.SaveSlotLevel.UpperBound(), Def.SaveSlotCount);
     }},
    {"keystrokes", fuzz::FeedKeystrokes,
     [] {
         EXPECT_GE(Def.KeyBindingCount, 0);
         EXPECT_LE(Def.KeyBindingCount, kMaxKeyBindings);
     }},
    {"word_list", fuzz::FeedWordList,
     [] {
         EXPECT_GE(Audio.WordListCount, 0);
         // Names and texts are parallel lists: an index below the count must be valid in both,
         // even when the file breaks off in the middle of a pair.
         EXPECT_EQ(static_cast<size_t>(Audio.WordListCount), Audio.WordListNames.size());
         EXPECT_EQ(Audio.WordListNames.size(), Audio.WordListTexts.size());
     }},
    {"sound_readers",
     [](const uint8_t* d, size_t n, const std::string& root) {
         fuzz::FeedSoundReaders(d, n, root + "game/");
     },
     [] {
         EXPECT_GE(Audio.LibrarySoundCount, 0);
         EXPECT_LE(Audio.LibrarySoundCount, 2357);
     }},
    {"ogg_sounds",
     [](const uint8_t* d, size_t n, const std::string& root) {
         // The feeder's result is the verdict here, so it is checked inside feed and nothing is
         // left for the second function.
         EXPECT_TRUE(fuzz::FeedOggSounds(d, n, root));
     },
     [] {}},
    {"mp3_sounds",
     [](const uint8_t* d, size_t n, const std::string& root) {
         EXPECT_TRUE(fuzz::FeedMp3Sounds(d, n, root));
     },
     [] {}},
    {"level_loader",
     [](const uint8_t* d, size_t n, const std::string& root) { fuzz::FeedLevelLoader(d, n, root); },
     [] {
         // The count may not pass the table's last index, or a walk over the monsters would run
         // off its end.
         EXPECT_LE(Data.MonsterCount, Data.MonsterTable.UpperBound());
         ExpectNoPlainCopyLeft();
     }},
    {"help_file",
     [](const uint8_t* d, size_t n, const std::string& root) {
         // Escape ends every walk: the window is closed again.
         EXPECT_TRUE(fuzz::FeedHelpFile(d, n, root));
     },
     [] {}},
    {"setting_files", fuzz::FeedSettingFiles,
     [] {
         // A mouse row with a side that did not read could never be met, or would send
         // a key without its modifiers: none is kept.
         for (const MouseAssignmentRow& row : Input.Mouse.MouseAssignment) {
             EXPECT_GE(row.Shift, 0);
             EXPECT_GE(row.KeyShift, 0);
             EXPECT_GT(row.KeyCode, 0);
         }
         // A count of 0 is let through; any other has to lie within 20 to 100, so 19 and 101 both
         // fail.
         if (Audio.SoundBufferCount != 0) {
             EXPECT_GE(Audio.SoundBufferCount, 20);
             EXPECT_LE(Audio.SoundBufferCount, 100);
         }
     }},
    {"user_options", fuzz::FeedUserOptions,
     [] {
         EXPECT_GE(Audio.SurroundSoundOption, 0);
         EXPECT_GE(Audio.SecondarySpeechMode, 0);
         EXPECT_LE(Audio.SecondarySpeechMode, 3);
     }},
    {"high_scores", fuzz::FeedHighScores,
     [] {
         std::vector<HighScoreEntry> entries;
         // Read again into an empty list: however short or damaged the file is, the result has to
         // have its full number of rows.
         ReadHighScores(entries);
         EXPECT_EQ(entries.size(), static_cast<size_t>(kHighScoreEntries));
     }},
    {"settings_store",
     [](const uint8_t* d, size_t n, const std::string& root) {
         EXPECT_TRUE(fuzz::FeedSettingsStore(d, n, root));
     },
     [] {}},
    {"score_config",
     [](const uint8_t* d, size_t n, const std::string& root) {
         EXPECT_TRUE(fuzz::FeedScoreConfig(d, n, root));
     },
     [] {}},
    {"sound_help", fuzz::FeedSoundHelp, [] { EXPECT_LE(Input.MenuItemCount, kMaxMenuItems); }},
    {"game_identity",
     [](const uint8_t* d, size_t n, const std::string& root) {
         // A read that ends the program says why first.
         if (!fuzz::FeedGameIdentity(d, n, root)) {
             EXPECT_FALSE(Window().boxes.empty());
         }
     },
     [] {}},
    {"dev_directory",
     [](const uint8_t* d, size_t n, const std::string& root) {
         // Nothing is claimed beyond the end itself: a crash or an exception that escapes is what
         // fails this target.
         fuzz::FeedDevDirectory(d, n, root);
     },
     [] {}},
    {"record_import", fuzz::FeedRecordImport,
     [] {
         // An upper bound below 0 is raised to 0, so that a table without rows passes with a count
         // of 0: for a bound of -1, max(-1, 0) is 0 and 0 <= 0 holds. A count of 1 would still
         // fail.
         EXPECT_LE(Data.MonsterCount, std::max<int32_t>(Data.MonsterTable.UpperBound(), 0));
         EXPECT_LE(Data.ObjectCount, std::max<int32_t>(Data.ObjectTable.UpperBound(), 0));
         EXPECT_LE(Data.TriggerCount, std::max<int32_t>(Data.TriggerTable.UpperBound(), 0));
     }},
    {"region_map",
     [](const uint8_t* d, size_t n, const std::string& root) {
         // Bits 3 to 5 of the first byte choose which map bit is drawn: 0x1A gives (26 >> 3) & 7 =
         // 3, the fourth entry of kRegionMapBits. The test for n == 0 below has to come first, as
         // an empty input has no first byte.
         fuzz::FeedRegionMap(d, n, root);
         // The picture adds walls but never takes one away, unless the walls are what
         // it draws.
         if (n == 0 || fuzz::kRegionMapBits[(d[0] >> 3) & 7] == kWallBit) return;
         const long columns = Data.LevelMap.Columns(), rows = Data.LevelMap.Rows();
         // Only the top and bottom rows are walked, and each cell there must still have its wall
         // bit. The 1L matters: the braced list needs one common type, and rows is a long.
         for (long c = 1; c <= columns; ++c)
             for (long r : {1L, rows}) EXPECT_TRUE(Data.LevelMap(c, r) & kWallBit) << c << "," << r;
     },
     [] {}},
};

// Runs the same test once for each entry of kTargets. The inputs of one target follow each other
// within a single test, and Feed itself resets nothing between them, so a failure may depend on
// the inputs that came before.
class FileReadersFuzzTest : public testing::EngineTest,
                            public ::testing::WithParamInterface<Target> {
  protected:
    // The check follows each input directly, so that a broken bound is caught before the next
    // input can cover it. The size goes along because the bytes may contain zeros.
    void Feed(const std::string& bytes) {
        GetParam().feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), root);
        GetParam().expectSound();
    }
    // Points into the source tree, so seeds are found without being copied next to the test
    // program. A target's name has to match its folder exactly.
    std::string CorpusFolder() const {
        return std::string(VORRIK_SOURCE_DIR) + "/fuzz/corpus/" + GetParam().name + "/";
    }
};

// Loads the whole corpus, feeds each seed as it is, then feeds damaged copies of the longer ones,
// and ends with noise that owes nothing to the seeds.
TEST_P(FileReadersFuzzTest, SeedsDamagedSeedsAndNoiseEndCleanly) {
    std::vector<std::string> seeds;
    for (const std::string& name : ListFolder(CorpusFolder())) {
        std::string bytes;
        ASSERT_TRUE(ReadFileBytes(CorpusFolder() + name, bytes)) << name;
        seeds.push_back(bytes);
    }
    // Without this stop, a misnamed folder would leave only the noise and the test could still
    // pass.
    ASSERT_FALSE(seeds.empty()) << CorpusFolder();
    // The fixed start value makes a run repeatable. One generator serves all the seeds, so adding
    // or removing a seed changes the damage done to those after it, and the noise.
    std::mt19937 random(16);
    for (const std::string& seed : seeds) {
        Feed(seed);
        // A seed of a few bytes is damage enough as it stands.
        if (seed.size() < 8) continue;
        for (int round = 0; round < 12; ++round) {
            // The first byte chooses how the file is stored; the damage goes to the file.
            std::string file = seed.substr(1);
            // Damages the file one to three times, each time on the result of the last: a
            // remainder of 2 runs for d = 2, 1 and 0.
            for (int d = random() % 3; d >= 0; --d) file = Damage(file, random);
            // The untouched first byte goes back in front, so the damaged file is still stored the
            // way the seed asked for.
            Feed(seed.substr(0, 1) + file);
        }
    }
    for (int round = 0; round < 12; ++round) {
        // The length runs from 1 to 500, so noise is never empty.
        std::string noise(1 + random() % 500, '\0');
        // About two bytes in three come from the 15 listed characters, so that numbers, separators
        // and line ends turn up often; the rest can be any byte. The index stays within 0 to 14
        // and never reaches the literal's closing zero.
        for (char& c : noise)
            c = static_cast<char>(random() % 3 ? "0123456789,[]\r\n"[random() % 15] : random());
        Feed(noise);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FileReadersFuzzTest, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) {
                             // GoogleTest advises against underscores in test names, so
                             // "word_list" runs as "wordlist". Names must stay unique after this,
                             // so two targets may not differ in underscores alone.
                             std::string name = info.param.name;
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

// What the seeds hold is read: the corpora start the fuzzer from files that load.
class FileReaderSeedsTest : public testing::EngineTest {
  protected:
    // Uses EXPECT because the ASSERT macros return without a value and do not compile in a
    // function that returns one. After a failed read the caller goes on with whatever bytes were
    // read.
    std::string Seed(const std::string& target, const std::string& name) {
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(
            std::string(VORRIK_SOURCE_DIR) + "/fuzz/corpus/" + target + "/" + name, bytes));
        return bytes;
    }
    // The pointer is good only while the string lives unchanged, which is why the callers keep a
    // seed in a named variable.
    static const uint8_t* Bytes(const std::string& s) {
        return reinterpret_cast<const uint8_t*>(s.data());
    }
};

// Clean ends are not enough here: a seed that was quietly turned down would pass the test above,
// so this one looks at the values that arrive in the engine's tables.
TEST_F(FileReaderSeedsTest, SeedsLoadWhatTheyHold) {
    for (const char* seed : {"demo-plain", "demo-scrambled", "lists-scrambled-designer"}) {
        std::string s = Seed("game_definition", seed);
        EXPECT_TRUE(fuzz::FeedGameDefinition(Bytes(s), s.size(), root)) << seed;
        EXPECT_FALSE(Def.GameTitle.empty()) << seed;
    }
    // These two describe the last seed of the loop, so the order of the list above matters.
    EXPECT_EQ(Data.DefinitionScrambled, true);
    EXPECT_EQ(Def.AmmoTypeCount, 2);

    for (const char* seed : {"demo-topbit", "demo-checked"}) {
        std::string s = Seed("weapon_table", seed);
        fuzz::FeedWeaponTable(Bytes(s), s.size(), root);
        EXPECT_EQ(Data.WeaponCount, 1) << seed;
        // The single weapon is at index 1: the rows are counted from 1.
        EXPECT_EQ(Data.WeaponTable[1].Label, "Stone") << seed;
    }

    std::string slots = Seed("save_slots", "three-slots");
    fuzz::FeedSaveSlots(Bytes(slots), slots.size(), root);
    // Read, then the first slot's game stored over the last.
    EXPECT_EQ(Data.SaveSlotId[2], 2);
    EXPECT_EQ(Data.SaveSlotId[3], 1);
    EXPECT_EQ(Data.SaveNumbers[3][2], 2);

    std::string keys = Seed("keystrokes", "user-file");
    fuzz::FeedKeystrokes(Bytes(keys), keys.size(), root);
    EXPECT_TRUE(Window().boxes.empty());
    EXPECT_EQ(Def.KeyBindings[4].KeyBindingKeyCode, 38);
    EXPECT_EQ(Def.KeyBindings[4].KeyBindingShift, 1);

    std::string words = Seed("word_list", "pairs");
    fuzz::FeedWordList(Bytes(words), words.size(), root);
    EXPECT_EQ(Audio.WordListCount, 3);
    EXPECT_EQ(SpeechSubstitute("yes.wav"), "#yes");

    // The demo's sounds, re-encoded: every one decodes, as long as the sound it was cut from.
    struct Sound {
        const char* target;
        const char* seed;
        platform::StreamFormat format;
        // The length of one pass through the sound, so a seed named as looping is not counted
        // twice.
        double seconds;
    } sounds[] = {
        {"ogg_sounds", "demo-welcome-whole", platform::StreamFormat::Ogg, 1.0},
        {"ogg_sounds", "demo-ratloop-looping", platform::StreamFormat::Ogg, 1.0},
        {"ogg_sounds", "demo-heartbeat-stereo-looping-jump-past-end", platform::StreamFormat::Ogg,
         0.5},
        {"mp3_sounds", "demo-welcome-once", platform::StreamFormat::Mp3, 1.0},
        {"mp3_sounds", "demo-wind-once-jump-two-thirds", platform::StreamFormat::Mp3, 1.5},
    };
    for (const Sound& s : sounds) {
        const std::string path = root + "seed";
        // The first byte of a seed belongs to the fuzz input and not to the sound; left in, it
        // would shift the file's header by one.
        ASSERT_TRUE(WriteFileBytes(path, Seed(s.target, s.seed).substr(1)));
        // This decoder only supplies the sample rate; the frames are counted from the path in a
        // call of its own.
        auto decoder = platform::OpenStreamDecoder(path, s.format);
        ASSERT_TRUE(decoder) << s.seed;
        const long frames = fuzz::DecodedFrames(path, s.format, 65536, 65536);
        // A hundredth of a second is allowed either way: at 44100 samples a second, a sound of 1.0
        // seconds may give 43659 to 44541 frames.
        EXPECT_NEAR(frames, s.seconds * decoder->SampleRate(), 0.01 * decoder->SampleRate())
            << s.seed;
    }

    std::string library = Seed("sound_readers", "library-two-sounds");
    fuzz::FeedSoundReaders(Bytes(library), library.size(), root + "game/");
    EXPECT_EQ(Audio.LibrarySoundCount, 2);
}

// Every fuzz target starts from a seed corpus of its own, which the suite feeds through it.
TEST(FuzzCorporaTest, EveryTargetHasASeedCorpus) {
    const std::string fuzz = std::string(VORRIK_SOURCE_DIR) + "/fuzz/";
    int targets = 0;
    for (const std::string& name : ListFolder(fuzz)) {
        if (!name.ends_with("_fuzz.cpp")) continue;
        ++targets;
        // "level_loader_fuzz.cpp" gives "level_loader", the folder to look for. To be fed by the
        // suite above, a target also needs an entry of that name in kTargets.
        const std::string target = name.substr(0, name.size() - std::string("_fuzz.cpp").size());
        EXPECT_FALSE(ListFolder(fuzz + "corpus/" + target + "/").empty()) << target;
    }
    // If the folder cannot be listed, the loop does not run at all; this keeps that from passing.
    EXPECT_GT(targets, 0);
}

}  // namespace
}  // namespace vorrik
