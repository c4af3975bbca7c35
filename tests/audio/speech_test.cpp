/*
 * Exercises the primary and secondary speech channels and the key-driven tools built on them.
 * TTSSetup gives a channel its mode, and speak and StopSpeech then go to the screen reader or the
 * synthesizer by that mode. LastThingSpoken in Audio is shared by both channels and feeds the
 * spelling and repeating calls. The headless speech server records each text with its route and
 * time. The choosers and EditBox wait for keys, so the presses must be scripted before the call.
 */
#include "engine/audio/speech.h"

#include "engine/audio/audio_state.h"
#include "engine/audio/speech_keys.h"
#include "engine/start/main_window.h"
#include "engine_test.h"

namespace vorrik {
namespace {

using platform::SpokenText;

class SpeechTest : public testing::EngineTest {
  protected:
    std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const auto& s : hp->speech.spoken) out.push_back(s.text);
        return out;
    }
    // Scripts key presses 10 ms apart, from 10 ms after now.
    void Keys(std::initializer_list<std::pair<int, int>> keys) {
        double t = hp->clock.now;
        for (auto [code, shift] : keys) hp->window.PressAt(t += 0.01, code, shift);
    }
};

// Setting up a channel makes what its mode needs; a screen reader that cannot be reached
// falls back to the synthesizer, and a synthesizer that cannot start turns the primary
// channel off, each with a box.
TEST_F(SpeechTest, SetupAndFallbacks) {
    // In the row where nothing works, mode 1 shows one box and falls back to 3, then 3 fails with
    // a second box and the channel ends at 0. The unknown mode 7 is kept without a box.
    struct Case {
        const char* what;
        int primary, secondary;  // modes set up in turn; secondary 0: not set up
        bool reader, synth;
        int boxes, primaryAfter, secondaryAfter;
        const char* bridge;
    } cases[] = {
        {"screen reader", 1, 0, true, true, 0, 1, 0, "ScreenReaderAPI.Interface"},
        {"no screen reader", 1, 0, false, true, 1, 3, 0, ""},
        {"nothing works", 1, 0, false, false, 2, 0, 0, ""},
        {"no synthesizer", 3, 0, true, false, 1, 0, 0, ""},
        {"bridge only", 2, 0, true, true, 0, 2, 0, "ScreenReaderAPI.Interface"},
        {"unknown mode", 7, 0, true, true, 0, 7, 0, ""},
        {"second bridge serves both", 1, 1, true, true, 0, 1, 1, "UniversalSpeech.Interface"},
        {"secondary synthesizer", 1, 3, true, true, 0, 1, 3, "ScreenReaderAPI.Interface"},
        // A failing secondary channel changes the primary channel as a failing primary would.
        {"secondary fails under synthesizer", 3, 1, false, true, 1, 0, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs an empty box list and no channels left from the row before. The
        // availability flags must be set on the new platform before TTSSetup, which tries the
        // servers.
        ResetEngineState();
        hp = &platform::UseHeadless();
        hp->speech.screenReaderAvailable = c.reader;
        hp->speech.synthAvailable = c.synth;
        TTSSetup(c.primary, false);
        if (c.secondary) TTSSetup(c.secondary, true);
        ASSERT_EQ(hp->window.boxes.size(), static_cast<size_t>(c.boxes));
        for (const auto& box : hp->window.boxes) {
            EXPECT_EQ(box.text, "Error initializing the screen reader or the speech synthesizer.");
            EXPECT_EQ(box.title, "Error! ");
            EXPECT_EQ(box.style, platform::kMbCritical);
        }
        EXPECT_EQ(Audio.TTSPrimaryMode, c.primaryAfter);
        EXPECT_EQ(Audio.TTSSecondaryMode, c.secondaryAfter);
        EXPECT_EQ(hp->speech.readerName, c.bridge);
    }
}

TEST_F(SpeechTest, TheBoxOfAFailedScreenReaderIsHeardThroughTheSynthesizer) {
    // Must come before TTSSetup so that its box is spoken. Title and text make the first
    // utterance, the button the second. Both take the synthesizer route, so the fallback has to be
    // in place before the box is shown.
    InstallBoxSpeech();
    hp->speech.screenReaderAvailable = false;
    TTSSetup(1, false);
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    ASSERT_EQ(hp->speech.spoken.size(), 2u);
    EXPECT_EQ(hp->speech.spoken[0].text,
              "Error! . Error initializing the screen reader or the speech synthesizer.");
    EXPECT_EQ(hp->speech.spoken[1].text, "OK");
    for (const SpokenText& s : hp->speech.spoken) {
        EXPECT_EQ(s.route, "synth") << s.text;
        EXPECT_FALSE(s.cut) << s.text;
    }
}

TEST_F(SpeechTest, SpeakRoutesEachChannelByItsMode) {
    TTSSetup(1, false);
    TTSSetup(3, true);
    speak("caf\xE9", false);  // Windows-1252 in, UTF-8 to the speech server
    speak("Door opens.", 0, true);
    hp->clock.now = 2.5;
    // Blank text is not sent and does not replace LastThingSpoken, which stays at the text of the
    // secondary channel.
    speak("   ", false);
    ASSERT_EQ(hp->speech.spoken.size(), 2u);
    const SpokenText& first = hp->speech.spoken[0];
    const SpokenText& second = hp->speech.spoken[1];
    EXPECT_EQ(first.text, "caf\xC3\xA9");
    EXPECT_EQ(first.route, "reader");
    EXPECT_FALSE(first.secondary);
    EXPECT_EQ(second.text, "Door opens.");
    EXPECT_EQ(second.route, "synth");
    EXPECT_TRUE(second.secondary);
    EXPECT_EQ(Audio.LastThingSpoken, "Door opens.");

    StopSpeech(false);
    StopSpeech(true);
    EXPECT_EQ(hp->speech.screenReaderStops, 1);
    EXPECT_EQ(hp->speech.synthStops, 1);
}

// Modes 1 and 3 speak and remember, 2 and 4 remember without speaking, 0 and 5 do neither. The
// text is remembered with its outer blanks.
TEST_F(SpeechTest, LastThingSpokenByMode) {
    struct Case {
        int mode;
        bool spoken, remembered;
    } cases[] = {{0, false, false}, {1, true, true},  {2, false, true},
                 {3, true, true},   {4, false, true}, {5, false, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.mode);
        hp->speech.spoken.clear();
        Audio.LastThingSpoken = "before";
        TTSSetup(c.mode, false);
        speak(" Hello ", false);
        EXPECT_EQ(hp->speech.spoken.size(), c.spoken ? 1u : 0u);
        EXPECT_EQ(Audio.LastThingSpoken, c.remembered ? " Hello " : "before");
    }
}

TEST_F(SpeechTest, FailingSpeechServerIsPassedBack) {
    TTSSetup(1, false);
    Audio.LastThingSpoken = "before";
    hp->speech.screenReaderAvailable = false;  // the server went away
    try {
        speak("Hello", false);
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Number, kErrAutomation);
    }
    // A throw leaves the old text in place, so only what the server has taken can be repeated or
    // spelled later.
    EXPECT_EQ(Audio.LastThingSpoken, "before");
    EXPECT_THROW(StopSpeech(false), EngineError);
    // Unlike StopSpeech, this call keeps the server's error to itself.
    EXPECT_NO_THROW(StopSpeakingAll());
}

