#pragma once
#include <memory>

#include "engine/platform/speech_output.h"
#include "engine/platform/speechd_client.h"

namespace vorrik::platform {

// speech-dispatcher for the screen reader and espeak-ng for the synthesizer, whose
// speech plays on the platform's sound device (Plat().sound).
std::unique_ptr<SpeechOutput> MakeSpeechOutput(const SpeechDispatcherClient::Options& reader);

// espeak-ng's words per minute for a rate in the engine's steps, where each step of ten
// triples or thirds the speed, within the range espeak-ng speaks clearly.
int SynthWordsPerMinute(int rate);

// The speech output of a real run: the reader's server as the player set it up.
SpeechOutput* MakeRealSpeechOutput();

}  // namespace vorrik::platform
