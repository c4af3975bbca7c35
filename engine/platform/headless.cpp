#include "engine/platform/headless.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace vorrik::platform {

double HeadlessClock::TimeOfDay() {
    return std::fmod(startTimeOfDay + now, 86400.0);
}

void HeadlessClock::Sleep(double seconds) {
    if (seconds > 0) now += seconds;
}

// ---------------------------------------------------------------- window
bool HeadlessWindow::Open(const std::string& t) {
    open = true;
    title = t;
    return true;
}

std::vector<InputEvent> HeadlessWindow::PumpEvents() {
    ++pumps;
    clock_.now += 0.001;
    std::vector<InputEvent> due;
    // Stable order: events scheduled for the same time keep their order.
    std::stable_sort(scheduled.begin(), scheduled.end(),
                     [](const Scheduled& a, const Scheduled& b) { return a.time < b.time; });
    auto it = scheduled.begin();
    while (it != scheduled.end() && it->time <= clock_.now + 1e-9) due.push_back((it++)->event);
    scheduled.erase(scheduled.begin(), it);
    return due;
}

void HeadlessWindow::KeyDownAt(double time, int code, int shift) {
    InputEvent e;
    e.type = EventType::KeyDown;
    e.keyCode = code;
    e.shift = shift;
    At(time, e);
}

void HeadlessWindow::KeyUpAt(double time, int code, int shift) {
    InputEvent e;
    e.type = EventType::KeyUp;
    e.keyCode = code;
    e.shift = shift;
    At(time, e);
}

void HeadlessWindow::PressAt(double time, int code, int shift) {
    KeyDownAt(time, code, shift);
    KeyUpAt(time + 0.001, code, shift);
}

int HeadlessWindow::MessageBox(const std::string& text, int style, const std::string& t) {
    RecordedBox box{text, t, style, MessageBoxButtons(style), 0};
    Say(t + ". " + text);
    Say(ButtonName(box.buttons[DefaultButtonIndex(style)]));
    if (!boxAnswers.empty()) {
        box.answer = boxAnswers.front();
        boxAnswers.pop_front();
    } else {
        box.answer = box.buttons.front();
    }
    boxes.push_back(box);
    return box.answer;
}

bool HeadlessWindow::InputBox(const std::string& prompt, const std::string& t,
                              const std::string& defaultText, std::string& answer) {
    RecordedInputBox rec{prompt, t, defaultText, true, ""};
    Say(t + ". " + prompt);
    if (!inputAnswers.empty()) {
        auto a = inputAnswers.front();
        inputAnswers.pop_front();
        if (a) {
            rec.cancelled = false;
            rec.answer = *a;
        }
    }
    inputBoxes.push_back(rec);
    answer = rec.answer;
    return !rec.cancelled;
}

void HeadlessWindow::ExitProgram(int code) {
    exitCode = code;
    if (interceptExit) throw ProgramExit{code};
    std::exit(code);
}

// ---------------------------------------------------------------- sound
SoundCall HeadlessSound::Record(const std::string& op, int voice) {
    SoundCall c;
    c.op = op;
    c.voice = voice;
    if (auto* v = Find(voice)) {
        c.name = v->name;
        c.volume = v->volume;
        c.pan = v->pan;
        c.frequency = v->frequency;
        c.position = v->position;
        c.looping = v->looping;
    }
    calls.push_back(c);
    return c;
}

const HeadlessSound::Voice* HeadlessSound::Find(int voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}

std::vector<SoundCall> HeadlessSound::CallsOf(const std::string& op) const {
    std::vector<SoundCall> out;
    for (const auto& c : calls)
        if (c.op == op) out.push_back(c);
    return out;
}

bool HeadlessSound::Open(bool useHrtf) {
    hrtf = useHrtf;
    open = !failOpen;
    calls.push_back({open ? "open" : "open-failed"});
    return open;
}

void HeadlessSound::Close() {
    open = false;
    voices.clear();
    calls.push_back({"close"});
}