// Voice, rate and volume are applied in that order up to the first refusal. After 1, 4, 60, a
// voice of -1 changes nothing, while volume 120 is refused last, when voice 0 and rate 9 are
// already in force.
TEST_F(SpeechTest, SetSapiValuesStopsAtTheFirstFailingStep) {
    SetSapiValues(1, 4, 60, 0, 1);  // no synthesizer made yet: nothing
    EXPECT_EQ(hp->speech.rate, 0);
    TTSSetup(3, false);
    SetSapiValues(1, 4, 60, 0, -1);
    EXPECT_EQ(hp->speech.voice, 1);
    EXPECT_EQ(hp->speech.rate, 4);
    EXPECT_EQ(hp->speech.volume, 60);
    SetSapiValues(2, 7, 70, 0, 2);   // slots other than 1 are never made
    SetSapiValues(-1, 8, 80, 0, 1);  // no such voice: rate and volume stay
    SetSapiValues(0, 9, 120, 0, 1);  // volume out of range: voice and rate taken
    EXPECT_EQ(hp->speech.voice, 0);
    EXPECT_EQ(hp->speech.rate, 9);
    EXPECT_EQ(hp->speech.volume, 60);
}

// No keys are scripted, so these calls must return without waiting and leave the three fives
// alone.
TEST_F(SpeechTest, AdjustersReturnAtOnceOffTheSynthesizer) {
    TTSSetup(1, false);
    int32_t voice = 5, rate = 5, volume = 5;
    AdjustVoice(voice);
    AdjustRate(rate);
    AdjustVolume(volume);
    EXPECT_EQ(AdjustRate2(1), 0);
    EXPECT_EQ(voice + rate + volume, 15);
    EXPECT_TRUE(hp->speech.spoken.empty());
}

