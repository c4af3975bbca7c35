#include "engine/input/cheat_keys.h"

#include <string>

#include "engine/audio/audio_cues.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/streams.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/activities.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

template <class T>
void Toggle(T& flag) {
    flag = flag ? T{0} : static_cast<T>(-1);
}

// One cheat: its code in the game definition, its code setting and its effect.
struct Cheat {
    const std::string* definitionCode;
    const std::string* settingCode;
    void (*apply)();
};

// The cheats in the order they are tried: when two share a code, the earlier one wins.
const Cheat* CheatsInOrder(std::size_t& count) {
    static const Cheat cheats[] = {
        {&Def.CheatCode6, &Settings.CheatCodeWalkThroughWalls,
         [] { Toggle(Input.WalkThroughWalls); }},
        {&Def.CheatCode7, &Settings.CheatCodeFastWalking, [] { Toggle(Input.FastWalker); }},
        {&Def.CheatCode1, &Settings.CheatCodeInvincible, [] { Toggle(Input.TotallyInvincible); }},
        {&Def.CheatCode10, &Settings.CheatCodeNoMonsterAttacks,
         [] { Toggle(Input.WillNotBeTargeted); }},
        {&Def.CheatCode8, &Settings.CheatCodeAllWeapons, [] { Toggle(World.AllWeapons); }},
        {&Def.CheatCode9, &Settings.CheatCodeTopArmour,
         [] {
             Data.CurrentArmour = Data.CurrentArmour < Def.ArmourTypeCount ? Def.ArmourTypeCount
                                                                           : Data.LevelStartArmour;
         }},
        {&Def.CheatCode4, &Settings.CheatCodeUnlockAll, [] { Toggle(Input.OpenAllLocks); }},
        {&Def.CheatCode2, &Settings.CheatCodeEndlessAmmo, [] { Toggle(Input.EndlessAmmo); }},
        {&Def.CheatCode3, &Settings.CheatCodeEndlessBatteries,
         [] { Toggle(Input.UnlimitedBatteries); }},
        {&Def.CheatCode5, &Settings.CheatCodeBlastWalls, [] { Toggle(Input.BlastWalls); }},
    };
    count = std::size(cheats);
    return cheats;
}

void EnterCheatCode() {
    PauseAllOGGSounds();
    PauseAllMP3Sounds();
    std::string entry;
    platform::Plat().window->InputBox("Enter Cheat Code", Settings.ProgramTitle, "", entry);
    entry = UCase(entry);
    UnPauseAllOGGSounds();
    UnPauseAllMP3Sounds();
    // A cancelled box gives no code: it matches no cheat, not even one whose code is
    // unset, and names no script label.
    if (entry.empty()) return;

    std::size_t count = 0;
    const Cheat* cheats = CheatsInOrder(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Cheat& c = cheats[i];
        if (entry != *c.definitionCode && entry != *c.settingCode) continue;
        PlaySound(Def.InventoryOpenSound, 0, -1, 0, 0, 0);
        c.apply();
        Data.NoHighScore = -1;
        return;
    }
    // A level's script may answer a code of its own under the label CHEAT<code>.
    std::string label = NumberText(Shell.Game.CurrentLevel) + " CHEAT" + entry;
    int32_t row = Up.FindTriggerByName(label);
    if (row > 0) Up.RunTrigger(row, kSourcePlayer, 0, 0);
}

}  // namespace

void CheatActivity(int activity, KeyContext&) {
    if (activity == kActivityEnterCheatCode) {
        EnterCheatCode();
    } else if (activity == kActivityCheatCodeList) {
        if (World.Points > Def.CheatCodePoints) {
            if (WriteCheatCodesFile())
                QueueSound(Def.CheatListWrittenSound, Def.AnnounceVolume, -1, 0);
        } else {
            PlayMenuBeep();
        }
    }
}

}  // namespace vorrik
