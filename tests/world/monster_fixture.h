#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_system.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/shell/shell_state.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"
#include "engine_test.h"
#include "world/map_fixture.h"

namespace vorrik::testing {

// Monsters on an open level with a fixed random sequence, at the middle difficulty.
class MonsterTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SeedRandom(20261217);
        Shell.Game.ExperienceLevel = 3;
        Shell.Game.NormalExperienceLevel = 3;
        OpenLevel(12, 12);
    }
    // An open level of width x height cells, the outer ring included.
    static void OpenLevel(int width, int height) {
        std::vector<std::string> rows(height, std::string(width, '.'));
        rows.front() = rows.back() = std::string(width, '#');
        for (auto& row : rows) row.front() = row.back() = '#';
        LayOutMap(rows);
    }
    // Sets the wall bit of the cell that holds (x, y).
    static void WallAt(float x, float y) { Data.LevelMap(Column(x), Column(y)) |= kWallBit; }
    static long Column(float v) { return static_cast<long>(std::floor(v)) + 1; }

    // A living monster at (x, y) facing `direction`, turning at once and noticing the
    // player from anywhere; returns its row.
    static int32_t AddMonster(float x, float y, float direction, float speed, int32_t attributes,
                              int32_t movement = 0) {
        int32_t m = ++Data.MonsterCount;
        Data.MonsterTable.Resize(m);
        MonsterRecord& r = Data.MonsterTable[m];
        r = MonsterRecord{};
        r.MonsterId = 1000 + m;
        r.PositionX = x;
        r.PositionY = y;
        r.Direction = direction;
        r.Speed = speed;
        r.TurnRate = 360;
        r.Size = 0.1f;
        r.DetectDistance = 100;
        r.HitPoints = 10;
        r.DeathTime = kNoDeathPending;  // alive, no death under way
        r.Attributes = attributes;
        r.MovementFlags = movement;
        return m;
    }
    static MonsterRecord& M(int32_t m) { return Data.MonsterTable[m]; }

    // The sound device with one-second tones for the given names in the game folder.
    void OpenSounds(std::initializer_list<const char*> names) {
        DSInit();
        for (const char* name : names)
            ASSERT_TRUE(WriteToneFile(Shell.Folders.GameFolder + name, 1.0)) << name;
    }
    // Starts the monster's own loop at its position, as noticing the player does.
    static void StartLoop(int32_t m, const std::string& name) {
        Audio.SoundX = M(m).PositionX;
        Audio.SoundY = M(m).PositionY;
        M(m).SoundBuffer1 = PlaySound(name, 0, -1, 0, 0, Play3D | PlayLoop);
        ASSERT_GT(M(m).SoundBuffer1, 0);
    }
    // The device voice behind a buffered sound handle, or null.
    const platform::HeadlessSound::Voice* VoiceOf(int32_t handle) const {
        if (handle <= 0 || handle > 100) return nullptr;
        return hp->sound.Find(Audio.SoundBuffers[handle].Buffer);
    }
    // How many times the device started a sound of this name from call index `from` on.
    int TimesStarted(const std::string& name, size_t from = 0) const {
        int n = 0;
        for (size_t i = from; i < hp->sound.calls.size(); ++i) {
            const auto& call = hp->sound.calls[i];
            std::string loaded = call.name;
            for (char& c : loaded)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (call.op == "play" && loaded.find(name) != std::string::npos) ++n;
        }
        return n;
    }
};

}  // namespace vorrik::testing
