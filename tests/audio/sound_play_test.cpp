/*
 * Plays sounds on a headless device and checks which buffer a request gets, what the device is
 * told and which message boxes appear. The fixture writes tones into the game folder; the handle a
 * play returns leads to the engine's buffer record and from there to the device's voice. Time is
 * virtual: a tone runs out only when a test sleeps the clock past its length, so the sleeps decide
 * which buffers are busy and which idle. A result of 0 means no buffer was given.
 */
#include "engine/audio/sound_play.h"

#include <set>

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/speech.h"
#include "engine/audio/word_list.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/data/definition.h"
#include "engine/shell/engine_settings.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class PlaySoundTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        DSInit();
    }
    // A one-second tone in the game folder.
    void Sound(const std::string& file, double seconds = 1, int channels = 1) {
        ASSERT_TRUE(
            testing::WriteToneFile(Shell.Folders.GameFolder + file, seconds, 8000, channels));
    }
    // A handle is an index into Audio.SoundBuffers, and the Buffer field found there is the key to
    // the device's voice. The tests dereference DeviceVoice without a check, so give it a handle
    // whose sound is still loaded.
    const SoundBufferRecord& Buf(int h) { return Audio.SoundBuffers[h]; }
    int Voice(int h) { return Audio.SoundBuffers[h].Buffer; }
    const platform::HeadlessSound::Voice* DeviceVoice(int h) { return hp->sound.Find(Voice(h)); }
};

TEST_F(PlaySoundTest, EmptyAndSpokenNamesTouchNoBuffer) {
    TTSSetup(1, false);
    // The list pairs a file name on one line with its phrase on the next. DOOR.wav below finds the
    // entry in another case, and its phrase is spoken although door.wav exists and could have been
    // played.
    WriteAll(Shell.Folders.GameFolder + "English.txt", "door.wav\r\nThe door opens\r\n");
    ASSERT_TRUE(LoadSpeechWordList("English.txt"));
    Audio.WordListActive = true;
    Sound("door.wav");
    for (const char* name : {"", "   ", "#hello there", "##stop and say", "DOOR.wav"})
        EXPECT_EQ(PlaySound(name, 0, -1, 0, 0, 0), 0) << name;
    ASSERT_EQ(hp->speech.spoken.size(), 3u);
    EXPECT_EQ(hp->speech.spoken[0].text, "hello there");
    EXPECT_EQ(hp->speech.spoken[1].text, "stop and say");
    EXPECT_EQ(hp->speech.spoken[2].text, "The door opens");
    // Three texts are spoken but speech is stopped once, which fits the single name with a doubled
    // #.
    EXPECT_EQ(hp->speech.screenReaderStops, 1);
    // A speech server that went away leaves nothing but silence.
    hp->speech.screenReaderAvailable = false;
    EXPECT_EQ(PlaySound("##gone", 0, -1, 0, 0, 0), 0);
    EXPECT_TRUE(hp->sound.CallsOf("create").empty());
    // Spoken names return before a sound name is recorded, so the last name is still empty.
    EXPECT_EQ(Audio.LastSoundName, "");
}

TEST_F(PlaySoundTest, NumberedSeries) {
    for (const char* f : {"hit1.wav", "hit2.wav", "hit3.wav"}) Sound(f);
    std::set<std::string> heard;
    for (int i = 0; i < 40; ++i) {
        // The number after the asterisk is the top of the series, so *3 draws from hit1 to hit3.
        // With even draws, 40 rounds miss one of the three about three times in ten million.
        ASSERT_NE(PlaySound("hit*3.wav", 0, -1, 0, 0, 0), 0);
        heard.insert(Audio.LastSoundName);
        // Two seconds outlast the one-second tone, so the next round finds idle buffers.
        hp->clock.Sleep(2);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"HIT1.WAV", "HIT2.WAV", "HIT3.WAV"}));
    // A top of 0 still gives the first of the series, not hit0.
    EXPECT_NE(PlaySound("hit*0.wav", 0, -1, 0, 0, 0), 0);
    EXPECT_EQ(Audio.LastSoundName, "HIT1.WAV");

    // Kept as given: looked for under its own name.
    EXPECT_EQ(PlaySound("hit*3", 0, -1, 0, 0, 0), 0);
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text, "File: HIT*3 does not exist!");
    EXPECT_EQ(hp->window.boxes[0].title, "File not found.");

    // Four digits and a letter both break the rule of 1 to 3 digits. This box shows the name as
    // the caller wrote it, while the box for a missing file shows it in capitals.
    for (const char* bad : {"hit*1234.wav", "hit*x.wav"}) {
        hp->window.boxes.clear();
        EXPECT_EQ(PlaySound(bad, 0, -1, 0, 0, 0), 0);
        ASSERT_EQ(hp->window.boxes.size(), 1u);
        EXPECT_EQ(hp->window.boxes[0].text,
                  std::string("Wildcard wave file must have 1 to 3 digit number after asterisk. "
                              "File: ") +
                      bad);
        EXPECT_EQ(hp->window.boxes[0].title, "Error in PlaySound");
    }
}

