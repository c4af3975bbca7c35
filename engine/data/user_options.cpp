#include "engine/data/user_options.h"

#include <string>
#include <utility>

#include "engine/base/error_policy.h"
#include "engine/data/definition.h"
#include "engine/data/level_file.h"
#include "engine/platform/files.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

std::string UserOptionsPath() {
    return ResolvePath(Shell.Folders.UserFolder + Def.GameCode + ".ini");
}

bool InstallUserOptionsFile() {
    const std::string& user = Shell.Folders.UserFolder;
    // The player's own file is read as it is: replacing it would lose the options saved.
    // So is whatever else stands under its name, which its reading reports.
    if (NameIsFree(UserOptionsPath()) &&
        InstallDefaultCopy(Shell.Folders.GameFolder + Def.GameCode + "Default.ini",
                           UserOptionsPath()))
        return false;
    MakeSetupMark(ResolvePath(user + "check.ini"));
    return true;
}

void ReadUserOptionsFile(UserOptionValues& v) {
    std::string bytes;
    if (ReadSettingFile(UserOptionsPath(), bytes)) {
        LevelReader r(std::move(bytes));
        // Read as a stream of items, each on its own: what a short or damaged file cannot
        // give keeps its former value.
        auto read = [&](auto&&... places) { (IgnoreErrors([&] { r.Read(places); }), ...); };
        read(v.DescriptiveOption, v.AmbientOption, v.SongOn, v.StepOption, v.StepEchoOption,
             v.WordListActive, v.JoystickOption, v.SongVolumeLevel);
        read(v.DisplayOption, v.NaturalTurn, v.AnnounceSpeed, v.AutoRange, v.UseDegrees);
        for (Variant& kept : v.KeptVariables) IgnoreErrors([&] { kept = r.ReadKindItem(); });
        read(v.SpeechMode, v.SapiVoiceIndex, v.SapiRate, v.SapiVolume);
        read(v.SurroundSoundOption);
        IgnoreErrors([&] {
            r.Read(v.SecondarySpeechMode);
            v.SecondarySpeechModeRead = true;
        });
    }
    if (v.SurroundSoundOption < 0) v.SurroundSoundOption = 1;
    if (v.SecondarySpeechMode < 0 || v.SecondarySpeechMode > 3) v.SecondarySpeechMode = 1;
}

bool WriteUserOptionsFile(const UserOptionValues& v) {
    LevelWriter w;
    w.Items(v.DescriptiveOption, v.AmbientOption, v.SongOn, v.StepOption, v.StepEchoOption,
            v.WordListActive, v.JoystickOption, v.SongVolumeLevel);
    w.Items(v.DisplayOption, v.NaturalTurn, v.AnnounceSpeed, v.AutoRange, v.UseDegrees);
    for (const Variant& kept : v.KeptVariables) w.Items(ByKind{kept});
    w.Items(v.SpeechMode, v.SapiVoiceIndex, v.SapiRate, v.SapiVolume);
    w.Items(v.SurroundSoundOption);
    w.Items(v.SecondarySpeechMode, int16_t{0}, int16_t{0}, int16_t{0}, int16_t{0});
    return ReplaceReadableFile(UserOptionsPath(), w.Text(), kSettingFileBytes);
}

}  // namespace vorrik
