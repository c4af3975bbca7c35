#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "../data/level_fixtures.h"
#include "engine/data/data_state.h"
#include "engine/data/world_tables.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"

namespace vorrik::testing {

// Every event that an object's chain may follow, "once only", and a tie to monster 1: an
// object of level 4 armed so shows any tidy-up meant for another level's object.
constexpr int32_t kArmedObject = ObjectAttr::kTriggerWhenTaken | ObjectAttr::kTriggerWhenDropped |
                                 ObjectAttr::kTriggerOnExamine | ObjectAttr::kTriggerWhenShot |
                                 ObjectAttr::kTriggerOnUse | ObjectAttr::kTriggerOnceOnly |
                                 ObjectAttr::kOnMonster;

// Level 3 in play, and a level 4 that a chain of level 3 loads: its monster 1 waits for its
// death and its attack, once only (224), and its three objects are armed as above, each
// with a trigger row. A chain of level 3 that runs CHANGELEVEL 4 must leave level 4's rows
// as the load left them.
class ChainedLevelChangeTest : public LevelLoadTest {
  protected:
    void SetUp() override {
        LevelLoadTest::SetUp();
        Up.SaveLevel = [](int32_t, int32_t) { return true; };
        original_ = Up.StartPlay;
        Up.StartPlay = [](const LevelLoadContext& load) {
            original_(load);
            loadedMonsters_ = Data.MonsterTable;
            loadedObjects_ = Data.ObjectTable;
        };
        InstallLevel(3, Level3Text());
        InstallLevel(4, Level4Text());
        Load(3, 0);
    }
    static std::string Level4Text() {
        std::string text = Level3Text();
        Replace(text, "5,6,90,2.5,1.5,3,", "5,6,90,2.5,1.5,4,");
        Replace(text, "\"Orc\",10,100,0.1,0,", "\"Orc\",10,100,0.1,224,");
        const std::size_t from = text.find(": three objects");
        const std::size_t to = text.find(" 3 \r\n1,5,3001");
        std::string objects = " 3 \r\n";
        for (int i = 1; i <= 3; ++i)
            objects += "3.5,2.5,\"Lamp\",3,0,0," + std::to_string(kArmedObject) +
                       ",\"\",\"\",\"\",\"\",1,0.2,0,2\r\n";
        return text.replace(from, to - from, objects);
    }
    // A row of level 3's table that runs CHANGELEVEL 4.
    int32_t ChangeToLevel4() {
        Data.TriggerCount += 1;
        Data.TriggerTable.Resize(Data.TriggerCount);
        TriggerRecord& t = Data.TriggerTable[Data.TriggerCount];
        t.TriggerType = 9;
        t.TriggerValue1 = 4;
        t.TriggerValue2 = -1;
        return Data.TriggerCount;
    }
    // Level 4 is in play, with its monster and object rows as its load left them.
    void ExpectLevel4AsLoaded() {
        ASSERT_EQ(Shell.Game.CurrentLevel, 4);
        ASSERT_EQ(Data.MonsterTable[1].Attributes, 224);
        ASSERT_EQ(Data.MonsterTable.UpperBound(), loadedMonsters_.UpperBound());
        ASSERT_EQ(Data.ObjectTable.UpperBound(), loadedObjects_.UpperBound());
        for (long m = 1; m <= Data.MonsterTable.UpperBound(); ++m)
            EXPECT_TRUE(Data.MonsterTable[m] == loadedMonsters_[m]) << "monster row " << m;
        for (long o = 1; o <= Data.ObjectTable.UpperBound(); ++o)
            EXPECT_TRUE(Data.ObjectTable[o] == loadedObjects_[o]) << "object row " << o;
    }

  private:
    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    static inline void (*original_)(const LevelLoadContext&) = nullptr;
    static inline RowTable<MonsterRecord> loadedMonsters_{0};
    static inline RowTable<ObjectRecord> loadedObjects_{0};
};

}  // namespace vorrik::testing
