#pragma once
// Drives the readers of the files in the player's folder with arbitrary bytes, each the
// way the engine calls it: the user options file "<code>.ini", HighScores.dm, the settings
// store that scripts read and write, and config.dat, which the score service is handed.
// The first byte chooses how the file is stored and what the engine does with it; the rest
// is the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/speech.h"
#include "engine/base/text.h"
#include "engine/data/high_scores.h"
#include "engine/data/parse_number.h"
#include "engine/input/high_score_menus.h"
#include "engine/shell/settings_store.h"
#include "engine/triggers/player_options.h"
#include "engine/triggers/score_posting.h"
#include "engine/world/world_state.h"
#include "fuzz/file_readers_input.h"

namespace vorrik::fuzz {

// The user options file. Bit 0: it is the game's default copy "<code>Default.ini", which is
// installed because the player has none yet. The options read are put to use as start-up
// does (speech channels, synthesizer values, surround sound), then saved and read again as
// the options menu and scripts do.
inline void FeedUserOptions(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return;
    StartFresh(root);
    Def.GameCode = kFuzzGameCode;
    WriteOwnOrDefault(data[0] & 1, "ECHODefault.ini", "ECHO.ini", "Check.ini", FileOf(data, size));
    Skipping([] { LoadUserOptions(); });
    Skipping([] { TTSSetup(Audio.SpeechMode, false); });
    Skipping([] { TTSSetup(Audio.SecondarySpeechMode, true); });
    Skipping([] { SetSapiValues(Audio.SapiVoiceIndex, Audio.SapiRate, Audio.SapiVolume, 0, 1); });
    Skipping([] { ApplySurroundSetting(); });
    Skipping([] {
        SaveUserOptions();
        LoadUserOptions();
    });
}

// The scores posted: none, the lowest, ties and the largest the column holds.
inline constexpr int32_t kPostedScores[8] = {0, 1, 100, 250, 5000, 99999, 2147483647, -40};

// HighScores.dm. Bit 0: the bytes stand as they are; else every line of the text is
// scrambled on its own, as the engine writes the table (a line that would scramble into a
// line end stays plain). Bits 1 to 3 choose the score posted at a game's end, bit 4
// whether its initials are typed or Escape leaves; then the table is reviewed.
inline void FeedHighScores(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return;
    auto& hp = StartFresh(root);
    std::string file = FileOf(data, size);
    if (!(data[0] & 1)) {
        std::string scrambled;
        const ScrambleKey& k = Data.DataKey;
        for (const std::string& line : SplitLines(file)) {
            std::string s = ScrambleLine(line, kScrambleKeyed, k.Low, k.Middle, k.High);
            scrambled += (s.find_first_of("\r\n") == std::string::npos ? s : line) + "\r\n";
        }
        file = scrambled;
    }
    WriteFileBytes(Shell.Folders.UserFolder + "HighScores.dm", file);
    Audio.SoundInitDone = true;
    Skipping([] { DSInit(); });
    World.Points = kPostedScores[(data[0] >> 1) & 7];
    Shell.Game.CurrentLevel = 3;
    // The initials and the menu act on a key's going down.
    double at = 0;
    const std::vector<int> keys =
        (data[0] & 16) ? std::vector<int>{27} : std::vector<int>{'A', '7', 'B', 13};
    for (int key : keys) hp.window.KeyDownAt(at += 0.02, key);
    Skipping([] {
        float result = 0;
        PostHighScore(result);
    });
    at = hp.clock.now;
    for (int key : {40, 40, 38, 27}) hp.window.KeyDownAt(at += 0.02, key);
    Skipping([] { ReviewHighScores(); });
}

// Puts the settings store's file into a folder of the feed's own while the feed runs.
class ScopedConfigHome {
  public:
    explicit ScopedConfigHome(const std::string& folder) {
        if (const char* was = std::getenv("XDG_CONFIG_HOME")) previous_ = was;
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~ScopedConfigHome() {
        if (previous_)
            ::setenv("XDG_CONFIG_HOME", previous_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    ScopedConfigHome(const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;

  private:
    std::optional<std::string> previous_;
};

// Names and values that scripts give the store: plain, mixed case, empty, and with the
// bytes that the file escapes.
inline constexpr const char* kSettingNames[8] = {
    "Score", "LEVEL", "name with blanks", "", "a=b", "[Section]", "%41", "caf\xe9"};
inline constexpr const char* kSettingValues[4] = {"12", "", "= [x] %20 /", "two\r\nlines"};

// The settings store's file. The low three bits choose the name a script reads, stores
// (a value the next two bits choose), reads back and deletes, under the game's title. True
// when the value read back was the one stored and the name was gone after the delete.
inline bool FeedSettingsStore(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return true;
    StartFresh(root);
    ScopedConfigHome home(root + "config");
    Def.GameTitle = "Echo Caves";
    const std::string path = SettingsStorePath();
    MakeFolders(path.substr(0, path.rfind('/') + 1));
    WriteFileBytes(path, FileOf(data, size));
    const std::string name = kSettingNames[data[0] & 7];
    const std::string value = kSettingValues[(data[0] >> 3) & 3];
    const std::string section = "UserSettings";
    bool kept = true;
    Skipping([&] {
        ParseNumber(GetSetting(Def.GameTitle, section, name, "0"));
        SaveSetting(Def.GameTitle, section, name, value);
        kept = GetSetting(Def.GameTitle, section, name, "none") == value;
        DeleteSetting(Def.GameTitle, section, name);
        kept = kept && GetSetting(Def.GameTitle, section, name, "none") == "none";
    });
    return kept;
}

// config.dat, which the score service is handed with the player's details: read, its
// name field replaced and written back, then the service is asked (it cannot start here).
// Bit 0: the file's name in capitals. A second posting follows; true when it left the file
// as the first did, the service's own fields kept.
inline bool FeedScoreConfig(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return true;
    auto& hp = StartFresh(root);
    hp.programs.canStart = false;
    Def.GameCode = kFuzzGameCode;
    Settings.ScoreServiceGameCode = kFuzzGameCode;
    Settings.ScoreServiceProgram = "score-service";
    Settings.ScoreServiceName = "Player One";
    const std::string path =
        Shell.Folders.UserFolder + ((data[0] & 1) ? "CONFIG.DAT" : "config.dat");
    WriteFileBytes(path, FileOf(data, size));
    std::string first, second;
    for (std::string* written : {&first, &second}) {
        int32_t score = 1500, difficulty = 2, level = 3;
        Skipping([&] { PostScore(score, difficulty, level); });
        ReadFileBytes(path, kSettingFileBytes, *written);
    }
    return first == second;
}

}  // namespace vorrik::fuzz
