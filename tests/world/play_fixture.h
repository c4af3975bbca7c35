#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/sound_system.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/world/turning.h"
#include "engine/world/walking.h"
#include "engine/world/world_state.h"
#include "engine_test.h"
#include "world/map_fixture.h"

namespace vorrik::testing {

constexpr int kUp = 38, kDown = 40, kHome = 36, kLeft = 37, kRight = 39, kZ = 90, kA = 65;

// A small level played headless: keys arrive as scripted events, every turn of the loop
// runs the walking and turning stretches of the game step on the virtual clock, and the
// test listens to what the sound device was asked to play.
class PlayTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        DSInit();
        Audio.ModifyFrequency = true;  // the player's sound settings allow pitch changes
        for (const char* name :
             {"step.wav", "nearwall.wav", "bump.wav", "turnleft.wav", "turnright.wav", "e.wav",
              "n.wav", "w.wav", "s.wav", "wzero.wav", "nm1.wav", "nm8.wav", "nm5.wav", "nm9.wav"}) {
            ASSERT_TRUE(WriteToneFile(Shell.Folders.GameFolder + name, 0.05));
        }
        Data.RegionTable[1].StepSound = "step.wav";
        Data.RegionTable[1].NearWallSound = "nearwall.wav";
        Def.WallBumpSound = "bump.wav";
        Def.BumpSoundsOn = 1;
        Def.StepOption = 1;
        Def.FStepSize = 0.25f;
        Def.SingleStepInterval = 0.3f;
        Def.CruiseSpeed = 0.25f;
        Def.TurnStep = 10;
        Def.QuarterTurnRate = 0.1;
        Def.TurnInterval = 0.1f;
        Def.TurnLeftSound = "turnleft.wav";
        Def.TurnRightSound = "turnright.wav";
        Def.NumberSoundFolder = "nm";
        Def.WallIndicatorSounds[1] = "e.wav";
        Def.WallIndicatorSounds[2] = "n.wav";
        Def.WallIndicatorSounds[3] = "w.wav";
        Def.WallIndicatorSounds[4] = "s.wav";
        Bind(kUp, 28);    // walk forward
        Bind(kDown, 23);  // stop
        Bind(kHome, 14);  // step forward
        Bind(kLeft, 63);  // quarter turn left
        Bind(kRight, 64);
        Bind(kZ, 18);  // snap left
        Bind(kA, 22);  // about face
        Shell.Game.GamePlayOn = true;
        World.StepInterval = Def.SingleStepInterval;
        start_ = hp->clock.now;
    }
    // Game time runs from 0 at the end of the set-up; the sound device's start-up has
    // already moved the virtual clock on.
    double Now() const { return hp->clock.now - start_; }
    void Press(double at, int key) { hp->window.PressAt(start_ + at, key); }
    static void Bind(int key, int activity) {
        long row = ++Def.KeyBindingCount;
        Def.KeyBindings[row].KeyBindingKeyCode = key;
        Def.KeyBindings[row].KeyBindingRef = activity;
    }

    // Runs the loop until the virtual clock reaches `until`, noting each sound the
    // device starts with the time it started.
    void PlayUntil(double until) {
        while (Now() < until) {
            DoEvents();  // advances the clock by a millisecond and delivers due keys
            PumpSoundQueue();
            Shell.Time.GameClock = static_cast<float>(Now());
            World.StepStartX = World.PlayerX;
            World.StepStartY = World.PlayerY;
            WalkingStepGuard();
            PlayerWalkingStep();
            PlayerTurningStep();
            for (; seen_ < hp->sound.calls.size(); ++seen_) {
                const auto& call = hp->sound.calls[seen_];
                if (call.op == "play") {
                    heard.push_back(
                        {Lower(call.name), Now(), call.pan, call.frequency, call.looping});
                }
            }
        }
    }
    static std::string Lower(std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& h : heard) names.push_back(h.name);
        return names;
    }

    struct Heard {
        std::string name;
        double time;
        int pan, frequency;
        bool looping;
    };
    std::vector<Heard> heard;

  private:
    size_t seen_ = 0;
    double start_ = 0;
};

}  // namespace vorrik::testing
