#include "engine/start/startup.h"

#include <cstdlib>
#include <ctime>

#include "engine/audio/audio_cues.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_library.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/speech.h"
#include "engine/audio/streams.h"
#include "engine/audio/word_list.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/definition_reader.h"
#include "engine/data/game_identity.h"
#include "engine/data/level_load.h"
#include "engine/data/parse_number.h"
#include "engine/data/record_lines.h"
#include "engine/data/save_slots.h"
#include "engine/data/table_ops.h"
#include "engine/data/weapon_table.h"
#include "engine/input/input_state.h"
#include "engine/input/joystick_settings.h"
#include "engine/input/key_bindings.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/script/builder_map_tools.h"
#include "engine/script/script_tables.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/start/game_flow.h"
#include "engine/start/level_save.h"
#include "engine/start/main_window.h"
#include "engine/triggers/player_options.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

using platform::Plat;

// Fields of DevDirectory.dat: separated by commas or line ends, quotes dropped, blanks
// trimmed; empty fields and those starting with an apostrophe are skipped.
std::vector<std::string> ReadDevDirectoryEntries(const std::string& path, bool& failed) {
    std::vector<std::string> entries;
    std::string bytes;
    failed = !ReadSettingFile(path, bytes);
    if (failed) return entries;
    for (const std::string& line : SplitLines(bytes)) {
        std::string field;
        bool quoted = false;
        auto finish = [&] {
            std::string f = Trim(field);
            if (f.size() >= 2 && f.front() == '"' && f.back() == '"')
                f = Trim(f.substr(1, f.size() - 2));
            if (!f.empty() && f[0] != '\'') entries.push_back(f);
            field.clear();
        };
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            if (c == ',' && !quoted) {
                finish();
            } else {
                field += c;
            }
        }
        finish();
    }
    return entries;
}

// An atomic write interrupted (a crash, the power lost) leaves its temporary file; one
// that no copy of the engine has touched for a minute is a leftover.
constexpr double kStaleTempSeconds = 60;

// The introduction: the first sound until it ends or a key arrives, the music, the
// title labels, then the second and third sounds, each cut short by a key.
void PlayIntroduction() {
    int32_t first = 0;
    if (!Def.IntroSound.empty()) {
        first = PlaySound(Def.IntroSound, 0, -1, 0, 0, 0x300);
        do {
            Shell.Keys.KeyInterrupt = true;
            Shell.Keys.LastKey = 0;
            WaitPass(kWatchPass);
            if (Shell.Keys.LastKey != 0) DeleteSound(first);
        } while (IsPlaying(first));
        Shell.Keys.KeyInterrupt = false;
        Shell.Keys.LastKey = 0;
    }
    if (!Def.IntroMusic.empty())
        Audio.SongHandle = PlaySound(Def.IntroMusic, Def.AnnounceVolume, -1, 0, 0, 0x202);
    auto* w = Plat().window;
    if (Def.TitleAnimation != 0) {
        for (int i = 1; i <= 3000; ++i) {
            w->Ctl(platform::Control::LBLTitle2).top = 7000 - i;
            w->Ctl(platform::Control::LBLTitle1).top = i;
        }
    } else {
        w->Ctl(platform::Control::LBLTitle2).top = kTitle2Top;
        w->Ctl(platform::Control::LBLTitle1).top = kTitle1Top;
    }
    w->Refresh();
    int32_t last = 0;
    auto playWhileNoKey = [&](const std::string& name, bool pauseAfter) {
        if (Shell.Keys.LastKey != 0) return;
        int32_t h = PlaySound(name, Def.AnnounceVolume, -1, 0, 0, 0x100);
        if (h == 0) return;
        last = h;
        do WaitSeconds(0.2, true);
        while (IsPlaying(h) && Shell.Keys.InterruptKey == 0);
        if (pauseAfter && Shell.Keys.InterruptKey == 0) WaitSeconds(1.0, true);
    };
    playWhileNoKey(Def.IntroSound2, true);
    playWhileNoKey(Def.IntroSound3, false);
    DeleteSound(last);
    DeleteSound(first);
}

}  // namespace

std::string FolderNameOf(const std::string& folder) {
    std::string f = folder;
    while (f.size() > 1 && (f.back() == '/' || f.back() == '\\')) f.pop_back();
    auto slash = f.find_last_of("/\\");
    return slash == std::string::npos ? f : f.substr(slash + 1);
}