TEST_F(PlaySoundTest, SameNameReuseDuplicatesAndRefusals) {
    Sound("bell.wav");
    int first = PlaySound("bell.wav", 0, -1, 0, 0, 0);
    ASSERT_NE(first, 0);
    EXPECT_EQ(hp->sound.CallsOf("create").size(), 1u);

    // Busy: a duplicate in another buffer, sharing the sound.
    int second = PlaySound("BELL.WAV", 0, -1, 0, 0, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(hp->sound.CallsOf("duplicate").size(), 1u);
    EXPECT_EQ(hp->sound.CallsOf("create").size(), 1u);
    EXPECT_EQ(Buf(second).SoundName, "BELL.WAV");

    // Both copies are still sounding, so a request that forbids overlap is turned down with 0.
    EXPECT_EQ(PlaySound("bell.wav", 0, -1, 0, 0, PlayNoOverlap), 0);

    // Requests find the lowest buffer that holds the sound.
    int lower = std::min(first, second);
    // Restart: that buffer starts over from the beginning.
    hp->clock.Sleep(0.9);
    // Both copies stand at 0.9 of their one second. After the restart and another 0.5 the lower
    // one is at 0.5 and still plays, while the other ran out at 1.0.
    EXPECT_EQ(PlaySound("bell.wav", 0, -1, 0, 0, PlayRestart), lower);
    hp->clock.Sleep(0.5);
    EXPECT_TRUE(IsPlaying(lower));
    EXPECT_FALSE(IsPlaying(std::max(first, second)));

    // Idle: plays in place, unless a new copy is asked for.
    hp->clock.Sleep(1);
    EXPECT_EQ(PlaySound("bell.wav", 0, -1, 0, 0, 0), lower);
    hp->clock.Sleep(1.5);
    // The lower buffer is idle again and would be reused; only the flag forces another. The copy
    // is made from the loaded sound, so the create count stays at 1.
    int copy = PlaySound("bell.wav", 0, -1, 0, 0, PlayNewCopy);
    EXPECT_NE(copy, lower);
    EXPECT_EQ(hp->sound.CallsOf("create").size(), 1u);
}

TEST_F(PlaySoundTest, FlatAndPlacedSoundsNeverShareABuffer) {
    Sound("drip.wav");
    int flat = PlaySound("drip.wav", 0, -1, 0, 0, 0);
    // The flat sound must have ended here. Were it busy, a different buffer would prove nothing
    // about keeping flat and placed sounds apart.
    hp->clock.Sleep(2);
    int placed = PlaySound("drip.wav", 0, -1, 0, 0, Play3D);
    EXPECT_NE(placed, flat);
    EXPECT_TRUE(Buf(placed).Buffer3D);
    EXPECT_FALSE(Buf(flat).Buffer3D);
    EXPECT_TRUE(DeviceVoice(placed)->positional);
    hp->clock.Sleep(2);
    // With both idle under one name, the 3D flag alone decides which of the two is taken.
    EXPECT_EQ(PlaySound("drip.wav", 0, -1, 0, 0, 0), flat);
    EXPECT_EQ(PlaySound("drip.wav", 0, -1, 0, 0, Play3D), placed);
}

TEST_F(PlaySoundTest, PlacedSoundsUseTheDeviceAxes) {
    Sound("drip.wav");
    Audio.SoundX = 2;
    Audio.SoundY = 5;
    Audio.SoundZ = 1;
    int h = PlaySound("drip.wav", 0, -1, 7000, 0, Play3D | PlayCone);
    ASSERT_NE(h, 0);
    const auto* v = DeviceVoice(h);
    // Map units become thousandths, and height moves to the device's second axis: map (2, 5, 1)
    // arrives as (2000, 1000, 5000). Swapping y and z here would put sounds overhead that belong
    // in front.
    EXPECT_FLOAT_EQ(v->position.x, 2000);
    EXPECT_FLOAT_EQ(v->position.y, 1000);
    EXPECT_FLOAT_EQ(v->position.z, 5000);
    EXPECT_FLOAT_EQ(v->minDistance, Def.SoundMinDistance);
    EXPECT_EQ(v->coneInside, 0);
    EXPECT_EQ(v->coneOutside, 360);
    EXPECT_EQ(v->coneOutsideVolume, Def.SoundConeOutsideVolume);
    EXPECT_EQ(v->pan, 0);  // a placed sound takes no pan
    EXPECT_TRUE(hp->sound.CallsOf("pan").empty());
}

TEST_F(PlaySoundTest, AllBusyGivesNothingAfterFourPasses) {
    for (int i = 1; i <= 30; ++i) {
        Sound("s" + std::to_string(i) + ".wav");
        // Looping keeps all 30 buffers busy for good, so nothing can be evicted for the next
        // sound. Running out of buffers gives 0 without a message box.
        ASSERT_NE(PlaySound("s" + std::to_string(i) + ".wav", 0, -1, 0, 0, PlayLoop), 0);
    }
    Sound("late.wav");
    EXPECT_EQ(PlaySound("late.wav", 0, -1, 0, 0, 0), 0);
    EXPECT_TRUE(hp->window.boxes.empty());
}

TEST_F(PlaySoundTest, EvictionOrderFollowsTheCategories) {
    // Every buffer idle and of category 2 but one of category -1: that one goes first.
    int low = 0;
    for (int i = 1; i <= 30; ++i) {
        Sound("s" + std::to_string(i) + ".wav", 0.01);
        // The handle is remembered in low because buffer numbers need not follow the order of the
        // plays.
        int flags = i == 17 ? PlayCategoryLow : PlayCategory2;
        int h = PlaySound("s" + std::to_string(i) + ".wav", 0, -1, 0, 0, flags);
        ASSERT_NE(h, 0);
        if (i == 17) low = h;
    }
    hp->clock.Sleep(1);
    Sound("new.wav", 0.01);
    EXPECT_EQ(PlaySound("new.wav", 0, -1, 0, 0, 0), low);
    EXPECT_EQ(Buf(low).SoundName, "NEW.WAV");

    // With none of category -1 left idle below 2, pass 3 takes the buffer after the start.
    Audio.SoundBuffers[low].Category = 2;
    hp->clock.Sleep(1);
    // The search starts at a random buffer. Drawing once from seed 11 and then seeding again
    // foretells that start, as long as PlaySound makes this draw before any other. The buffer
    // after it wraps round: start 12 gives 13, start 30 gives 1.
    SeedRandom(11);
    int start = static_cast<int>(Int(Rnd() * 30)) + 1;
    SeedRandom(11);
    Sound("newer.wav", 0.01);
    EXPECT_EQ(PlaySound("newer.wav", 0, -1, 0, 0, 0), start % 30 + 1);
}

TEST_F(PlaySoundTest, CategoriesAndThePlayArguments) {
    Sound("tick.wav");
    struct Case {
        int flags;
        int32_t category;
    };
    // The highest category flag wins: 2 with 1 gives 2, and 1 with the low flag gives 1.
    // PlayCategory3 is stored as 0.
    for (Case c : {Case{PlayCategory3, 0}, Case{PlayCategory2 | PlayCategory1, 2},
                   Case{PlayCategory1 | PlayCategoryLow, 1}, Case{PlayCategoryLow, -1}}) {
        int h = PlaySound("tick.wav", 0, -1, 0, 0, c.flags | PlayNewCopy);
        EXPECT_EQ(Buf(h).Category, c.category) << c.flags;
    }
    // Volume is held between -10000 and 0, so 500 becomes 0 and -20000 becomes -10000. An odd
    // start offset of 1001 is lowered to 1000, while 1000 stays as it is.
    int loud = PlaySound("tick.wav", 500, -1, 0, 1001, PlayNewCopy);
    EXPECT_EQ(DeviceVoice(loud)->volume, 0);
    EXPECT_EQ(hp->sound.CallsOf("seek").back().byteOffset, 1000);
    int quiet = PlaySound("tick.wav", -20000, -1, 0, 1000, PlayNewCopy | PlayLoop);
    EXPECT_EQ(DeviceVoice(quiet)->volume, -10000);
    EXPECT_EQ(hp->sound.CallsOf("seek").back().byteOffset, 1000);
    EXPECT_TRUE(DeviceVoice(quiet)->looping);
    int panned = PlaySound("tick.wav", 0, -1, -3000, 0, PlayNewCopy);
    EXPECT_EQ(DeviceVoice(panned)->pan, -3000);
    // A sound that is only loaded still gets a handle, so it can be started later.
    int waiting = PlaySound("tick.wav", 0, -1, 0, 0, PlayNewCopy | PlayLoadOnly);
    EXPECT_NE(waiting, 0);
    EXPECT_FALSE(IsPlaying(waiting));
}

TEST_F(PlaySoundTest, FrequencyOnlyWithFrequencyControl) {
    Sound("tick.wav");
    int h = PlaySound("tick.wav", 0, 16000, 0, 0, 0);
    EXPECT_EQ(DeviceVoice(h)->frequency, 8000);
    Audio.ModifyFrequency = true;
    int g = PlaySound("tick.wav", 0, 16000, 0, 0, PlayNewCopy);
    // A copy keeps the capabilities of the buffer it was made from.
    EXPECT_EQ(DeviceVoice(g)->frequency, 8000);
    // Frequency control is settled when a buffer is created. The old buffers must go, or the next
    // play would again take its capabilities from one made without it.
    KillAllSounds();
    g = PlaySound("tick.wav", 0, 16000, 0, 0, 0);
    EXPECT_EQ(DeviceVoice(g)->frequency, 16000);
    EXPECT_EQ(GetFrequency(g), 16000);
    EXPECT_EQ(Buf(g).BaseFrequency, 8000);
    // Zero asks for the sound's own rate, here the 8000 of the file.
    SetFrequency(g, 0);
    EXPECT_EQ(GetFrequency(g), 8000);
}

TEST_F(PlaySoundTest, LooseFilesAndTheirSuffixes) {
    Sound("sword.wav");
    // The suffix is part of the sound's name but not of the file's. One file thus loads as two
    // separate sounds, with two creates where a plain repeat would make a duplicate.
    int one = PlaySound("sword.wav/1", 0, -1, 0, 0, 0);
    int two = PlaySound("sword.wav/2", 0, -1, 0, 0, 0);
    EXPECT_NE(one, 0);
    EXPECT_NE(two, 0);
    EXPECT_NE(one, two);
    EXPECT_EQ(hp->sound.CallsOf("create").size(), 2u);

    EXPECT_EQ(PlaySound("missing.wav/2", 0, -1, 0, 0, 0), 0);
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text, "File: MISSING.WAV/2 does not exist!");
    EXPECT_EQ(hp->window.boxes[0].style, platform::kMbCritical);
    // With the quiet setting on, a missing file and a path leading out of the folder both give 0,
    // and the box count stays at the 1 from before.
    Def.QuietMissingSounds = -1;
    EXPECT_EQ(PlaySound("missing.wav", 0, -1, 0, 0, 0), 0);
    EXPECT_EQ(PlaySound("../escape.wav", 0, -1, 0, 0, 0), 0);
    EXPECT_EQ(hp->window.boxes.size(), 1u);

    ASSERT_TRUE(testing::WriteOggFile(Shell.Folders.GameFolder + "tune.ogg", 0.5));
    // The trailing exclamation mark is dropped from the stored name.
    int decoded = PlaySound("tune.ogg!", 0, -1, 0, 0, 0);
    EXPECT_GE(decoded, 1);
    EXPECT_LE(decoded, 100);
    EXPECT_EQ(Buf(decoded).SoundName, "TUNE.OGG");
    EXPECT_NEAR(DeviceVoice(decoded)->seconds, 0.5, 0.01);

    // This file exists but holds no readable wave, so it fails at decoding and not at the search.
    WriteAll(Shell.Folders.GameFolder + "noise.wav", "RIFF but nothing else");
    EXPECT_EQ(PlaySound("noise.wav", 0, -1, 0, 0, 0), 0);
}

TEST_F(PlaySoundTest, StereoInA3DBufferWarnsTheDesigner) {
    Sound("wide.wav", 1, 2);
    EXPECT_EQ(PlaySound("wide.wav", 0, -1, 0, 0, Play3D), 0);
    EXPECT_TRUE(hp->window.boxes.empty());
    KillAllSounds();
    // The refusal is the same for players and designers; only developer mode explains it in a box.
    Settings.DeveloperMode = true;
    EXPECT_EQ(PlaySound("wide.wav", 0, -1, 0, 0, Play3D), 0);
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text,
              "WIDE.WAV will not play.  Trying to use a stereo sound in a 3D buffer.");
    EXPECT_EQ(hp->window.boxes[0].title, "Warning ");
    EXPECT_NE(PlaySound("wide.wav", 0, -1, 0, 0, 0), 0);
}

}  // namespace
}  // namespace vorrik