TEST_F(SpeechTest, VoiceChooserStartsBeforeTheFirstVoiceAndStopsAtTheLast) {
    TTSSetup(3, false);
    int32_t voice = 2;
    Keys({{13, 0}});
    AdjustVoice(voice);
    // Enter before any step gives -1, whatever the variable held.
    EXPECT_EQ(voice, -1);

    hp->speech.spoken.clear();
    // Down is ignored before the first voice; three voices: up, up, up, up, then down.
    Keys({{37, 0}, {39, 0}, {75, 0}, {40, 0}, {76, 0}, {38, 0}, {27, 0}});
    AdjustVoice(voice);
    // Right arrow, K, down arrow and L lead to voices 0, 1, 2 and 2 again, then the up arrow steps
    // back to 1. The press past the last voice is not announced, hence four lines. Esc keeps the
    // choice as Enter does.
    EXPECT_EQ(voice, 1);
    EXPECT_EQ(hp->speech.voice, 1);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"Use the arrows  to select voice. Press Enter when done.",
                                        "Here is the current voice", "Here is the current voice",
                                        "Here is the current voice", "Here is the current voice"}));

    hp->speech.voices.clear();
    Keys({{39, 0}});
    AdjustVoice(voice);
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text, "No MS SAPI Voices were found.");
    EXPECT_EQ(hp->window.boxes[0].title, "Error! ");
}

// The adjusters start from the synthesizer's own value, not from the variable passed in: rate
// comes in as 0 and leaves as 21.
TEST_F(SpeechTest, RateAndVolumeAdjustersKeepTheirBounds) {
    TTSSetup(3, false);
    hp->speech.rate = 19;
    int32_t rate = 0;
    Keys({{38, 0}, {73, 0}, {39, 0}, {13, 0}});
    AdjustRate(rate);
    EXPECT_EQ(rate, 21);
    EXPECT_EQ(hp->speech.rate, 21);
    hp->speech.rate = -9;
    Keys({{37, 0}, {74, 0}, {75, 0}, {65, 0}, {13, 0}});
    AdjustRate(rate);
    EXPECT_EQ(rate, -10);
    EXPECT_EQ(AdjustRate2(-3), -10);
    // From -10 a step of 40 would reach 30, which is held at 21.
    EXPECT_EQ(AdjustRate2(40), 21);

    hp->speech.spoken.clear();
    hp->speech.volume = 95;
    int32_t volume = 0;
    // The first press takes 95 to 100. The next key changes nothing and is not announced, so each
    // run speaks its prompt and one volume line.
    Keys({{38, 0}, {74, 0}, {13, 0}});
    AdjustVolume(volume);
    EXPECT_EQ(volume, 100);
    hp->speech.volume = 5;
    Keys({{40, 0}, {37, 0}, {27, 0}});
    AdjustVolume(volume);
    EXPECT_EQ(volume, 0);
    EXPECT_EQ(hp->speech.volume, 0);
    EXPECT_EQ(
        Texts(),
        (std::vector<std::string>{
            "Use the arrows to adjust volume. Press Enter when done.", "Here is the new volume.",
            "Use the arrows to adjust volume. Press Enter when done.", "Here is the new volume."}));
}

