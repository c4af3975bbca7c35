#include "engine/audio/streams.h"

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_system.h"
#include "engine/base/text.h"
#include "engine/data/definition.h"
#include "engine/platform/files.h"
#include "engine/shell/shell.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class StreamsTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteAll(Shell.Folders.UserFolder + "sounds.ini", "OGG BUFFERS=3\r\nMP3 BUFFERS=3\r\n");
        DSInit();
    }
    // A mono 8000 Hz tone of the kind ("ogg" or "mp3") in the game folder.
    std::string File(const std::string& name, double seconds = 1) {
        std::string path = Shell.Folders.GameFolder + name;
        bool made = name.ends_with("mp3") ? testing::WriteMp3File(path, seconds)
                                          : testing::WriteOggFile(path, seconds);
        EXPECT_TRUE(made) << name;
        return name;
    }
    int32_t Play(const std::string& name, int32_t flags = 0, int32_t volume = 0,
                 int32_t frequency = -1, int32_t pan = 0) {
        return PlaySound(name, volume, frequency, pan, 0, flags);
    }
    // The device voice streaming the file, as the device has it now.
    const platform::HeadlessSound::Voice* VoiceOf(const std::string& file) {
        for (auto& [id, v] : hp->sound.voices)
            if (v.stream && EqualsNoCase(v.name, Shell.Folders.GameFolder + file)) {
                hp->sound.IsPlaying(id);  // brings it up to the clock
                return &v;
            }
        return nullptr;
    }
    // Virtual time passes with the stream timer running, as in the game loop.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.001) {
            hp->clock.Sleep(0.001);
            StreamTimerTick();
        }
    }
};

TEST_F(StreamsTest, EachKindHasItsOwnSlotsAndRunsOutWithItsBox) {
    struct Kind {
        const char* ext;
        int32_t first;
        const char* box;
    };
    for (Kind k : {Kind{"ogg", 101, "insufficient OGG Handles available."},
                   Kind{"mp3", 201, "insufficient MP3 Handles available."}}) {
        SCOPED_TRACE(k.ext);
        hp->window.boxes.clear();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Play(File("s" + std::to_string(i) + "." + k.ext, 5)), k.first + i);
        EXPECT_EQ(Play(File(std::string("more.") + k.ext)), 0);
        ASSERT_EQ(hp->window.boxes.size(), 1u);
        EXPECT_EQ(hp->window.boxes[0].text, k.box);
        EXPECT_EQ(hp->window.boxes[0].title, "Error!");
        EXPECT_EQ(hp->window.boxes[0].style, platform::kMbCritical);
    }
}

