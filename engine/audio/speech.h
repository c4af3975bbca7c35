#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

namespace platform {
class Window;
}

// The speech window: two speech channels, primary (the engine's own texts) and secondary
// (texts of level scripts), each off (mode 0), served by the screen reader (1), or by the
// synthesizer (3); modes 2 and 4 set up the screen reader but speak nothing. Both
// channels share one screen-reader connection and one synthesizer.

// Sets up one channel in the mode given. A screen reader or synthesizer that cannot be
// started is reported in a box, and the primary channel falls back: to the synthesizer,
// or from the synthesizer to off.
void TTSSetup(int32_t mode, bool secondary);

// Speaks a text (Windows-1252) without waiting for it; a text of blanks is not spoken.
// In modes 1 to 4 the text becomes the last thing spoken. A screen reader or synthesizer
// that fails the request raises EngineError kErrAutomation. The option is not read.
void speak(const std::string& text, bool secondary = false);
void speak(const std::string& text, int option, bool secondary);
// Silences one channel; a failing request raises EngineError kErrAutomation.
void StopSpeech(bool secondary = false);

// What a screen reader would have read from the windows (the help window's rows and
// blocks, the boxes' texts and buttons, list rows, typed characters), the items of menus
// given as texts, and the level builder's texts, which a game has no recordings of.
// Nothing reads the engine's windows on Linux, so the engine says them itself, whatever
// the speech modes: the way the primary channel speaks in modes 1 and 3; otherwise
// through the screen reader when one answers, else through the synthesizer. Queued
// behind what is being said; `interrupt` silences that first, as a screen reader does
// when the focus moves. Never fails; the text becomes the last thing spoken.
void SpeakWindowText(const std::string& text, bool interrupt = false);
// Silences what the texts above are still saying, as a screen reader does when the focus
// moves on; never fails.
void StopWindowSpeech();
// Something changed while a box is open (the focused button, a character typed or erased,
// the answer asked for again): said at once, cutting off what is being said. A text of
// one character is said by its name ("comma"), an empty answer as "blank".
void SpeakWindowChange(const std::string& text);
// Makes the window's boxes speak as they open and as they change.
void AttachWindowSpeech(platform::Window& window);

// Starts the synthesizer's finished speech; the sound queue's pump calls it on every
// pass of the loop and of the waits.
void PumpSpeech();

// Applies stored synthesizer settings to voice slot 1 (a negative slot counts as 1; the
// others are never made), stopping silently at the first step that fails.
void SetSapiValues(int32_t voiceIndex, int32_t rate, int32_t volume, int32_t priority,
                   int32_t slot);

void RepeatLastThingSpoken();
// Silence the primary channel, ignoring failures; the slot is not read.
void StopSpeaking(int32_t slot);
void StopSpeakingAll();

}  // namespace vorrik