std::string ChooseGameFolder(const std::string& programFolder) {
    bool failed = false;
    std::vector<std::string> entries =
        ReadDevDirectoryEntries(programFolder + "DevDirectory.dat", failed);
    std::string folder;
    if (entries.size() >= 2) {
        std::string prompt = "Please select the development folder";
        for (std::size_t i = 0; i < entries.size(); ++i)
            prompt += ",\r\n" + std::to_string(i + 1) + ". " + entries[i];
        long chosen = 0;
        for (;;) {
            // Asked to end, the boxes close unanswered: the program ends rather than ask on.
            if (Plat().window->QuitWaiting()) EndProgram(0);
            std::string reply;
            Plat().window->InputBox(prompt, "Vorrik Engine Version " + Settings.EngineVersion, "1",
                                    reply);
            failed = false;
            try {
                chosen = RoundToInt32(TextToNumberOrError(reply));
            } catch (const EngineError&) {
                failed = true;  // the previous number stays
            }
            if (chosen > static_cast<long>(entries.size())) {
                AskMsgBox("Invalid entry", platform::kMbOkOnly, "Error");
                continue;
            }
            break;
        }
        if (chosen == 0) EndProgram(0);
        if (chosen > 0)
            folder = entries[chosen - 1];
        else
            failed = true;
    } else if (entries.size() == 1) {
        folder = entries[0];
    }
    if (folder.empty() || failed) folder = programFolder;
    folder = ResolvePath(folder);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder + "/";
}

