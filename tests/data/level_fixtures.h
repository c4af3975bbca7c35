#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_load.h"
#include "engine/data/scrambler.h"
#include "engine/platform/files.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine_test.h"

namespace vorrik::testing {

// Plain level-file text built line by line, independent of the engine's writer.
struct PlainText {
    std::string text;
    PlainText& operator<<(const std::string& line) {
        text += line + "\r\n";
        return *this;
    }
    template <class Fn>
    PlainText& Repeat(int count, Fn line) {
        for (int i = 1; i <= count; ++i) *this << line(i);
        return *this;
    }
};

inline std::string N(long long v) {
    return std::to_string(v);
}

// Scrambles the plain text into the level file at `path`, as the game's tools would.
inline void InstallLevelFile(const std::string& path, const std::string& plain, int16_t key) {
    const std::string source = Shell.Folders.TempFolder + "fixture.txt";
    WriteFileBytes(source, plain);
    ScrambleFile(source, path, key);
    DeleteFile(source);
}

// A 6 x 5 level: a wall ring, room cells at the upper left, passages, one cell closed to
// monsters and one holding a region bit. Rows are listed from the top down.
inline const std::vector<std::vector<int32_t>>& TestMapRows() {
    static const std::vector<std::vector<int32_t>> rows = {
        {1, 1, 1, 1, 1, 1},  {1, 8, 8, 0, 0, 1}, {1, 8, 8, 0, 1073741824, 1},
        {1, 0, 0, 0, 32, 1}, {1, 1, 1, 1, 1, 1},
    };
    return rows;
}

// Section 21 in number form, top row first.
inline void AddMapLines(PlainText& t) {
    for (const auto& row : TestMapRows())
        for (int32_t cell : row) t << (cell < 0 ? N(cell) : " " + N(cell)) + " ";
}

// Section 31: column by column, x * 100 + y in each cell.
inline void AddPathLines(PlainText& t) {
    for (int x = 1; x <= 6; ++x)
        for (int y = 1; y <= 5; ++y) t << N(x * 100 + y);
}

// The sections that follow the trigger rows, for a level with WeaponCount 2: the start
// label, the keystroke entries of the header, the resume line with the region count, the
// regions, ambient slots, path grid, per-weapon and reserved triggers.
inline void AddLevelTail(PlainText& t, int keystrokes, const std::string& resumeLabel) {
    t << "\"\"";
    t.Repeat(keystrokes, [](int) { return "\"\",0"; });
    t << "\"" + resumeLabel + "\",26";
    t.Repeat(26, [](int r) { return "\"\",\"\",\"Region " + N(r) + "\""; });
    t.Repeat(8, [](int s) { return "\"\",0," + N(s); });
    AddPathLines(t);
    t << "1,2"
      << "0,3"
      << "4,5,6,7,8,1,0";
}

// Level 3 as the builder saved it, with comment lines, a record line cut short after field
// 11 and a region line cut after its name.
inline std::string Level3Text() {
    PlainText t;
    t << ": level 3 of the test game"
      << "5,6,90,2.5,1.5,3,2,0,0";
    AddMapLines(t);
    t << " 3 "
      << "2.5,3.5,\"Orc\",10,100,0.1,0,7,\"OrcTrig\",1,\"orc.wav\",\"orchit.wav\",\"orcdie.wav\","
         "0,0.2,\"orcname.wav\",50,2,0.5,0,99,0,180,0"
      << "0,0,\"Bat\",0,5,0,2048,7,\"0\",0,\"bat.wav\""
      << "4.5,2.5,\"Ghost\",5000,1000,1,8192,7,\"\",0,\"ghost.wav\",\"\",\"\",1,0.1";
    t << ": three objects"
      << " 3 "
      << "3.2,2.7,\"Door\",2,0,0,0,\"\",\"door.wav\",\"\",\"A door\",0,0.3,0,0"
      << ": a gem"
      << "4.1,3.9,\"Gem\",12,2,0,0,\"GemTrig\",\"gem.wav\",\"gemname.wav\",\"A gem\",0,0.1,0,0"
      << "0,0,\"Coin\",7,0,0,1,\"\",\"coin.wav\"";
    t << " 3 "
      << "1,5,3001,5,7,0,\"Second\",\"t1\",\"\",\"\",\" \",\"\",\"Start\",0,0"
      << "2,0,0,0,0,0,\"0\",\"\",\"\",\"\",\" \",\"0\",\"Second\",0,0"
      << "3,0,0,-1.5,0,0,\"\",\"\",\"\",\"\",\" \",\"\",\"\",0,0";
    t << "\"Start\""
      << "\"Key1\",1"
      << "\"0\",0"
      << "\"\",2"
      << "\"Enter\",\"0\",\"Room\",\"step.wav\",\" near.wav "
         "\",\"roomname.wav\",\"\",\"\",1,0,0,0,0.5"
      << ": the hall"
      << "\"\",\"\",\"Hall\"";
    t << "\"wind.wav\",-500,1";
    t.Repeat(7, [](int i) { return "\"\",0," + N(i + 1); });
    AddPathLines(t);
    t << "1,2"
      << "0,3"
      << "4,5,6,7,8,1,0";
    return t.text;
}

// A full saved game of level 7 whose sections 1 to 19 the tests vary.
struct FullSave {
    std::string version = "1004";
    bool rowCountLine = true;
    std::string rowCounts = "3,2,2";
    int keyRows = 3, weaponRows = 2, ammoRows = 2;
    std::string markerCount = "2";
    std::string ruleCount = "1";