int HeadlessSound::CreateVoice(const std::string& name, const PcmSound& pcm, bool positional) {
    if (!open || pcm.sampleRate <= 0 || pcm.channels <= 0) return 0;
    Voice v;
    v.name = name;
    v.positional = positional;
    v.sampleRate = pcm.sampleRate;
    v.frequency = pcm.sampleRate;
    v.seconds = static_cast<double>(pcm.samples.size()) / pcm.channels / pcm.sampleRate;
    int id = next_++;
    voices[id] = v;
    Record("create", id);
    return id;
}

int HeadlessSound::DuplicateVoice(int voice) {
    auto* v = Find(voice);
    if (!v) return 0;
    Voice copy = *v;
    copy.playing = false;
    int id = next_++;
    voices[id] = copy;
    Record("duplicate", id);
    return id;
}

void HeadlessSound::ReleaseVoice(int voice) {
    Record("release", voice);
    voices.erase(voice);
}

void HeadlessSound::Play(int voice, bool looping) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    it->second.playing = true;
    it->second.looping = looping;
    it->second.startedAt = clock_.now;
    Record("play", voice);
}

void HeadlessSound::Stop(int voice) {
    auto it = voices.find(voice);
    if (it != voices.end()) it->second.playing = false;
    Record("stop", voice);
}

bool HeadlessSound::IsPlaying(int voice) {
    auto it = voices.find(voice);
    if (it == voices.end() || !it->second.playing) return false;
    Voice& v = it->second;
    if (v.looping) return true;
    double rate = v.frequency > 0 && v.sampleRate > 0 ? double(v.frequency) / v.sampleRate : 1.0;
    if (clock_.now - v.startedAt >= v.seconds / rate) v.playing = false;
    return v.playing;
}

void HeadlessSound::SetVolume(int voice, int volume) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.volume = volume;
    Record("volume", voice);
}

void HeadlessSound::SetPan(int voice, int pan) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.pan = pan;
    Record("pan", voice);
}

void HeadlessSound::SetFrequency(int voice, int hertz) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.frequency = hertz;
    Record("frequency", voice);
}

void HeadlessSound::SetPlayPosition(int voice, int byteOffset) {
    Record("seek", voice);
}

void HeadlessSound::SetPosition(int voice, Vec3 p) {
    if (auto it = voices.find(voice); it != voices.end()) it->second.position = p;
    Record("position", voice);
}

void HeadlessSound::SetListener(Vec3 position, Vec3 front, Vec3 top) {
    listenerPosition = position;
    listenerFront = front;
    listenerTop = top;
    SoundCall c;
    c.op = "listener";
    c.position = position;
    calls.push_back(c);
}

// ---------------------------------------------------------------- speech
bool HeadlessSpeech::ScreenReaderSay(const std::string& utf8, bool interrupt) {
    if (!screenReaderAvailable) return false;
    spoken.push_back(utf8);
    screenReaderTexts.push_back(utf8);
    return true;
}

bool HeadlessSpeech::SynthSpeak(const std::string& utf8) {
    spoken.push_back(utf8);
    synthTexts.push_back(utf8);
    return true;
}

// ---------------------------------------------------------------- input
std::string HeadlessInput::JoystickName(int index) {
    return index >= 0 && index < JoystickCount() ? joysticks[index] : std::string();
}

bool HeadlessInput::OpenJoystick(int index) {
    if (index < 0 || index >= JoystickCount()) return false;
    opened = index;
    return true;
}

bool HeadlessInput::PollJoystick(JoystickState& s) {
    if (opened < 0) return false;
    s = state;
    return true;
}

// ---------------------------------------------------------------- install
HeadlessPlatform& UseHeadless() {
    static std::unique_ptr<HeadlessPlatform> current;
    current = std::make_unique<HeadlessPlatform>();
    Install({&current->clock, &current->window, &current->sound, &current->speech, &current->input,
             &current->programs});
    return *current;
}

}  // namespace vorrik::platform