void RunStartup(const StartupOptions& options) {
    SeedRandom(static_cast<uint64_t>(std::time(nullptr)));
    InstallBoxSpeech();
    std::string commandLine = UCase(options.CommandLine);
    Audio.SongVolumeLevel = 5;
    Shell.Game.MonstersActive = true;
    Shell.Startup.DefaultDebugLevel = 2;
    // The engine reads numbers with "." whatever the locale, so the probe always passes.
    Shell.Startup.DecimalComma = false;
    Shell.ErrorFlag = false;

    Shell.Folders.ProgramFolder = options.ProgramFolder;
    Shell.Folders.GameFolder = ChooseGameFolder(options.ProgramFolder);
    std::string gameFolderName = FolderNameOf(Shell.Folders.GameFolder);
    Audio.SpeechMode = 1;

    // The player's own folder under the data home; the game folder when it cannot be made.
    Shell.Folders.UserFolder =
        gameFolderName.empty() ? std::string() : UserDataFolder(gameFolderName);
    if (Shell.Folders.UserFolder.empty() || !FolderExists(Shell.Folders.UserFolder))
        Shell.Folders.UserFolder = Shell.Folders.GameFolder;
    RemoveStaleAtomicTemps(Shell.Folders.UserFolder, kStaleTempSeconds);
    Shell.Folders.TempFolder = MakePrivateTempFolder();
    if (Shell.Folders.TempFolder.empty()) Shell.Folders.TempFolder = Shell.Folders.UserFolder;
    if (commandLine.find("/D") != std::string::npos) Shell.Startup.DisplayOption = true;

    std::string identity = LoadGameIdentity();
    ReadGameDefinition(identity);
    SkipOnError([] { ReadSaveSlots(); });
    InstallJoystickSettingsFile();
    SkipOnError([] { LoadKeystrokesFile(); });
    if (!Settings.DeveloperMode && !Data.DefinitionScrambled) {
        AskMsgBox("Game.DM file must be encrypted when included with distribution package.",
                  platform::kMbOkOnly, "Error!");
        EndProgram(1);
    }
    if (Settings.DeveloperMode && Data.DefinitionWarnings)
        AskMsgBox("Vorrik Engine Version " + Settings.EngineVersion +
                      "\r\nCheck Game.log - Warnings found.\r\n" + Shell.Folders.UserFolder +
                      "game.log",
                  platform::kMbOkOnly, Settings.ProgramTitle);

    // From here on a failing statement is skipped.
    if (!Settings.DeveloperMode)
        SkipOnError([] { DeleteFile(Shell.Folders.UserFolder + "game.Log"); });
    SkipOnError([] { LoadSoundIndex(); });
    SkipOnError([] { OpenSoundLibrary(); });
    SkipOnError([] {
        Data.WeaponTable[0].Range = 0.4f;
        Data.WeaponTable[0].FireInterval = 1.5f;
    });
    if (Settings.DeveloperMode) SkipOnError([] { InitScriptTables(); });
    SkipOnError([] {
        OpenMainWindow(Def.GameTitle);
        Plat().window->Show();
    });
    // No key can reach a game without its window (the window system gave the reason on the
    // error output): end rather than wait in a menu no one can answer.
    if (!Plat().window->IsOpen()) EndProgram(1);
    SkipOnError([] { DoEvents(); });
    Shell.Startup.MainCaption = Def.GameTitle;

    SkipOnError([] { PlayIntroduction(); });
    SkipOnError([] { ReadWeaponTable(); });
    SkipOnError([] {
        if (!FileExists(Shell.Folders.GameFolder + Def.GameCode + "level1.dm") &&
            FileExists(Shell.Folders.GameFolder + "level1.dm"))
            AskMsgBox(
                "Would you like the old level#.dm files changed to the new format? This must be "
                "done "
                "once.",
                platform::kMbYesNo, "Convert Level Files");
    });
    Shell.Game.CurrentLevel = 0;
    // The designer builds on the template as the builder last saved it.
    const LevelFileChoice ownTemplate = BuilderLevelFile(0);
    if (Settings.DeveloperMode && ownTemplate.builderSave) {
        SkipOnError([&ownTemplate] {
            Input.LevelBuildingMode = true;
            int32_t level = 0;
            LoadLevelFrom(level, ownTemplate);
        });
    } else if (FileExists(Shell.Folders.GameFolder + Def.GameCode + "level0.dm")) {
        SkipOnError([] {
            Input.LevelBuildingMode = true;
            int32_t level = 0;
            LoadLevel(level, 0);
        });
    } else if (Settings.DeveloperMode) {
        // The designer gets an empty template level to build on.
        SkipOnError([] { NewEmptyLevel(); });
        SkipOnError([] { SaveLevel(0, 0); });
    }
    // Start-up leaves the builder off either way: a game started from the title menu
    // must play, monsters and scripts running, even while the template is still empty.
    Input.LevelBuildingMode = false;
    SkipOnError([] {
        Data.MonsterTemplateCount = Data.MonsterCount;
        Data.ObjectTemplateCount = Data.ObjectCount;
        Shell.Startup.TemplateTriggerCount = Data.TriggerCount;
        FillRepositories();
    });

    World.CurrentWeapon = Def.StartWeapon;
    SkipOnError([] { RestartLoopSounds(); });
    Shell.Game.CurrentLevel = 1;
    World.StepInterval = Def.SingleStepInterval;
    Audio.SongOn = -1;
    Shell.Startup.DisplayOption = false;
    Data.NaturalTurn = -1;
    Data.AnnounceSpeed = -1;
    World.AutoRange = 0;
    Data.NoHighScore = 0;
    bool secondVoiceSaved = false;
    SkipOnError([&] { secondVoiceSaved = LoadUserOptions(); });

    SkipOnError([secondVoiceSaved] {
        if (Audio.WordListActive) {
            TTSSetup(Audio.SpeechMode, false);
            Audio.WordListActive = LoadSpeechWordList("English.txt");
            if (Audio.SpeechMode == 3 && Audio.SapiVolume > 0)
                SetSapiValues(Audio.SapiVoiceIndex, Audio.SapiRate, Audio.SapiVolume, 0, 1);
        }
        // The second voice the player saved stays as chosen, "No second voice" (0) too; an
        // options file that names none takes the main voice for it.
        if (!secondVoiceSaved && Audio.SecondarySpeechMode == 0 && Audio.WordListActive)
            Audio.SecondarySpeechMode = Audio.SpeechMode;
        if (Audio.SecondarySpeechMode != 0 && Audio.SpeechMode != 0) {
            if (Audio.SecondarySpeechMode != Audio.SpeechMode)
                TTSSetup(Audio.SecondarySpeechMode, true);
            if (Audio.SecondarySpeechMode == 3 && Audio.SpeechMode != 3 && Audio.SapiVolume > 0)
                SetSapiValues(Audio.SapiVoiceIndex, Audio.SapiRate, Audio.SapiVolume, 0, 1);
        }
    });
    Input.Mouse.MouseEnabled = true;
    Shell.Game.DifficultyChoiceCount = Def.MaxExperienceLevel;
}

void Main(const StartupOptions& options) {
    RunStartup(options);
    RunGameFlow(FlowStage::TitleMenu);
}

}  // namespace vorrik
