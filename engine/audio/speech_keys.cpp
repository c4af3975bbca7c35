// The speech window's own keys: the key table that names characters, the spoken text
// entry, spelling, and the adjusters of the synthesizer's voice, rate and volume.
#include "engine/audio/speech_keys.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "engine/audio/audio_state.h"
#include "engine/audio/speech.h"
#include "engine/platform/platform.h"
#include "engine/platform/speech_output.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"

namespace vorrik {
namespace {

constexpr int kShiftCode = 1000;  // added to a key's code for the character it gives with Shift
constexpr int kEnter = 13, kEscape = 27, kBackspace = 8;

struct KeyRow {
    int code = 0;
    std::string character, name;
};

// 96 rows: each letter twice (its code gives the capital, its code plus 1000 the small
// letter), the digits, then the punctuation of a United States keyboard; row 81 is empty.
const std::vector<KeyRow>& KeyTable() {
    static const std::vector<KeyRow> table = [] {
        std::vector<KeyRow> t;
        for (char c = 'A'; c <= 'Z'; ++c) {
            t.push_back({c, std::string(1, c), ""});
            t.push_back({kShiftCode + c, std::string(1, static_cast<char>(c - 'A' + 'a')), ""});
        }
        for (char c = '0'; c <= '9'; ++c) t.push_back({c, std::string(1, c), ""});
        const KeyRow punctuation[] = {
            {188, ",", "comma"},
            {190, ".", "period"},
            {191, "/", ""},
            {1188, "<", "less"},
            {1190, ">", "greater"},
            {1191, "?", "question"},
            {1049, "!", "exclaim"},
            {1050, "@", ""},
            {1051, "#", ""},
            {1052, "$", ""},
            {1053, "%", ""},
            {1054, "^", ""},
            {1055, "&", ""},
            {1056, "*", ""},
            {1057, "(", "left parren"},
            {1048, ")", "right parren"},
            {1189, "_", ""},
            {1187, "+", ""},
            {0, "", ""},  // row 81
            {192, "`", ""},
            {1192, "~", ""},
            {189, "-", "dash"},
            {187, "=", ""},
            {186, ";", "semi colan"},
            {222, "'", "apostrophe"},
            {1186, ":", "colan"},
            {1222, "\"", "quote"},
            {219, "[", "left bracket"},
            {221, "]", "right bracket"},
            {1219, "{", "left brace"},
            {1221, "}", "right brace"},
            {32, " ", "space"},
            {220, "\\", "back slash"},
            {1220, "|", "vertical bar"},
        };
        t.insert(t.end(), std::begin(punctuation), std::end(punctuation));
        return t;
    }();
    return table;
}

const std::string& Spoken(const KeyRow& row) {
    return row.name.empty() ? row.character : row.name;
}

const KeyRow* RowOfKey(int32_t keyCode, int32_t shift) {
    if (shift != 0 && shift != 1) return nullptr;
    int32_t code = shift == 1 ? keyCode + kShiftCode : keyCode;
    for (const KeyRow& row : KeyTable())
        if (row.code == code) return &row;
    return nullptr;
}

const KeyRow* RowOfCharacter(char c) {
    for (const KeyRow& row : KeyTable())
        if (row.character.size() == 1 && row.character[0] == c) return &row;
    return nullptr;
}

// One pass of window events while the speech window has the focus: keys go to the
// speech window rather than to the game's key handler.
void PumpSpeechWindowEvents() {
    for (const auto& e : platform::Plat().window->PumpEvents()) {
        if (e.type == platform::EventType::KeyDown) {
            Audio.SpeechLastKey = e.keyCode;
            Audio.SpeechLastShift = e.shift;
        } else if (e.type == platform::EventType::Quit) {
            Up.MainWindowClosed(e.fromOutside);
        }
    }
    PumpSpeech();
}

int32_t WaitForSpeechWindowKey() {
    Audio.SpeechLastKey = 0;
    // The speech window's keys come through its own pass of events; music and streamed
    // ambience play on meanwhile.
    while (Audio.SpeechLastKey == 0) WaitPass(kIdlePass, PumpSpeechWindowEvents);
    return Audio.SpeechLastKey;
}

bool OneOf(int32_t key, std::initializer_list<int32_t> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool OnSynth() {
    return Audio.TTSPrimaryMode == 3 && platform::Plat().speech;
}

// The text is a copy: speaking each character changes the last thing spoken.
void Spell(std::string text, double pause, bool pauseAfterLast) {
    std::string saved = Audio.LastThingSpoken;
    Audio.SpeechLastKey = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const KeyRow* row = RowOfCharacter(text[i]);
        if (!row) continue;
        StopSpeech(false);
        speak(Spoken(*row), false);
        if (pauseAfterLast || i + 1 < text.size()) WaitSeconds(pause, false);
        PumpSpeechWindowEvents();
        if (Audio.SpeechLastKey != 0) break;
    }
    Audio.LastThingSpoken = saved;
}

// The loop of the rate and volume adjusters: a key of either list steps the value down
// (while above low) or up (while below high) and hands it to `changed`; Enter or Escape
// ends with the value in force.
template <class Changed>
int32_t StepAdjuster(const char* prompt, int32_t value, std::initializer_list<int32_t> down,
                     std::initializer_list<int32_t> up, int32_t low, int32_t high, int32_t step,
                     Changed changed) {
    speak(prompt, false);
    for (;;) {
        int32_t key = WaitForSpeechWindowKey();
        if (key == kEnter || key == kEscape) return value;
        if (OneOf(key, down) && value > low) {
            value -= step;
        } else if (OneOf(key, up) && value < high) {
            value += step;
        } else {
            continue;
        }
        changed(value);
    }
}

}  // namespace

std::string SayCharacter(int32_t keyCode, int32_t shift) {
    const KeyRow* row = RowOfKey(keyCode, shift);
    return row ? Spoken(*row) : std::string();
}

std::string SpokenCharacter(char c) {
    const KeyRow* row = RowOfCharacter(c);
    return row ? Spoken(*row) : std::string(1, c);
}

std::string EditBox(const std::string& prompt) {
    speak(prompt, false);
    std::string text;
    for (;;) {
        int32_t key = WaitForSpeechWindowKey();
        StopSpeech(false);
        if (key == kEnter) return text;
        if (key == kEscape) return {};
        if (key == kBackspace) {
            if (!text.empty()) {
                speak(SpokenCharacter(text.back()), false);
                text.pop_back();
            }
        } else if (key >= 19) {
            if (const KeyRow* row = RowOfKey(key, Audio.SpeechLastShift)) {
                speak(Spoken(*row), false);
                text += row->character;
            }
        }
    }
}

void SpellLastThingSpoken() {
    Spell(Audio.LastThingSpoken, 0.4, true);
}

void SpellWord(const std::string& word) {
    Spell(word, 0.01, false);
}

void AdjustVoice(int32_t& voiceIndex) {
    if (!OnSynth()) return;
    platform::SpeechOutput& s = *platform::Plat().speech;
    speak("Use the arrows  to select voice. Press Enter when done.", false);
    int32_t index = -1, upper = 32767;
    for (;;) {
        int32_t key = WaitForSpeechWindowKey();
        StopSpeech(false);
        if (key == kEnter || key == kEscape) break;
        if (OneOf(key, {37, 38, 73, 74})) {
            if (index < 1) continue;
            --index;
        } else if (OneOf(key, {39, 40, 75, 76})) {
            if (index >= upper) continue;
            ++index;
        } else {
            continue;
        }
        StopSpeech(false);
        if (s.SynthSelectVoice(index)) {
            speak("Here is the current voice", false);
        } else if (index == 0) {
            AskMsgBox("No MS SAPI Voices were found.", platform::kMbCritical, "Error! ");
            break;
        } else {
            // Past the end of the list: the last voice stays, and is the new bound.
            upper = index - 1;
            index = upper;
        }
    }
    voiceIndex = index;
}

void AdjustRate(int32_t& rate) {
    if (!OnSynth()) return;
    platform::SpeechOutput& s = *platform::Plat().speech;
    rate = StepAdjuster("Use the arrows to adjust rate. Press Enter when done.", s.SynthRate(),
                        {37, 40, 74, 75}, {38, 39, 73, 76}, -10, 21, 1, [&](int32_t value) {
                            s.SetSynthRate(value);
                            StopSpeech(false);
                            speak("Here is the new rate.", false);
                        });
}

void AdjustVolume(int32_t& volume) {
    if (!OnSynth()) return;
    platform::SpeechOutput& s = *platform::Plat().speech;
    volume =
        StepAdjuster("Use the arrows to adjust volume. Press Enter when done.", s.SynthVolume(),
                     {37, 40, 75}, {38, 39, 73, 74}, 0, 100, 5, [&](int32_t value) {
                         // A voice whose volume was off the steps can step past a bound.
                         if (value < 0 || value > 100) return;
                         s.SetSynthVolume(value);
                         StopSpeech(false);
                         speak("Here is the new volume.", false);
                     });
}

int32_t AdjustRate2(int32_t step) {
    if (!OnSynth()) return 0;
    platform::SpeechOutput& s = *platform::Plat().speech;
    int32_t value = std::clamp(s.SynthRate() + step, -10, 21);
    s.SetSynthRate(value);
    return value;
}

}  // namespace vorrik
