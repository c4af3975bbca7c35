#pragma once
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/world_tables.h"
#include "engine/platform/files.h"
#include "engine/platform/sound_decoder.h"
#include "engine/start/game_flow.h"
#include "engine/start/game_loop.h"
#include "engine/start/startup.h"
#include "engine_test.h"

namespace vorrik::testing {

// The packed demo game, copied into a program folder of the test's own, with the user's
// files in a data folder of its own.
class DemoFolderTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        program = root + "Echo Caverns/";
        MakeFolders(program);
        for (const std::string& name : ListFolder(VORRIK_DEMO_DIR)) {
            std::string bytes;
            if (ReadFileBytes(std::string(VORRIK_DEMO_DIR) + "/" + name, kSoundFileBytes, bytes))
                WriteAll(program + name, bytes);
        }
        ::setenv("XDG_DATA_HOME", (root + "data").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        EngineTest::TearDown();
    }
    std::string Boxes() {
        std::string all;
        for (const auto& b : hp->window.boxes) all += "[" + b.title + "] " + b.text + "\n";
        return all;
    }
    std::string program;
};

// The demo played on the headless backend: keys pressed in game time, and the sounds
// that answer them.
class DemoPlayTest : public DemoFolderTest {
  protected:
    static constexpr int kEnter = 13, kEscape = 27, kSpace = 32, kLeft = 37, kUp = 38, kRight = 39,
                         kDown = 40, kF1 = 112, kF2 = 113, kF3 = 114, kF4 = 115, kF5 = 116,
                         kF9 = 120;
    static constexpr int kShift = 1, kCtrl = 2;

    // The program's start and the title menu's choice `digit` (1 Easy: no rats roam). What
    // chance decides (a throw's damage, a roaming rat's way) is the same in every run: the
    // generator is seeded anew once start-up has seeded it from the clock.
    void Start(char digit = '1', uint64_t seed = 1) {
        ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
        SeedRandom(seed);
        hp->window.PressAt(hp->clock.now + 3, digit);
        ASSERT_NO_THROW(TitleMenu());
        ASSERT_NO_THROW(LevelStart()) << Boxes();
        Settle();
    }
    // The game runs on while the level's welcome and what follows it are heard out, as a
    // player listens before pressing keys.
    void Settle(double seconds = 8) { Press({}, seconds); }
    // Keys pressed from now on, `gap` seconds apart, then the game loop runs on until
    // `seconds` of game time have passed. Every turn stays in the game.
    void Press(std::initializer_list<int> keys, double seconds, double gap = 0.8, int shift = 0) {
        const double start = hp->clock.now;
        double at = start + 0.1;
        for (int key : keys) {
            hp->window.PressAt(at, key, shift);
            at += gap;
        }
        mark = hp->sound.calls.size();
        while (hp->clock.now < start + seconds) ASSERT_EQ(GameLoopTurn(), LoopExit::Stay);
    }
    // A key held for a moment, as firing needs, then the loop runs on for `seconds`.
    void Hold(int key, double seconds) {
        const double start = hp->clock.now;
        hp->window.KeyDownAt(start + 0.1, key);
        hp->window.KeyUpAt(start + 0.3, key);
        Press({}, seconds);
    }
    // The game loop runs until `done` holds (a player reacting to what they hear), for at
    // most `seconds`; false when it never did.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        const double end = hp->clock.now + seconds;
        while (!done()) {
            if (hp->clock.now > end) return false;
            if (GameLoopTurn() != LoopExit::Stay) return false;
        }
        return true;
    }
    // The sounds played since the last keys were pressed, in order.
    std::vector<std::string> PlayedNames() const {
        std::vector<std::string> names;
        for (std::size_t i = mark; i < hp->sound.calls.size(); ++i) {
            const auto& c = hp->sound.calls[i];
            if (c.op == "play") names.push_back(LCase(c.name));
        }
        return names;
    }
    // How often a sound of that name was started since the last keys were pressed.
    int Played(const std::string& name) const {
        int n = 0;
        for (const std::string& played : PlayedNames())
            if (played.find(name) != std::string::npos) ++n;
        return n;
    }
    // What the recorded voices played since the last keys said, in the words of the
    // speech word list that stands for them, one blank between sounds.
    std::string Said() {
        if (words.empty()) {
            std::vector<std::string> lines = SplitLines(ReadAll(program + "English.txt"));
            for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
                words[LCase(lines[i])] = lines[i + 1];
        }
        std::string said;
        for (const std::string& played : PlayedNames()) {
            auto w = words.find(played.substr(played.find_last_of('/') + 1));
            if (w == words.end()) continue;
            said += (said.empty() ? "" : " ") + w->second;
        }
        return said;
    }
    // The length of a sound file of the demo, in seconds.
    double SecondsOf(const std::string& name) {
        platform::PcmSound pcm;
        if (!platform::DecodeWaveFile(ResolvePath(program + name), pcm) || pcm.sampleRate <= 0)
            return 0;
        return static_cast<double>(pcm.Frames()) / pcm.sampleRate;
    }
    const ObjectRecord& Object(int32_t row) const { return Data.ObjectTable[row]; }
    bool Carried(int32_t row) const {
        return (Object(row).Attributes & ObjectAttr::kInInventory) != 0;
    }
    int32_t ObjectNamed(const std::string& name) const {
        for (int32_t i = 1; i <= Data.ObjectCount; ++i)
            if (Object(i).Name == name && Object(i).ObjectType > 0) return i;
        return 0;
    }

    std::size_t mark = 0;
    std::map<std::string, std::string> words;
};

}  // namespace vorrik::testing
