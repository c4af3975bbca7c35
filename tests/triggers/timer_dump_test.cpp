/*
 * Checks the text file that DumpEventTimers writes into the user folder and the program it then
 * starts on that file. The tests fill the timer slots, trigger names and game clock directly, and
 * the fake platform in hp records the started command instead of opening an editor.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/engine_error.h"
#include "engine/triggers/timer_dump.h"
#include "trigger_fixture.h"

namespace vorrik {
namespace {

class TimerDumpTest : public testing::TriggerTest {
  protected:
    void SetUp() override {
        TriggerTest::SetUp();
        // The environment belongs to the whole process, so both variables are set to known values
        // here. The "-s" shows that the command is split into words before the path is added.
        unsetenv("VISUAL");
        setenv("EDITOR", "ed -s", 1);
    }
    void TearDown() override {
        unsetenv("EDITOR");
        TriggerTest::TearDown();
    }
};

TEST_F(TimerDumpTest, OneLinePerArmedTimerAndTheEditorStartsOnTheFile) {
    TriggerRecord open;
    open.TriggerName = "OPENDOOR";
    Add(open);
    TriggerRecord alarm;
    alarm.TriggerName = "ALARM";
    Add(alarm);
    const int32_t m = AddMonster(1, 1);
    Data.MonsterTable[m].Name = "Orc";
    const int32_t o = AddObject(1, 1);
    Data.ObjectTable[o].Name = "Gem";
    // Seconds are the due time minus this clock, rounded down: 52.6 gives 12, and 39.6 gives -1
    // rather than 0.
    Shell.Time.GameClock = 40;
    Triggers.EventTimers[3] = {52.6f, 1, kSourcePlayer, 0, 0, 0};
    Triggers.EventTimers[5] = {39.6f, 2, kSourceMonster, m, 0, 0};  // overdue
    Triggers.EventTimers[6] = {41, 2, kSourceObject, 0, o, 0};
    Triggers.EventTimers[8] = {45, 2, kSourcePlace, 0, 0, 0};
    // Trigger 77 and monster 55 lie past their tables, so their names come out empty and only the
    // blanks around them remain.
    Triggers.EventTimers[9] = {45, 77, kSourceMonster, 55, 0, 0};    // rows no longer there
    Triggers.EventTimers[11] = {600000, 1, kSourcePlayer, 0, 0, 0};  // not armed

    DumpEventTimers();
    const std::string path = Shell.Folders.UserFolder + "DebugTimers.txt";
    EXPECT_EQ(ReadAll(path),
              "#3  Seconds=12  OPENDOOR Triggered by Player\r\n"
              "#5  Seconds=-1  ALARM Triggered by Monster 1 Orc\r\n"
              "#6  Seconds=1  ALARM Triggered by Object 1 Gem\r\n"
              "#8  Seconds=5  ALARM Stand Alone Trigger\r\n"
              "#9  Seconds=5   Triggered by Monster 55 \r\n");
    ASSERT_EQ(hp->programs.started.size(), 1u);
    EXPECT_EQ(hp->programs.started[0], (std::vector<std::string>{"ed", "-s", path}));
}

TEST_F(TimerDumpTest, NoArmedTimerGivesAnEmptyFileAndAnUnwritableOneStartsNothing) {
    unsetenv("EDITOR");
    DumpEventTimers();
    const std::string path = Shell.Folders.UserFolder + "DebugTimers.txt";
    EXPECT_EQ(ReadAll(path), "");
    ASSERT_EQ(hp->programs.started.size(), 1u);
    EXPECT_EQ(hp->programs.started[0], (std::vector<std::string>{"xdg-open", path}));

    // The folder does not exist, so writing fails before any program is started.
    Shell.Folders.UserFolder = root + "missing/folder/";
    EXPECT_THROW(DumpEventTimers(), EngineError);
    EXPECT_EQ(hp->programs.started.size(), 1u);
}

}  // namespace
}  // namespace vorrik
