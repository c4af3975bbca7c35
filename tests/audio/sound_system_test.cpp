/*
 * Checks how DSInit, ResetSounds and KillAllSounds set up, rebuild and empty the sound engine.
 * DSInit reads sounds.ini from the user folder into the Audio settings and opens the device, so
 * the settings must be in place before that call. ResetSounds closes the device and goes through
 * the set-up again, while KillAllSounds clears the sounds together with the handles that monsters,
 * objects and the world keep. A headless device and window record the results.
 */
#include "engine/audio/sound_system.h"

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_play.h"
#include "engine/data/data_state.h"
#include "engine/world/world_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class SoundSystemTest : public testing::EngineTest {
  protected:
    void UserIni(const std::string& text) {
        WriteAll(Shell.Folders.UserFolder + "sounds.ini", text);
    }
    // A fresh engine and folders, for the next case of a table.
    void Fresh() {
        // Remaking the folders drops the ini files of the case before, which DSInit would
        // otherwise read again.
        TearDown();
        SetUp();
    }
};

// 10 and 101 both end at 30, the count without a file, and 100 is taken, but an OGG count of 150
// is cut to 100. An apostrophe ends the useful part of a line. MODIFY FREQUENCY works as a bare
// word, and =0 leaves it off.
TEST_F(SoundSystemTest, SettingsFileLines) {
    struct Case {
        std::string text;
        int32_t buffers, ogg, mp3;
        bool modifyFrequency;
    };
    const Case cases[] = {
        {"SOUND BUFFERS=10", 30, 20, 20, false},
        {"sound buffers = 100", 100, 20, 20, false},
        {"SOUND BUFFERS=101", 30, 20, 20, false},
        {"SOUND BUFFERS=40 ' forty, please\r\nOGG BUFFERS=150", 40, 100, 20, false},
        {"MP3 BUFFERS=7\nMODIFY FREQUENCY", 30, 20, 7, true},
        {"MODIFY FREQUENCY=0", 30, 20, 20, false},
        {"// SOUND BUFFERS=50", 30, 20, 20, false},  // "//" is no comment mark here
        {"", 30, 20, 20, false},
    };
    for (const Case& c : cases) {
        Fresh();
        UserIni(c.text);
        DSInit();
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Audio.SoundBufferCount, c.buffers);
        EXPECT_EQ(Audio.OggBufferCount, c.ogg);
        EXPECT_EQ(Audio.Mp3BufferCount, c.mp3);
        EXPECT_EQ(Audio.OggSlots.Size(), c.ogg);
        EXPECT_EQ(Audio.Mp3Slots.Size(), c.mp3);
        EXPECT_EQ(Audio.ModifyFrequency, c.modifyFrequency);
    }
}

// The box quotes the line in capitals and without the part after the apostrophe. The third line
// still counts after two bad ones, and its value 2 turns MinimalSounds on.
TEST_F(SoundSystemTest, UnknownKeyNamesTheLineAndReadingGoesOn) {
    UserIni("Volume Boost = 3 ' louder\r\n// SOUND BUFFERS=50\r\nminimal sounds=2\r\n");
    DSInit();
    ASSERT_EQ(hp->window.boxes.size(), 2u);
    EXPECT_EQ(hp->window.boxes[0].text,
              "Error in sounds.ini file - unrecognized parameter in line VOLUME BOOST = 3");
    EXPECT_EQ(hp->window.boxes[1].text,
              "Error in sounds.ini file - unrecognized parameter in line // SOUND BUFFERS=50");
    EXPECT_TRUE(Audio.MinimalSounds);
}

// With no sounds.ini in the user folder, DSInit takes the settings from SOUNDSDEFAULT.INI in the
// game folder and leaves a sounds.ini behind for the player.
TEST_F(SoundSystemTest, TheDefaultIsInstalledWhenThePlayerHasNone) {
    WriteAll(Shell.Folders.GameFolder + "SOUNDSDEFAULT.INI", "SOUND BUFFERS=55\r\nHRTF=1\r\n");
    DSInit();
    EXPECT_EQ(Audio.SoundBufferCount, 55);
    EXPECT_TRUE(Audio.HrtfSetting);
    EXPECT_TRUE(FileExists(Shell.Folders.UserFolder + "sounds.ini"));

    // Neither file: the built-in counts, silently.
    Fresh();
    DSInit();
    EXPECT_EQ(Audio.SoundBufferCount, 30);
    EXPECT_TRUE(hp->window.boxes.empty());
}

TEST_F(SoundSystemTest, FirstSetUpPausesOnceAndStartsTheStreamLibrary) {
    DSInit();
    EXPECT_NEAR(hp->clock.now, 1.0, 0.01);
    EXPECT_TRUE(Audio.Timer1Enabled);
    EXPECT_TRUE(hp->sound.open);
    EXPECT_FALSE(hp->sound.hrtf);
    DSInit();
    // The second DSInit does not pause again: the clock still stands near 1.0.
    EXPECT_NEAR(hp->clock.now, 1.0, 0.01);
}

TEST_F(SoundSystemTest, NoDeviceShowsTheBoxAndNothingPlays) {
    hp->sound.failOpen = true;
    DSInit();
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text,
              "Unable to initialize DirectSound - sound card may not be present");
    ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "step.wav", 0.1));
    // The file is there, so the 0 comes from the device that did not open, not from a missing
    // sound.
    EXPECT_EQ(PlaySound("step.wav", 0, -1, 0, 0, 0), 0);
}