TEST_F(StreamsTest, AnIdleSlotIsTakenOverByItsCategory) {
    constexpr int32_t kLow = PlayCategoryLow, kNone = 0, kOne = PlayCategory1, kTwo = PlayCategory2,
                      kKeep = PlayCategory3;
    struct Case {
        int32_t slots[3];  // flags of the idle (load-only) streams in slots 1..3
        int32_t taken;     // the slot a new stream takes, 0 none
    } cases[] = {
        {{kTwo, kNone, kLow}, 3},          {{kTwo, kNone, kOne}, 2},  {{kTwo, kOne, kTwo}, 2},
        {{kTwo, kTwo, kTwo}, 1},           {{kKeep, kTwo, kKeep}, 2}, {{kKeep, kKeep, kKeep}, 0},
        {{kKeep | kLow, kNone, kNone}, 2},  // category 3 comes first of the flags
    };
    File("idle.ogg", 5);
    File("new.ogg", 5);
    for (const Case& c : cases) {
        KillAllSounds();
        for (int i = 0; i < 3; ++i) ASSERT_EQ(Play("idle.ogg", c.slots[i] | PlayLoadOnly), 101 + i);
        int32_t before[3] = {Audio.OggSlots[1].OggStream, Audio.OggSlots[2].OggStream,
                             Audio.OggSlots[3].OggStream};
        int32_t h = Play("new.ogg", PlayCategory1);
        EXPECT_EQ(h, c.taken ? 100 + c.taken : 0) << "case " << &c - cases;
        if (c.taken == 0) continue;
        EXPECT_NE(Audio.OggSlots[c.taken].OggStream, before[c.taken - 1]);
        EXPECT_EQ(Audio.OggSlots[c.taken].OggCategory, 1);
        EXPECT_FALSE(Audio.OggSlots[c.taken].OggPaused);
    }
    // A playing stream is never taken, whatever its category; an MP3 slot the same, and
    // one the engine halted (loaded only, or paused by a menu) still holds its sound.
    KillAllSounds();
    File("busy.mp3", 5);
    File("new.mp3", 5);
    ASSERT_EQ(Play("busy.mp3", kLow), 201);
    ASSERT_EQ(Play("busy.mp3", kTwo | PlayLoadOnly), 202);
    ASSERT_EQ(Play("busy.mp3", kLow), 203);
    EXPECT_EQ(Play("new.mp3"), 0);
    EXPECT_TRUE(Audio.Mp3Slots[2].Mp3Paused);
    PauseAllMP3Sounds();
    EXPECT_EQ(Play("new.mp3"), 0);
    UnPauseAllMP3Sounds();
    EXPECT_EQ(Play("new.mp3"), 0);  // two play again, the loaded one still holds its sound
    int32_t loaded = 202;
    DeleteSound(loaded);
    EXPECT_EQ(Play("new.mp3"), 202);
    EXPECT_EQ(Audio.Mp3Slots[2].Mp3Category, 0);
}

TEST_F(StreamsTest, LoadOnlyStartsPausedAndUnpauseOneStartsIt) {
    for (const char* file : {"amb.ogg", "amb.mp3"}) {
        SCOPED_TRACE(file);
        int32_t h = Play(File(file, 2), PlayLoadOnly | PlayLoop);
        ASSERT_GT(h, 100);
        Run(0.5);
        EXPECT_FALSE(IsPlaying(h));
        EXPECT_FALSE(VoiceOf(file)->playing);
        if (h > 200) {
            EXPECT_TRUE(Audio.Mp3Slots[h - 200].Mp3Paused);
            UnpauseOneOGG(h);  // the other kind's call leaves it alone
            EXPECT_FALSE(IsPlaying(h));
            UnpauseOneMP3(h);
            EXPECT_FALSE(Audio.Mp3Slots[h - 200].Mp3Paused);
        } else {
            EXPECT_TRUE(Audio.OggSlots[h - 100].OggPaused);
            UnpauseOneMP3(h);
            EXPECT_FALSE(IsPlaying(h));
            UnpauseOneOGG(h);
            EXPECT_FALSE(Audio.OggSlots[h - 100].OggPaused);
        }
        EXPECT_TRUE(IsPlaying(h));
        // An Ogg loops; an MP3 plays once whatever the flags say.
        Run(2.5);
        EXPECT_EQ(IsPlaying(h), h < 200);
    }
    UnpauseOneOGG(150);  // a slot beyond the table: nothing happens
    UnpauseOneMP3(999);
}

TEST_F(StreamsTest, ThreeDIsRefusedWithItsBoxButTheStreamPlays) {
    for (const char* file : {"fly.ogg", "fly.mp3"}) {
        hp->window.boxes.clear();
        int32_t h = Play(File(file), Play3D);
        ASSERT_GT(h, 100) << file;
        EXPECT_TRUE(IsPlaying(h));
        ASSERT_EQ(hp->window.boxes.size(), 1u);
        std::string kind = h > 200 ? "MP3" : "OGG";
        EXPECT_EQ(hp->window.boxes[0].text, "Standard " + kind + " Files can not be 3d. File: " +
                                                Shell.Folders.GameFolder + file);
        EXPECT_EQ(hp->window.boxes[0].title, "Error.");
    }
}

