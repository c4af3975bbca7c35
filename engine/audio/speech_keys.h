#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// The speech window's keys: adjusters, text entry and spelling, all spoken.

// Spoken adjusters of the synthesizer, which take their keys as the speech window does
// (Enter or Escape ends them). Only while the primary channel is on the synthesizer;
// otherwise they return at once and leave the value as it is.
void AdjustVoice(int32_t& voiceIndex);
void AdjustRate(int32_t& rate);
void AdjustVolume(int32_t& volume);
// Changes the synthesizer's rate by a step and returns it (0 off the synthesizer).
int32_t AdjustRate2(int32_t step);
// Spoken text entry: Enter gives the text typed, Escape the empty text.
std::string EditBox(const std::string& prompt);
// Spells the last thing spoken, a character at a time; a key ends it.
void SpellLastThingSpoken();
void SpellWord(const std::string& word);
// The spoken name of a key (shift 1: with Shift), or its character; "" for none.
std::string SayCharacter(int32_t keyCode, int32_t shift);
// The spoken name of a character ("comma", "space"), or the character itself.
std::string SpokenCharacter(char c);

}  // namespace vorrik
