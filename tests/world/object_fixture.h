#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/sound_system.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell_state.h"
#include "engine/world/world_state.h"
#include "triggers/trigger_fixture.h"
#include "world/map_fixture.h"

namespace vorrik::testing {

// A corridor level with its sounds on the headless device, for tests of objects: every
// sound the engine names is a short tone in the game folder, so each play and each
// queued announcement reaches the device and can be heard back in order.
class ObjectTest : public TriggerTest {
  protected:
    void SetUp() override {
        TriggerTest::SetUp();
        seen_ = 0;
        DSInit();
        Data.ObjectTable.Resize(0);
        Data.ObjectCount = 0;
        LayOutMap({"##########",  //
                   "#........#",  //
                   "##########"});
        Def.AnnounceVolume = 0;
        Def.NearValue = 0.3f;
        Def.HearingRange = 5;
        Def.CellSize = 10;
        Def.NumberSoundFolder = "nm";
        Def.TakenSound = "taken.wav";
        Def.MenuBeepSound = "beep.wav";
        Def.NoneSound = "none.wav";
        Def.QuantitySound = "quantity.wav";
        Def.InventoryOpenSound = "invopen.wav";
        Def.InventoryCloseSound = "invclose.wav";
        Def.InventoryPromptSound = "invprompt.wav";
        Def.LockedSound = "locked.wav";
        Def.DoorClosingSound = "doorclosing.wav";
        Def.UnlockSound = "unlock.wav";
        Def.UnlockedSound = "unlocked.wav";
        Def.HealSound = "heal.wav";
        Def.GoodbyeSound = "drop.wav";
        Def.WallBumpSound = "bump.wav";
        Def.BumpSoundsOn = 1;
        Def.LocatorFrontCue = "front.wav";
        Def.LocatorBehindCue = "behind.wav";
        Def.LocatorArrivalCue = "arrival.wav";
        Def.LocatorNewObjectCue = "newobject.wav";
        Def.DistanceWordSound = "distance.wav";
        Def.DistanceUnitSound = "units.wav";
        Def.ObjectContactSound = "contact.wav";
        Def.AimingAidSounds[1] = "range.wav";
        Def.AimingAidSounds[2] = "proximity.wav";
        Def.AimingAidSounds[3] = "ontarget.wav";
        for (const char* name :
             {"taken",     "beep",    "none",        "quantity", "invopen",   "invclose",
              "invprompt", "locked",  "doorclosing", "unlock",   "unlocked",  "heal",
              "drop",      "bump",    "front",       "behind",   "arrival",   "newobject",
              "distance",  "units",   "contact",     "range",    "proximity", "ontarget",
              "ammo",      "battery", "armour",      "gun",      "door",      "statue",
              "key",       "coin",    "hum",         "Greenw",   "Bluew",     "Yelloww",
              "Whitew",    "zero"})
            Tone(std::string(name) + ".wav");
        for (int n = 0; n <= 100; ++n) Tone("nm" + std::to_string(n) + ".wav");
        Def.ZeroSound = "zero.wav";
        const char* colours[] = {"Green", "Blue", "Yellow", "White"};
        for (int c = 1; c <= 4; ++c) Data.ColourGroupNames[c] = colours[c - 1];
        World.PlayerX = 1.5f;
        World.PlayerY = 1.5f;
        World.AudibleObjectScale = Def.MaxAudibleObjectScale;
        Shell.Game.ExperienceLevel = 1;
        Shell.Game.NormalExperienceLevel = 1;
        Shell.Game.GamePlayOn = true;
    }
    void Tone(const std::string& file) {
        ASSERT_TRUE(WriteToneFile(Shell.Folders.GameFolder + file, 0.02));
    }
    // An object row of the type at (x, y) with its attribute bits and name sound.
    int32_t Put(int32_t type, float x, float y, int32_t attributes = 0,
                const std::string& name = "") {
        int32_t i = AddObject(x, y);
        ObjectRecord& o = Data.ObjectTable[i];
        o.ObjectType = type;
        o.Attributes = attributes;
        o.NameWave = name;
        return i;
    }
    ObjectRecord& Obj(int32_t i) { return Data.ObjectTable[i]; }
    static void Bind(int key, int activity) {
        long row = ++Def.KeyBindingCount;
        Def.KeyBindings[row].KeyBindingKeyCode = key;
        Def.KeyBindings[row].KeyBindingRef = activity;
    }
    // A trigger that counts its runs in script variable `variable`.
    int32_t Counter(int32_t variable) { return Add(CalcRow(variable, "+", 1)); }
    double Count(int32_t variable) { return Var(variable).Number; }

    // Plays the sound queue out, then answers every sound the device started since the
    // last call, lower-cased, in order.
    std::vector<std::string> Heard() {
        FlushSoundQueue(false);
        std::vector<std::string> out;
        for (; seen_ < hp->sound.calls.size(); ++seen_)
            if (hp->sound.calls[seen_].op == "play")
                out.push_back(LCase(hp->sound.calls[seen_].name));
        return out;
    }
    // The sound calls of one op for one sound name since the start.
    std::vector<platform::SoundCall> CallsFor(const std::string& op, const std::string& name) {
        std::vector<platform::SoundCall> out;
        for (const auto& c : hp->sound.calls)
            if (c.op == op && EqualsNoCase(c.name, name)) out.push_back(c);
        return out;
    }

  private:
    size_t seen_ = 0;
};

// Whether `names` holds `want` as a subsequence, in order.
inline bool InOrder(const std::vector<std::string>& names, const std::vector<std::string>& want) {
    size_t k = 0;
    for (const auto& n : names)
        if (k < want.size() && n == want[k]) ++k;
    return k == want.size();
}

}  // namespace vorrik::testing