TEST_F(StreamsTest, MissingAndBrokenFiles) {
    for (const char* file : {"gone.ogg", "gone.mp3"}) {
        hp->window.boxes.clear();
        EXPECT_EQ(Play(file), 0);
        ASSERT_EQ(hp->window.boxes.size(), 1u);
        EXPECT_EQ(hp->window.boxes[0].text, "File: " + UCase(file) + " does not exist!");
        EXPECT_EQ(hp->window.boxes[0].title, "File not found.");
        Def.QuietMissingSounds = -1;
        EXPECT_EQ(Play(file), 0);
        EXPECT_EQ(hp->window.boxes.size(), 1u);
        Def.QuietMissingSounds = 0;
    }
    // A file that is no sound plays nothing and keeps no slot.
    WriteAll(Shell.Folders.GameFolder + "text.ogg", "just text");
    WriteAll(Shell.Folders.GameFolder + "text.mp3", "just text");
    EXPECT_EQ(Play("text.ogg"), 0);
    EXPECT_EQ(Play("text.mp3"), 0);
    EXPECT_EQ(Audio.OggSlots[1].OggStream, 0);
    EXPECT_FALSE(Audio.Mp3Slots[1].Mp3Control);
    // A name may not leave the game folder.
    WriteAll(root + "outside.ogg", ReadAll(Shell.Folders.GameFolder + File("inside.ogg")));
    EXPECT_EQ(Play("..\\outside.ogg"), 0);
}

// A file cut off, as a damaged copy in a game folder is, plays the part that is there and
// ends, streamed or decoded whole, with nothing said about it.
TEST_F(StreamsTest, AFileCutShortPlaysThePartThatIsThereAndEnds) {
    for (const std::string name : {"cut.ogg", "cut.mp3", "cut.ogg!"}) {
        SCOPED_TRACE(name);
        const std::string path = Shell.Folders.GameFolder + File(name.substr(0, 7), 10);
        const std::string whole = ReadAll(path);
        WriteAll(path, whole.substr(0, whole.size() * 3 / 4));
        int32_t h = Play(name);
        ASSERT_NE(h, 0);
        Run(1);
        EXPECT_TRUE(IsPlaying(h));
        Run(8.5);
        EXPECT_FALSE(IsPlaying(h));
        EXPECT_TRUE(hp->window.boxes.empty());
        DeleteSound(h);
        Run(0.01);
        EXPECT_TRUE(hp->sound.voices.empty());
    }
}

TEST_F(StreamsTest, WithoutTheStreamingLibraryTheFirstOggEndsTheProgram) {
    Audio.Timer1Enabled = false;
    File("music.ogg");
    EXPECT_THROW(Play("music.ogg"), platform::ProgramExit);
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text, "OGG DLL is missing.");
    EXPECT_EQ(hp->window.boxes[0].title, "Error");
    EXPECT_EQ(hp->window.exitCode, 1);
}

TEST_F(StreamsTest, VolumePanAndFrequencyReachTheStream) {
    struct Case {
        const char* file;
        int32_t volume, pan, frequency;
        int deviceVolume, devicePan, deviceFrequency;
    } cases[] = {
        // Volume 0 and pan 0 leave the stream as it is; -1 keeps its frequency.
        {"a.ogg", 0, 0, -1, 0, 0, 8000},
        {"b.ogg", -2500, 3000, 11025, -2500, 3000, 11025},
        {"c.ogg", -20000, -9000, 0, -10000, -5000, 8000},   // pan held within 5000
        {"d.mp3", -2500, 7000, 44100, -2500, 5000, 16000},  // rate = frequency / 22050
        {"e.mp3", 0, 0, 0, 0, 0, 8000},                     // a rate of 0 is refused
        {"f.mp3", -20000, 0, -1, 0, 0, 8000},  // a volume the graph refuses: it keeps its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        KillAllSounds();
        ASSERT_GT(Play(File(c.file), 0, c.volume, c.frequency, c.pan), 100);
        const auto* v = VoiceOf(c.file);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->volume, c.deviceVolume);
        EXPECT_EQ(v->pan, c.devicePan);
        EXPECT_EQ(v->frequency, c.deviceFrequency);
    }
    // On a playing MP3 too, a volume outside the graph's range leaves the old one.
    int32_t h = Play(File("g.mp3"), 0, -2500);
    for (int32_t refused : {1, 500, -10001, -20000}) SetVolume(h, refused);
    EXPECT_EQ(VoiceOf("g.mp3")->volume, -2500);
    SetVolume(h, -10000);
    EXPECT_EQ(VoiceOf("g.mp3")->volume, -10000);
}

