/*
 * Runs rows for menus, key bindings, spoken numbers and text speech through RunTrigger and checks
 * what they leave behind. A menu test sets its variables and schedules its key presses first,
 * because the menu opens, reads them and closes inside that one call. Results are then read from
 * the script variables, the shared Input, Def and Audio state and the log of spoken texts in hp.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/speech.h"
#include "engine/data/definition.h"
#include "trigger_fixture.h"

namespace vorrik {
namespace {

using testing::TriggerRow;

constexpr int kEnter = 13, kEscape = 27, kDown = 40, kDigit3 = 51;

// `result` and `mask` are variable numbers, not values. The menu takes its start item from
// variable `result` and later writes the answer there; a `mask` of 0 names no variable and filters
// nothing.
TriggerRecord MenuRow(const std::string& text, int32_t result, int32_t mask) {
    TriggerRecord t = TriggerRow(30, result, mask);
    t.TriggerText2 = text;
    return t;
}
// Routine 2 speaks variable `v3`, or the literal `v2` when `v3` is 0, with `text1` as the number
// of places. Routine 3 speaks `text1`, or variable `v2` when the text is empty.
TriggerRecord SpeechRow(int routine, double v2, double v3, const std::string& text1,
                        const std::string& debug = "") {
    TriggerRecord t = TriggerRow(41, routine, v2, v3);
    t.TriggerText1 = text1;
    t.TriggerText2 = debug;
    return t;
}

class SpeechRowsTest : public testing::TriggerTest {
  protected:
    void SetUp() override {
        TriggerTest::SetUp();
        TTSSetup(3, false);
        Audio.SpeechMode = 3;
        TTSSetup(3, true);
        Audio.SecondarySpeechMode = 3;
    }
    std::vector<std::string> Said(bool secondary) {
        std::vector<std::string> texts;
        for (const auto& s : hp->speech.spoken)
            if (s.secondary == secondary) texts.push_back(s.text);
        return texts;
    }
};

// Mask 5 is binary 101, so items 1 and 3 are shown, and start 2 means item 3. Keys after the slash
// go by item number: item 1 gets X, while item 3 has no third key and falls back to its digit.
// Counting by position would give it Y.
TEST_F(SpeechRowsTest, MaskedMenuKeepsItemNumbersForHotKeysStartAndResult) {
    Var(5) = 5.0;  // items 1 and 3
    Var(4) = 2.0;  // start on the second shown item
    hp->window.PressAt(0.5, kEnter);
    RunTrigger(Add(MenuRow("a.wav,b.wav,c.wav,d.wav/x,y", 4, 5)), kSourcePlayer, 0, 0);
    EXPECT_EQ(Var(4), Variant::Integer(3));
    ASSERT_EQ(Input.MenuItemCount, 2);
    EXPECT_EQ(Input.MenuItemValue[1], "X");
    EXPECT_EQ(Input.MenuItemValue[2], "3");  // the item's own number, not the position
    EXPECT_EQ(Input.MenuItemSound[2], "c.wav");
    EXPECT_FALSE(Input.InMenu);

    Fresh();
    Var(5) = 5.0;
    hp->window.PressAt(0.5, kDigit3);
    RunTrigger(Add(MenuRow("a.wav,b.wav,c.wav,d.wav", 4, 5)), kSourcePlayer, 0, 0);
    EXPECT_EQ(Var(4), Variant::Integer(3));
}

TEST_F(SpeechRowsTest, SpokenListPatternAndCancel) {
    // A spoken list speaks its first text at once; Escape answers 0 and closes the menu.
    Var(4) = 9.0;
    // Down moves to the second item, which is then spoken too. The 9 in variable 4 lies beyond the
    // two items, so the menu still starts on the first.
    hp->window.PressAt(0.5, kDown);
    hp->window.PressAt(1.0, kEscape);
    RunTrigger(Add(MenuRow("##Open door##Leave it", 4, 0)), kSourcePlayer, 0, 0);
    EXPECT_EQ(Said(false), (std::vector<std::string>{"Open door", "Leave it"}));
    EXPECT_EQ(Var(4), Variant::Integer(0));
    EXPECT_FALSE(Input.InMenu);
    EXPECT_FALSE(Input.MenuSpeaksItems);

    // A pattern counts its items; a start beyond them starts on the first.
    Fresh();
    hp->window.PressAt(0.5, kDown);
    hp->window.PressAt(1.0, kEnter);
    RunTrigger(Add(MenuRow("menu*3.wav", 4, 0)), kSourcePlayer, 0, 0);
    EXPECT_EQ(Input.MenuItemSound[3], "menu3.wav");
    EXPECT_EQ(Var(4), Variant::Integer(2));
}

// No key is scheduled, so each run has to end by itself. Variable 4 starts at 7 to tell an
// untouched result from a written 0.
TEST_F(SpeechRowsTest, MenusThatOfferNothingCloseAtOnce) {
    struct Case {
        std::string text;
        double mask;
        Variant result;
    } cases[] = {
        {"a.wav,b.wav", 0.0, Variant::Integer(0)},  // a mask of 0 offers nothing
        {"menu*3", 3.0, Variant(7.0)},              // no "." : the result is left alone
        {"menu.*3", 3.0, Variant::Integer(0)},      // "." before "*": no items
    };
    for (const Case& c : cases) {
        Fresh();
        Var(4) = 7.0;
        Var(5) = c.mask;
        RunTrigger(Add(MenuRow(c.text, 4, 5)), kSourcePlayer, 0, 0);
        EXPECT_EQ(Var(4), c.result) << c.text;
        EXPECT_FALSE(Input.InMenu) << c.text;
        EXPECT_FALSE(Input.MenuSpeaksItems) << c.text;
    }
}

// Item n belongs to bit n - 1 of the mask. Even with all bits set the count stops at 31, and
// without a mask 200 of the 250 names are kept.
TEST_F(SpeechRowsTest, MaskOffersNothingBeyondItem31AndAtMost200Items) {
    std::string many;
    for (int i = 1; i <= 250; ++i) many += (i > 1 ? "," : "") + std::to_string(i) + ".wav";
    Var(5) = -1.0;  // every bit
    hp->window.PressAt(0.5, kEnter);
    RunTrigger(Add(MenuRow(many, 4, 5)), kSourcePlayer, 0, 0);
    EXPECT_EQ(Input.MenuItemCount, 31);

    Fresh();
    hp->window.PressAt(0.5, kEnter);
    RunTrigger(Add(MenuRow(many, 4, 0)), kSourcePlayer, 0, 0);
    EXPECT_EQ(Input.MenuItemCount, 200);
}

// The row's second value is the action: 2 disables (-1), 1 enables (0), 3 leaves the marks alone
// and 0 runs the activity. Two bindings share reference 7 to show that the search goes past the
// first match.
TEST_F(SpeechRowsTest, KeystrokeRowsSwitchEveryBindingOfTheActivity) {
    Def.KeyBindingCount = 3;
    Def.KeyBindings[1].KeyBindingRef = 7;
    Def.KeyBindings[2].KeyBindingRef = 8;
    Def.KeyBindings[3].KeyBindingRef = 7;
    RunTrigger(Add(TriggerRow(10, 7, 2)), kSourcePlayer, 0, 0);
    EXPECT_EQ(Def.KeyBindings[1].KeyBindingDisabled, -1);
    EXPECT_EQ(Def.KeyBindings[2].KeyBindingDisabled, 0);
    EXPECT_EQ(Def.KeyBindings[3].KeyBindingDisabled, -1);
    RunTrigger(Add(TriggerRow(10, 7, 3)), kSourcePlayer, 0, 0);
    EXPECT_EQ(Def.KeyBindings[1].KeyBindingDisabled, -1);
    RunTrigger(Add(TriggerRow(10, 7, 1)), kSourcePlayer, 0, 0);
    EXPECT_EQ(Def.KeyBindings[3].KeyBindingDisabled, 0);

    // Running an activity skips the bindings and their marks: the options request (51).
    Def.KeyBindings[2].KeyBindingRef = 51;
    RunTrigger(Add(TriggerRow(10, 51, 2)), kSourcePlayer, 0, 0);
    ASSERT_EQ(Def.KeyBindings[2].KeyBindingDisabled, -1);
    RunTrigger(Add(TriggerRow(10, 51, 0)), kSourcePlayer, 0, 0);
    EXPECT_TRUE(Input.OptionsRequest);
}

// Halves round to the even neighbour, so 2.5 says 2 and 3.5 says 4. A negative number gets the
// zero sound.
TEST_F(SpeechRowsTest, SayVariableAnnouncesTheRoundedNumber) {
    Def.NumberSoundFolder = "nm";
    Def.ZeroSound = "zero.wav";
    struct Case {
        Variant value;
        double volume;
        std::vector<std::string> words;
    } cases[] = {
        {Variant(2.5), 0, {"nm2.wav"}},
        {Variant(3.5), -500, {"nm4.wav"}},
        {Variant(-7.0), 0, {"zero.wav"}},
        {Variant("many"), 0, {}},  // no number: nothing is said
    };
    for (const Case& c : cases) {
        // The loop below reads the queue from entry 1, so sounds of the previous case must be
        // gone.
        StopSoundQ();
        Var(12) = c.value;
        RunTrigger(Add(TriggerRow(11, 12, c.volume)), kSourcePlayer, 0, 0);
        std::vector<std::string> queued;
        for (int32_t i = 1; i <= Audio.QueueWriteIndex; ++i) {
            queued.push_back(Audio.QueueName[i]);
            EXPECT_EQ(Audio.QueueVolume[i], c.volume);
        }
        EXPECT_EQ(queued, c.words);
    }
}

// Six rows give five texts: "hidden" asks for debug level 1 while the level is 0. Places of -1
// leave 2.5 unrounded, and 0 places round it to the even 2.
TEST_F(SpeechRowsTest, TextSpeechRoutines) {
    Var(3) = 3.14159;
    Var(6) = 0.0;
    Triggers.DebugLevel = 0;
    for (TriggerRecord row :
         {SpeechRow(2, 0, 3, "2"), SpeechRow(2, 2.5, 0, "-1"), SpeechRow(2, 2.5, 0, "0"),
          SpeechRow(3, 0, 0, "hidden", "1"), SpeechRow(3, 0, 0, "Hello"), SpeechRow(3, 3, 0, "")})
        RunTrigger(Add(row), kSourcePlayer, 0, 0);
    EXPECT_EQ(Said(true), (std::vector<std::string>{"3.14", "2.5", "2", "Hello", "3.14159"}));

    Triggers.DebugLevel = 1;
    RunTrigger(Add(SpeechRow(3, 0, 0, "shown", "1")), kSourcePlayer, 0, 0);
    EXPECT_EQ(Said(true).back(), "shown");

    // TYPE from variable 6 switches the secondary channel off; STOP stops the primary one.
    RunTrigger(Add(SpeechRow(1, -6, 0, "")), kSourcePlayer, 0, 0);
    EXPECT_EQ(Audio.SecondarySpeechMode, 0);
    RunTrigger(Add(SpeechRow(3, 0, 0, "silent")), kSourcePlayer, 0, 0);
    EXPECT_EQ(Said(true).back(), "shown");
    const int stops = hp->speech.synthStops;
    RunTrigger(Add(SpeechRow(4, 0, 0, "")), kSourcePlayer, 0, 0);
    EXPECT_EQ(hp->speech.synthStops, stops + 1);
}

// A rounding to more places than a double holds is a failing step: the value is spoken
// unrounded, and what stays in WorkValue (which a read of an unbound variable then stores)
// is that value, never one that is no number.
TEST_F(SpeechRowsTest, RoundingBeyondADoubleSpeaksTheValueUnrounded) {
    Settings.DeveloperMode = true;
    // Each case breaks scaling by a power of ten differently: 10^400 exceeds the largest double
    // (about 1.8e308), 10^308 fits but 2.5 times it does not, and 0 times an infinite 10^330 is no
    // number.
    struct Case {
        double value;
        const char* places;
        const char* said;
    } cases[] = {{3.14159, "400", "3.14159"}, {2.5, "308", "2.5"}, {0, "330", "0"}};
    for (const Case& c : cases) {
        const int32_t say = Add(SpeechRow(2, c.value, 0, c.places));
        // The right side is evaluated first, so Add has already resized the table when row `say`
        // is looked up.
        Data.TriggerTable[say].TriggerNext = Add(TriggerRow(26, 5, 0, 256));
        RunTrigger(say, kSourcePlayer, 0, 0);
        EXPECT_EQ(Said(true).back(), c.said) << c.places;
        EXPECT_EQ(Var(5), Variant(c.value)) << c.places;
    }
    EXPECT_EQ(Boxes().size(), 3u);
}

}  // namespace
}  // namespace vorrik