    std::string Text() const {
        PlainText t;
        t << version << "80,3,1,-1,900,#TRUE#,2,1234,100,500.5"
          << "5.5,-1,-2000,0.25";
        t.Repeat(4, [](int i) { return N(i * 11); });
        if (rowCountLine) t << rowCounts;
        t.Repeat(keyRows, [](int r) { return r % 2 ? "-1" : "0"; });
        t.Repeat(weaponRows, [](int w) { return w % 2 ? "#TRUE#" : "#FALSE#"; });
        t.Repeat(ammoRows, [](int a) { return N(10 + a); });
        t.Repeat(8, [](int l) { return N(l % 4 + 1); });
        t << "3333";
        for (int l = 1; l <= 8; ++l) t.Repeat(3, [&](int g) { return N(l * 10 + g); });
        t << "4444" << markerCount;
        t << "520.5,2,5,1,0,64";
        t.Repeat(19, [](int) { return "1000000,0,0,0,0,0"; });
        t << "530,1";
        t.Repeat(9, [](int) { return "0,0"; });
        t << ruleCount << "3,1,7001,-1,\"NOSOUND\",0";
        t << "2,3"
          << "4,2";
        t << "2.5,2.5"
          << "3.5,2.5"
          << "4.5,2.5";
        t << "5,6,180,3.5,2.5,7,80,0.5,0";
        AddMapLines(t);
        t << " 1 "
          << "2.5,3.5,\"Orc\",10,100,0.1,0,0,\" 7 Orc\",1,\"orc.wav\""
          << "7001,40,0,270,100,0,1.5,2.5,0,0,0";
        t << " 1 "
          << "2.5,2.5,\"Key\",5,0,0,512,\" 7 KeyTrig\",\"key.wav\",\"\",\"\",0,0,0,0"
          << "7001,-1,0,3,4,0,0,0";
        t << " 1 "
          << "1,0,0,0,0,0,\"\",\"\",\"\",\"\",\" \",\"\",\" 7 KeyTrig\",0,0";
        t << "5"
          << "\"text\""
          << ""
          << "#TRUE#";
        t.Repeat(996, [](int) { return ""; });
        AddLevelTail(t, 80, " 7 Resume");
        return t.text;
    }
};

// Level 3's re-entry save, written when the player left it: one object travels with the
// player and is stored with kind 0; the level's own trigger rows come with it.
inline std::string ReentryText() {
    PlainText t;
    t << "1004"
      << "0";
    t.Repeat(20, [](int) { return "1000000,0,0,0,0,0"; });
    t.Repeat(10, [](int) { return "0,0"; });
    t << "0"
      << "1,1"
      << "1,1"
      << "1,1";
    t << "5,6,0,2.5,2.5,3,0,0,0";
    AddMapLines(t);
    t << " 0 ";
    t << " 3 "
      << "3.5,3.5,\"Lamp\",3,0,0,0,\" 3 Lamp\",\"\",\"\",\"\",0,0,0,0"
      << "3001,0,0,0,0,0,0,0"
      << "0,0,\"Gem\",0,0,0,512,\" 3 Gem\",\"\",\"\",\"\",0,0,0,0"
      << "3002,0,0,0,0,0,0,0"
      << "2.5,3.5,\"Rock\",3,0,0,0,\"\",\"\",\"\",\"\",0,0,0,0"
      << "3003,0,0,0,0,0,0,0";
    t << " 2 "
      << "1,0,0,0,0,0,\"\",\"\",\"\",\"\",\" \",\"\",\" 3 Gem\",0,0"
      << "1,0,0,0,0,0,\" 3 Gem\",\"\",\"\",\"\",\" \",\"\",\" 3 Lamp\",1,0";
    AddLevelTail(t, 0, "");
    return t.text;
}

// A test game "TST" with two weapons, played at difficulty 2 of 3.
class LevelLoadTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SeedRandom(7);
        Def.GameCode = "TST";
        Data.DataKey = SplitScrambleKey(1234);
        Data.WeaponCount = 2;
        Shell.Game.ExperienceLevel = 2;
        Shell.Game.DifficultyChoiceCount = 3;
        Def.MaxExperienceLevel = 3;
        Data.RegionTable[2].StepSound = "hallstep.wav";
    }
    void InstallLevel(int32_t n, const std::string& plain) {
        InstallLevelFile(Shell.Folders.GameFolder + "TSTlevel" + N(n) + ".dm", plain,
                         ShippedLevelKey());
    }
    void InstallSave(const std::string& name, const std::string& plain) {
        Data.SaveFileName = name;
        InstallLevelFile(Shell.Folders.UserFolder + name, plain, Settings.UserLevelKey);
    }
    // Loads with CurrentLevel as the level argument, as the game does.
    void Load(int32_t level, int32_t mode) {
        Shell.Game.CurrentLevel = level;
        LoadLevel(Shell.Game.CurrentLevel, mode);
    }
    std::string ErrorLog() { return ReadAll(Shell.Folders.UserFolder + "error.log"); }
    // A fresh engine and fresh folders, for the next case of a table.
    void Fresh() {
        TearDown();
        SetUp();
    }
};

}  // namespace vorrik::testing