// Stopping a sound silences it whatever state it is in: a stream already paused, or loaded
// and never started, stays silent, and a stream keeps its place for the one resume that
// asks for it.
TEST_F(StreamsTest, StoppingLeavesEveryKindSilentWhateverItsState) {
    enum class Before { Playing, Stopped, LoadedOnly };
    struct Case {
        const char* name;
        Before before;
    };
    const Case cases[] = {
        {"playing.ogg", Before::Playing},   {"stopped.ogg", Before::Stopped},
        {"loaded.ogg", Before::LoadedOnly}, {"playing.mp3", Before::Playing},
        {"stopped.mp3", Before::Stopped},   {"loaded.mp3", Before::LoadedOnly},
        {"playing.wav", Before::Playing},   {"stopped.wav", Before::Stopped},
        {"loaded.wav", Before::LoadedOnly},
    };
    // Any voice of the file playing now, buffered or streamed.
    auto audible = [&](const std::string& file) {
        for (auto& [id, v] : hp->sound.voices)
            if (hp->sound.IsPlaying(id) && LCase(v.name).ends_with(file)) return true;
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KillAllSounds();
        const std::string name = c.name;
        if (name.ends_with("wav"))
            ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + name, 5));
        else
            File(name, 5);
        int32_t h = Play(name, PlayLoop | (c.before == Before::LoadedOnly ? PlayLoadOnly : 0));
        ASSERT_NE(h, 0);
        Run(0.2);
        if (c.before == Before::Stopped) StopPlay(h);
        for (int stop = 1; stop <= 2; ++stop) {
            StopPlay(h);
            Run(0.5);
            EXPECT_FALSE(IsPlaying(h)) << "stop " << stop;
            EXPECT_FALSE(audible(name)) << "stop " << stop;
        }
        if (h > 200) UnpauseOneMP3(h);
        if (h > 100 && h <= 200) UnpauseOneOGG(h);
        if (h <= 100) continue;
        Run(0.1);
        EXPECT_TRUE(IsPlaying(h));
        EXPECT_TRUE(audible(name));
    }
}

