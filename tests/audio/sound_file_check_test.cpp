/*
 * Checks which sound names count as missing when the game folder is searched without regard to
 * letter case; a "*" followed by a count stands for a numbered series.
 */
#include "engine/audio/sound_file_check.h"

#include "engine_test.h"

namespace vorrik {
namespace {

class SoundFileMissingTest : public testing::EngineTest {};

// Step1 and step2 exist, so a series of 2 is complete, a series of 3 lacks its last file, and a
// series of 0 lacks nothing.
TEST_F(SoundFileMissingTest, NamesAndSeries) {
    for (const char* f : {"DOOR.WAV", "step1.wav", "Step2.WAV", ".hidden.wav"})
        WriteAll(Shell.Folders.GameFolder + f, "RIFF");
    MakeFolders(Shell.Folders.GameFolder + "dir.wav");
    struct Case {
        const char* spec;
        bool missing;
    } cases[] = {
        {"", false},
        {"#door.wav", false},
        {"  door.wav ", false},
        {"door.wav!", false},
        {"missing.wav", true},
        {"step*2.wav", false},
        {"STEP*3.wav", true},
        {"step*0.wav", false},
        {"step*x.wav", true},
        {"step*.wav", true},
        {"step*2", true},
        {"a.b*2.wav", true},
        {"dir.wav", true},
        {".hidden.wav", true},
        {"../game/door.wav", true},
        {"step*1e12.wav", true},
    };
    for (auto c : cases) EXPECT_EQ(SoundFileMissing(c.spec), c.missing) << '"' << c.spec << '"';
}

}  // namespace
}  // namespace vorrik