TEST_F(SoundSystemTest, SurroundChoiceSwitchesHeadRelatedSound) {
    Audio.SurroundSoundOption = 3;
    DSInit();
    EXPECT_TRUE(hp->sound.hrtf);
    Audio.SurroundSoundOption = 1;
    ApplySurroundSetting();
    EXPECT_FALSE(hp->sound.hrtf);
    // Loading a 3-D sound brings the device in line with a changed choice.
    Audio.SurroundSoundOption = 2;
    ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "drip.wav", 0.1));
    EXPECT_NE(PlaySound("drip.wav", 0, -1, 0, 0, Play3D), 0);
    EXPECT_TRUE(hp->sound.hrtf);
}

TEST_F(SoundSystemTest, KillAllSoundsFreesEveryHolder) {
    DSInit();
    ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "hum.wav", 1));
    Data.MonsterTable.Resize(2);
    Data.MonsterCount = 2;
    Data.ObjectTable.Resize(2);
    Data.ObjectCount = 2;
    Data.MonsterTable[1].SoundBuffer1 = PlaySound("hum.wav", 0, -1, 0, 0, PlayLoop);
    // 999 lies past the 30 default buffers, yet it must be cleared like a real handle. The 7, 8
    // and 9 below are made-up handles too.
    Data.MonsterTable[2].SoundBuffer1 = 999;
    Data.MonsterTable[2].HitTime = 5;
    Data.ObjectTable[1].SoundBuffer = PlaySound("hum.wav/1", 0, -1, 0, 0, PlayLoop);
    Data.ObjectTable[1].ObjectType = 98;
    Data.ObjectTable[2].ObjectType = 5;
    Audio.SongHandle = 7;
    World.VehicleSoundHandle = 8;
    Data.AmbientBuffer[4] = 9;
    // Makes sure a loop really started, or the zeros checked below would show nothing.
    ASSERT_GT(Data.MonsterTable[1].SoundBuffer1, 0);

    KillAllSounds();
    EXPECT_TRUE(hp->sound.voices.empty());
    for (int32_t h = 1; h <= Audio.SoundBufferCount; ++h)
        EXPECT_EQ(Audio.SoundBuffers[h].SoundName, "");
    EXPECT_EQ(Data.MonsterTable[1].SoundBuffer1, 0);
    EXPECT_EQ(Data.MonsterTable[2].SoundBuffer1, 0);
    EXPECT_EQ(Data.MonsterTable[2].HitTime, 0);
    EXPECT_EQ(Data.ObjectTable[1].SoundBuffer, 0);
    EXPECT_EQ(Data.ObjectTable[1].ObjectType, 0);
    EXPECT_EQ(Data.ObjectTable[2].ObjectType, 5);
    EXPECT_EQ(Audio.SongHandle, 0);
    EXPECT_EQ(World.VehicleSoundHandle, 0);
    EXPECT_EQ(Data.AmbientBuffer[4], 0);
    EXPECT_EQ(Audio.CurrentBuffer, 0);
}

TEST_F(SoundSystemTest, ResetSoundsRebuildsTheDeviceAroundThePlayer) {
    DSInit();
    ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "hum.wav", 1));
    int h = PlaySound("hum.wav", 0, -1, 0, 0, PlayLoop);
    ASSERT_NE(h, 0);
    // Written after DSInit, so a count of 60 shows that ResetSounds reads the settings again.
    UserIni("SOUND BUFFERS=60");
    World.PlayerX = 2;
    World.PlayerY = 5;
    World.PlayerZ = 1;
    World.DirectionFacing = 90;
    ResetSounds();
    EXPECT_FALSE(IsPlaying(h));
    EXPECT_EQ(Audio.SoundBufferCount, 60);
    EXPECT_TRUE(hp->sound.open);
    EXPECT_EQ(hp->sound.CallsOf("close").size(), 1u);
    // Positions are multiplied by 1000 and two axes change places: the player's X 2 becomes x
    // 2000, Z 1 becomes y 1000 and Y 5 becomes z 5000. Facing 90 therefore looks along the
    // device's z.
    EXPECT_FLOAT_EQ(hp->sound.listenerPosition.x, 2000);
    EXPECT_FLOAT_EQ(hp->sound.listenerPosition.y, 1000);
    EXPECT_FLOAT_EQ(hp->sound.listenerPosition.z, 5000);
    EXPECT_NEAR(hp->sound.listenerFront.z, 1, 1e-6);
}

TEST_F(SoundSystemTest, ResetSoundsPutsTheSightedDisplayBack) {
    using platform::Control;
    DSInit();
    auto& w = hp->window;
    w.Ctl(Control::LBLTitle1).visible = true;
    w.Ctl(Control::SHPMonster, 2).visible = true;
    ResetSounds();  // the display is off: the window stays as it is
    EXPECT_TRUE(w.Ctl(Control::LBLTitle1).visible);
    Shell.Startup.DisplayOption = true;
    // With the display option on, the same call hides the titles and the monster shape and shows
    // the direction label and the man.
    ResetSounds();
    EXPECT_FALSE(w.Ctl(Control::LBLTitle1).visible);
    EXPECT_FALSE(w.Ctl(Control::LBLTitle2).visible);
    EXPECT_TRUE(w.Ctl(Control::LBLDirection).visible);
    EXPECT_TRUE(w.Ctl(Control::SHPMan).visible);
    EXPECT_FALSE(w.Ctl(Control::SHPMonster, 2).visible);
}

}  // namespace
}  // namespace vorrik