// Resuming all streams after a menu starts again only what pausing all of them stopped: a
// stream the engine had halted on purpose (loaded without playing, or stopped, as an
// unheard ambient loop is) stays silent and keeps its mark for its own resume.
TEST_F(StreamsTest, PauseAllAndResumeAll) {
    int32_t ogg = Play(File("o.ogg", 3));
    int32_t mp3 = Play(File("m.mp3", 3));
    int32_t loaded = Play(File("l.ogg", 3), PlayLoadOnly);
    int32_t loadedMp3 = Play(File("l.mp3", 3), PlayLoadOnly);
    int32_t stopped = Play(File("s.ogg", 3));
    int32_t stoppedMp3 = Play(File("s.mp3", 3));
    StopPlay(stopped);
    StopPlay(stoppedMp3);
    Run(1);
    PauseAllOGGSounds();
    PauseAllMP3Sounds();
    EXPECT_FALSE(IsPlaying(ogg));
    EXPECT_FALSE(IsPlaying(mp3));
    Run(5);  // a long menu: nothing plays on, nothing is lost
    UnPauseAllOGGSounds();
    UnPauseAllMP3Sounds();
    EXPECT_TRUE(IsPlaying(ogg));
    EXPECT_TRUE(IsPlaying(mp3));
    auto marked = [](int32_t h) {
        return h > 200 ? Audio.Mp3Slots[h - 200].Mp3Paused : Audio.OggSlots[h - 100].OggPaused;
    };
    for (int32_t h : {ogg, mp3}) EXPECT_FALSE(marked(h)) << h;
    for (int32_t h : {loaded, loadedMp3, stopped, stoppedMp3}) {
        EXPECT_FALSE(IsPlaying(h)) << h << " was not playing before the menu";
        EXPECT_TRUE(marked(h)) << h;
    }
    for (const char* file : {"l.ogg", "l.mp3", "s.ogg", "s.mp3"})
        EXPECT_FALSE(VoiceOf(file)->playing) << file;
    Run(1.9);
    EXPECT_TRUE(IsPlaying(ogg));
    EXPECT_TRUE(IsPlaying(mp3));
    Run(0.2);
    EXPECT_FALSE(IsPlaying(ogg));
    EXPECT_FALSE(IsPlaying(mp3));
    // Each halted stream still starts when it is asked for on its own.
    UnpauseOneOGG(loaded);
    UnpauseOneOGG(stopped);
    UnpauseOneMP3(loadedMp3);
    UnpauseOneMP3(stoppedMp3);
    for (int32_t h : {loaded, loadedMp3, stopped, stoppedMp3}) EXPECT_TRUE(IsPlaying(h)) << h;
    // Pausing twice, as a menu opened inside another does, loses nothing either.
    PauseAllOGGSounds();
    PauseAllOGGSounds();
    UnPauseAllOGGSounds();
    EXPECT_TRUE(IsPlaying(loaded));
    EXPECT_TRUE(IsPlaying(stopped));
}

TEST_F(StreamsTest, TheLoopAndEveryWaitKeepTheStreamsFed) {
    int32_t ogg = Play(File("long.ogg", 4));
    int32_t mp3 = Play(File("long.mp3", 4));
    // Game loop turns: a sleep and the window events (each pass of events takes 1 ms).
    for (int turn = 0; turn < 1500; ++turn) {
        hp->clock.Sleep(0.001);
        DoEvents();
    }
    WaitSeconds(0.5, true);
    for (int32_t h : {ogg, mp3}) EXPECT_TRUE(IsPlaying(h));
    // Never ran dry: each stream was started once and is still playing.
    EXPECT_EQ(hp->sound.CallsOf("play").size(), 2u);
    for (const char* file : {"long.ogg", "long.mp3"}) EXPECT_TRUE(VoiceOf(file)->playing) << file;
    WaitSeconds(0.6, false);
    for (int32_t h : {ogg, mp3}) EXPECT_FALSE(IsPlaying(h));
}

TEST_F(StreamsTest, ADeletedMp3GivesItsVoiceBackAtTheNextTick) {
    int32_t h = Play(File("gone.mp3", 3));
    ASSERT_EQ(h, 201);
    DeleteSound(h);
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(VoiceOf("gone.mp3")->playing);
    Run(0.01);
    EXPECT_EQ(VoiceOf("gone.mp3"), nullptr);
    EXPECT_TRUE(Audio.Mp3Feeds.empty());
}

TEST_F(StreamsTest, PlayOpenedSoundMovesAnMp3ByBytesAndLeavesItHalted) {
    int32_t h = Play(File("seek.mp3", 3));
    int32_t position = 8000 * 2 * 2 + 3;  // two seconds in, 16-bit mono
    PlayOpenedSound(h, position, 0);
    EXPECT_EQ(position, 32000);
    EXPECT_FALSE(IsPlaying(h));
    UnpauseOneMP3(h);
    Run(0.95);
    EXPECT_TRUE(IsPlaying(h));
    Run(0.1);
    EXPECT_FALSE(IsPlaying(h));
}

}  // namespace
}  // namespace vorrik