// A letter comes back as a capital without shift and small with it. For 188 and 49 shift picks the
// other sign on the key. Shift 2, key 112 and key 0 give no text.
TEST_F(SpeechTest, SayCharacterNamesKeys) {
    struct Case {
        int code, shift;
        const char* spoken;
    } cases[] = {{188, 0, "comma"},  {188, 1, "less"}, {65, 0, "A"},     {65, 1, "a"},
                 {49, 1, "exclaim"}, {49, 0, "1"},     {32, 0, "space"}, {191, 0, "/"},
                 {222, 1, "quote"},  {65, 2, ""},      {112, 0, ""},     {0, 0, ""}};
    for (auto c : cases) EXPECT_EQ(SayCharacter(c.code, c.shift), c.spoken) << c.code;
}

TEST_F(SpeechTest, EditBoxSpeaksEachKeyAndBuildsTheText) {
    TTSSetup(3, false);
    Keys({{72, 1}, {73, 0}, {49, 1}, {112, 0}, {8, 0}, {190, 0}, {13, 0}});
    EXPECT_EQ(EditBox("Enter a code"), "hI.");
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"Enter a code", "h", "I", "exclaim", "exclaim", "period"}));
    EXPECT_EQ(hp->speech.synthStops, 7);  // every key first silences the channel

    Keys({{72, 0}, {27, 0}});
    // Esc throws away the letter already typed.
    EXPECT_EQ(EditBox("Again"), "");
}

TEST_F(SpeechTest, SpellingSpeaksCharactersApartAndRestoresTheLastText) {
    TTSSetup(3, false);
    speak("Ab,\x01", false);
    hp->speech.spoken.clear();
    double start = hp->clock.now;
    // Characters follow each other at 0.4 s, and the control character is passed over in silence.
    // SpellWord below is much quicker, with three letters in about 0.02 s.
    SpellLastThingSpoken();
    ASSERT_EQ(Texts(), (std::vector<std::string>{"A", "b", "comma"}));
    EXPECT_NEAR(hp->speech.spoken[1].time - hp->speech.spoken[0].time, 0.4, 0.01);
    EXPECT_NEAR(hp->clock.now - start, 1.2, 0.02);
    EXPECT_EQ(Audio.LastThingSpoken, "Ab,\x01");

    hp->speech.spoken.clear();
    start = hp->clock.now;
    SpellWord("xyz");
    EXPECT_EQ(Texts(), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_NEAR(hp->clock.now - start, 0.02, 0.006);

    // A key ends the spelling.
    hp->speech.spoken.clear();
    // The press comes before all 100 letters are through, and the saved text must survive this
    // early end too.
    hp->window.PressAt(hp->clock.now + 0.5, 65);
    SpellWord(std::string(100, 'a'));
    EXPECT_LT(hp->speech.spoken.size(), 60u);
    EXPECT_EQ(Audio.LastThingSpoken, "Ab,\x01");

    RepeatLastThingSpoken();
    EXPECT_EQ(hp->speech.spoken.back().text, "Ab,\x01");
}

}  // namespace
}  // namespace vorrik
