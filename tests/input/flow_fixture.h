#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

#include "audio/wave_fixtures.h"
#include "engine/audio/sound_system.h"
#include "engine/input/key_dispatch.h"
#include "engine/shell/shell_state.h"
#include "engine_test.h"

namespace vorrik::testing {

// The game's flow played headless: short sound files in the game folder, keys scripted on
// the virtual clock, and what the sound device was asked to play, in order.
class FlowTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        DSInit();
    }
    void Sounds(std::initializer_list<std::string> names, double seconds = 0.05) {
        for (const std::string& name : names)
            ASSERT_TRUE(WriteToneFile(Shell.Folders.GameFolder + name, seconds)) << name;
    }
    // Presses the keys one after another, `gap` seconds apart, the first `gap` from now.
    void Keys(std::initializer_list<int> keys, double gap = 0.2) {
        double t = hp->clock.now + gap;
        for (int k : keys) {
            hp->window.PressAt(t, k);
            t += gap;
        }
    }
    // Runs an activity as a key passed with its number would.
    static void Run(int activity) {
        int key = activity, shift = 100;
        Form_KeyDown(key, shift);
    }
    // The names of the sounds started so far, in lower case.
    std::vector<std::string> Heard() const {
        std::vector<std::string> names;
        for (const auto& call : hp->sound.calls) {
            if (call.op != "play") continue;
            std::string n = call.name;
            for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            names.push_back(n);
        }
        return names;
    }
    // True when `expected` appears in what was heard in this order, other sounds between.
    bool HeardInOrder(const std::vector<std::string>& expected) const {
        std::vector<std::string> heard = Heard();
        size_t at = 0;
        for (const std::string& name : heard)
            if (at < expected.size() && name == expected[at]) ++at;
        return at == expected.size();
    }
    bool WasHeard(const std::string& name) const { return HeardInOrder({name}); }
};

}  // namespace vorrik::testing
