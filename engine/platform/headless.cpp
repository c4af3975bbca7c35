/*
 * Stands in for the window, sound and speech devices with in-memory models that share one
 * simulated clock. Sleeping, pumping events and waiting for input move that clock, and playback
 * and speech work out their progress from it, so no real time has to pass. Input events and dialog
 * answers come from scripted queues, while sounds, texts, boxes and list drawings are recorded for
 * later inspection. UseHeadless builds a fresh set and installs it as the current platform.
 */
#include "engine/platform/headless.h"

#include "engine/platform/program_output.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace vorrik::platform {

double HeadlessClock::TimeOfDay() {
    // Wraps at midnight: a start of 86390 with 20 seconds gone gives 10.
    return std::fmod(startTimeOfDay + now, 86400.0);
}

void HeadlessClock::Sleep(double seconds) {
    if (seconds > 0) now += seconds;
}

// ---------------------------------------------------------------- window
bool HeadlessWindow::Open(const std::string& t) {
    if (failOpen) return false;
    open = true;
    title = t;
    return true;
}

std::vector<InputEvent> HeadlessWindow::PumpEvents() {
    ++pumps;
    // Each pump costs a millisecond, so a loop that does nothing but pump still reaches the events
    // scheduled ahead.
    clock_.now += 0.001;
    std::vector<InputEvent> due;
    // Stable order: events scheduled for the same time keep their order.
    std::stable_sort(scheduled.begin(), scheduled.end(),
                     [](const Scheduled& a, const Scheduled& b) { return a.time < b.time; });
    // The sort puts the due events at the front, so they can be taken and erased as one run. The
    // small tolerance admits an event whose time differs from the clock only by floating-point
    // rounding.
    auto it = scheduled.begin();
    while (it != scheduled.end() && it->time <= clock_.now + 1e-9) due.push_back((it++)->event);
    scheduled.erase(scheduled.begin(), it);
    // An outside quit goes after the scheduled events that are due, so a caller working in order
    // handles those first.
    if (QuitUnreported()) {
        reportedQuits_ = outsideQuits();
        InputEvent quit;
        quit.type = EventType::Quit;
        quit.fromOutside = true;
        due.push_back(quit);
    }
    return due;
}

// Jumps the clock to the earliest scheduled event or to the end of the wait, whichever comes
// first. At time 5 with a wait of 2, an event at 6 stops the clock at 6 and gives true; one at 9
// leaves it at 7 and gives false. The event stays queued for PumpEvents.
bool HeadlessWindow::WaitForInput(double seconds) {
    ++waits;
    if (QuitUnreported()) return true;
    double until = clock_.now + std::max(0.0, seconds);
    // An event already overdue counts as due now, so the clock never runs backwards.
    for (const Scheduled& s : scheduled) until = std::min(until, std::max(clock_.now, s.time));
    clock_.now = until;
    for (const Scheduled& s : scheduled)
        if (s.time <= clock_.now + 1e-9) return true;
    return false;
}

// Only looks: the quit stays queued and the clock does not move.
bool HeadlessWindow::QuitWaiting() {
    if (QuitUnreported()) return true;
    for (const Scheduled& s : scheduled)
        if (s.event.type == EventType::Quit && s.time <= clock_.now + 1e-9) return true;
    return false;
}

namespace {
InputEvent KeyEvent(EventType type, int code, int shift) {
    InputEvent e;
    e.type = type;
    e.keyCode = code;
    e.shift = shift;
    return e;
}
}  // namespace

void HeadlessWindow::KeyDownAt(double time, int code, int shift) {
    At(time, KeyEvent(EventType::KeyDown, code, shift));
}

void HeadlessWindow::KeyUpAt(double time, int code, int shift) {
    At(time, KeyEvent(EventType::KeyUp, code, shift));
}

void HeadlessWindow::PressAt(double time, int code, int shift) {
    KeyDownAt(time, code, shift);
    // The release follows by the same millisecond that one pump adds, so steady pumping from the
    // press time delivers the two in separate pumps.
    KeyUpAt(time + 0.001, code, shift);
}

int HeadlessWindow::MessageBox(const std::string& text, int style, const std::string& t) {
    RecordedBox box{text, t, style, MessageBoxButtons(style), 0, IsShown()};
    SayBox(t, text);
    Say(ButtonName(box.buttons[DefaultButtonIndex(style)]));
    // A scripted answer wins even when a quit has come from outside; with neither, the first
    // button is taken, whichever one the style makes the default.
    if (!boxAnswers.empty()) {
        box.answer = boxAnswers.front();
        boxAnswers.pop_front();
    } else if (outsideQuits && outsideQuits() != 0) {
        // Ended from outside: answered as closing the box.
        box.answer = OutsideCloseAnswer(box.buttons);
    } else {
        box.answer = box.buttons.front();
    }
    boxes.push_back(box);
    return box.answer;
}

void HeadlessWindow::ShowList(const std::vector<std::string>& rows, int selected) {
    listShown = true;
    list = {rows, selected};
    // Every drawing is kept here, and HideList clears only the current list, so earlier drawings
    // can still be examined.
    listDrawings.push_back(list);
}

void HeadlessWindow::HideList() {
    listShown = false;
    list = {};
}

bool HeadlessWindow::CenterPointer() {
    ++pointerCentres;
    InputEvent e;
    e.type = EventType::MouseMove;
    e.x = width / 2;
    e.y = height / 2;
    // Queued for the current time, so the next pump reports the move to the centre as an ordinary
    // mouse event.
    At(clock_.now, e);
    return true;
}

bool HeadlessWindow::InputBox(const std::string& prompt, const std::string& t,
                              const std::string& defaultText, std::string& answer) {
    // Starts out cancelled: an empty answer queue and a queued entry without a value both count as
    // cancelling, with an empty answer.
    RecordedInputBox rec{prompt, t, defaultText, true, ""};
    SayBox(t, prompt);
    if (!defaultText.empty()) Say(defaultText);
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

bool HeadlessPrograms::Ask(const std::vector<std::string>& argv, double timeoutSeconds,
                           std::string& firstLine, const std::function<void()>& whileWaiting) {
    // The request is recorded even when canStart is false and nothing is run.
    asked.push_back(argv);
    firstLine.clear();
    return canStart && RunProgramForFirstLine(argv, timeoutSeconds, firstLine, whileWaiting);
}

void HeadlessWindow::ExitProgram(int code) {
    exitCode = code;
    // Throwing lets the caller regain control after an exit request; otherwise the whole process
    // ends here.
    if (interceptExit) throw ProgramExit{code};
    std::exit(code);
}

// ---------------------------------------------------------------- sound
SoundCall HeadlessSound::Record(const std::string& op, int voice) {
    SoundCall c;
    c.op = op;
    c.voice = voice;
    c.time = clock_.now;
    // Takes a snapshot of the voice as it stands, so setters record after their change. An unknown
    // voice is still recorded, with the remaining fields at their defaults.
    if (auto* v = Find(voice)) {
        c.name = v->name;
        c.volume = v->volume;
        c.pan = v->pan;
        c.frequency = v->frequency;
        c.position = v->position;
        c.looping = v->looping;
        c.minDistance = v->minDistance;
    }
    calls.push_back(c);
    return c;
}

const HeadlessSound::Voice* HeadlessSound::Find(int voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}

HeadlessSound::Voice* HeadlessSound::Get(int voice) {
    auto it = voices.find(voice);
    return it == voices.end() ? nullptr : &it->second;
}

std::vector<SoundCall> HeadlessSound::CallsOf(const std::string& op) const {
    std::vector<SoundCall> out;
    for (const auto& c : calls)
        if (c.op == op) out.push_back(c);
    return out;
}

double HeadlessSound::Rate(const Voice& v) const {
    // Sound seconds per clock second: a 22050 Hz sound set to 44100 runs at 2.0. Without a usable
    // frequency or sample rate it is 1.0.
    return v.frequency > 0 && v.sampleRate > 0 ? double(v.frequency) / v.sampleRate : 1.0;
}

// Brings a playing voice up to the present. The whole time since startedAt is counted at the
// current rate, so this has to run before the frequency, the offset, the looping flag or the queue
// changes.
void HeadlessSound::Advance(Voice& v) {
    if (!v.playing) return;
    double pos = v.offset + (clock_.now - v.startedAt) * Rate(v);
    v.startedAt = clock_.now;
    if (v.stream) {
        // Finished chunks are used up in order: with two one-second chunks and a position of 1.5,
        // the first moves to the processed count and the second is left at 0.5.
        while (!v.chunks.empty() && pos >= v.chunks.front() - 1e-12) {
            pos -= v.chunks.front();
            v.chunks.pop_front();
            ++v.processed;
        }
        v.offset = v.chunks.empty() ? 0 : pos;
        // A stream that runs dry stops, and queuing more does not restart it; Play has to be
        // called again.
        if (v.chunks.empty()) v.playing = false;
    } else if (v.looping) {
        // A two-second loop at position 5 is 1 second into its third round.
        v.offset = v.seconds > 0 ? std::fmod(pos, v.seconds) : 0;
    } else if (pos >= v.seconds - 1e-12) {
        v.playing = false;
        v.offset = 0;
    } else {
        v.offset = pos;
    }
}

bool HeadlessSound::Open(bool useHrtf) {
    hrtf = useHrtf;
    open = !failOpen;
    calls.push_back({open ? "open" : "open-failed"});
    return open;
}

void HeadlessSound::Close() {
    open = false;
    // The voices go but next_ is not reset, so a number kept from before the close does not come
    // to mean a new voice.
    voices.clear();
    calls.push_back({"close"});
}

bool HeadlessSound::SetHrtf(bool on) {
    if (!open) return false;
    hrtf = on;
    SoundCall c;
    c.op = on ? "hrtf-on" : "hrtf-off";
    calls.push_back(c);
    return true;
}

int HeadlessSound::CreateVoice(const std::string& name, const PcmSound& pcm, bool positional) {
    if (!open || pcm.sampleRate <= 0 || pcm.channels <= 0 || pcm.samples.empty()) return 0;
    // A positional voice must be mono; 0 is the answer for every refusal here.
    if (positional && pcm.channels != 1) return 0;
    Voice v;
    v.name = name;
    v.positional = positional;
    v.sampleRate = pcm.sampleRate;
    v.channels = pcm.channels;
    v.blockAlign = pcm.BlockAlign();
    v.frequency = pcm.sampleRate;
    v.seconds = static_cast<double>(pcm.Frames()) / pcm.sampleRate;
    int id = next_++;
    voices[id] = v;
    Record("create", id);
    return id;
}

int HeadlessSound::DuplicateVoice(int voice) {
    auto* v = Find(voice);
    if (!v || v->stream) return 0;
    // The copy keeps settings such as volume, pan and frequency, but starts stopped, at the
    // beginning, and without a deferred position for Commit to apply.
    Voice copy = *v;
    copy.playing = false;
    copy.looping = false;
    copy.offset = 0;
    copy.hasPending = false;
    int id = next_++;
    voices[id] = copy;
    Record("duplicate", id);
    return id;
}

void HeadlessSound::ReleaseVoice(int voice) {
    // Recorded before the erase, while the name and settings can still be looked up.
    Record("release", voice);
    voices.erase(voice);
}

void HeadlessSound::Play(int voice, bool looping) {
    Voice* v = Get(voice);
    if (!v) return;
    // A sound that has run out by now is marked stopped here and so starts again from the
    // beginning. One still playing carries on where it is, and only its looping flag changes.
    Advance(*v);
    if (!v->playing) {
        if (v->stream && v->chunks.empty()) return;
        v->playing = true;
        v->startedAt = clock_.now;
    }
    v->looping = looping && !v->stream;
    Record("play", voice);
}

void HeadlessSound::Stop(int voice) {
    if (Voice* v = Get(voice)) {
        // The offset reached is kept, so a later Play resumes from there.
        Advance(*v);
        v->playing = false;
    }
    Record("stop", voice);
}

bool HeadlessSound::IsPlaying(int voice) {
    Voice* v = Get(voice);
    if (!v) return false;
    Advance(*v);
    return v->playing;
}

void HeadlessSound::SetVolume(int voice, int volume) {
    if (Voice* v = Get(voice)) v->volume = volume;
    Record("volume", voice);
}

void HeadlessSound::SetPan(int voice, int pan) {
    Voice* v = Get(voice);
    // A positional voice ignores the pan, though the call is recorded all the same.
    if (v && !v->positional) v->pan = std::clamp(pan, -10000, 10000);
    Record("pan", voice);
}

void HeadlessSound::SetFrequency(int voice, int hertz) {
    if (Voice* v = Get(voice)) {
        // The time already played is settled at the old rate; otherwise the new frequency would
        // apply to it as well.
        Advance(*v);
        v->frequency = DeviceFrequency(hertz, v->sampleRate);
    }
    Record("frequency", voice);
}

int HeadlessSound::GetFrequency(int voice) {
    auto* v = Find(voice);
    return v ? v->frequency : 0;
}

void HeadlessSound::SetPlayPosition(int voice, int byteOffset) {
    Voice* v = Get(voice);
    if (v && !v->stream && byteOffset >= 0 && v->blockAlign > 0 && v->sampleRate > 0) {
        // The integer division drops a partial frame: byte 10 with 4-byte frames is frame 2.
        double seconds = double(byteOffset / v->blockAlign) / v->sampleRate;
        if (seconds < v->seconds) {
            // A one-shot sound that has already ended is marked stopped first, so the new start
            // time cannot bring it back to life.
            Advance(*v);
            v->offset = seconds;
            v->startedAt = clock_.now;
        }
    }
    Record("seek", voice);
    // Record returns a copy, so the extra detail must be set on the entry it has just added to the
    // list.
    calls.back().byteOffset = byteOffset;
}

void HeadlessSound::SetMinDistance(int voice, float distance) {
    Voice* v = Get(voice);
    if (v && v->positional) v->minDistance = distance;
    Record("min-distance", voice);
}

void HeadlessSound::SetPosition(int voice, Vec3 p, bool deferred) {
    Voice* v = Get(voice);
    if (v && v->positional) {
        if (deferred) {
            v->hasPending = true;
            v->pendingPosition = p;
        } else {
            // An immediate move also cancels a deferred one, which Commit would otherwise put on
            // top of it.
            v->hasPending = false;
            v->position = p;
        }
    }
    Record("position", voice);
    calls.back().deferred = deferred;
    // The recorded position is still the old one until Commit, so the place asked for is kept in
    // the vector.
    if (deferred) calls.back().vector = p;
}

void HeadlessSound::SetVelocity(int voice, Vec3 velocity) {
    Voice* v = Get(voice);
    if (v && v->positional) v->velocity = velocity;
    Record("velocity", voice);
    calls.back().vector = velocity;
}

void HeadlessSound::SetCone(int voice, int inside, int outside, int outsideVolume) {
    if (Voice* v = Get(voice); v && v->positional) {
        v->coneInside = inside;
        v->coneOutside = outside;
        v->coneOutsideVolume = outsideVolume;
    }
    Record("cone", voice);
}

void HeadlessSound::SetConeOrientation(int voice, Vec3 direction) {
    Voice* v = Get(voice);
    if (v && v->positional) v->coneOrientation = direction;
    Record("cone-orientation", voice);
    calls.back().vector = direction;
}

void HeadlessSound::RecordListener(const std::string& op, Vec3 vector) {
    SoundCall c;
    c.op = op;
    c.position = listenerPosition;
    c.vector = vector;
    calls.push_back(c);
}

void HeadlessSound::SetListenerPosition(Vec3 position) {
    listenerPosition = position;
    RecordListener("listener-position", {});
}

void HeadlessSound::SetListenerOrientation(Vec3 front, Vec3 top) {
    listenerFront = front;
    listenerTop = top;
    RecordListener("listener-orientation", front);
}

void HeadlessSound::SetListenerVelocity(Vec3 velocity) {
    listenerVelocity = velocity;
    RecordListener("listener-velocity", velocity);
}

void HeadlessSound::SetListenerFactors(float r, float d) {
    rolloff = r;
    distanceFactor = d;
    calls.push_back({"listener-factors"});
}

void HeadlessSound::Commit() {
    for (auto& [id, v] : voices) {
        if (!v.hasPending) continue;
        v.position = v.pendingPosition;
        v.hasPending = false;
    }
    calls.push_back({"commit"});
}

int HeadlessSound::CreateStreamVoice(const std::string& name) {
    if (!open) return 0;
    Voice v;
    v.name = name;
    v.stream = true;
    int id = next_++;
    voices[id] = v;
    Record("create-stream", id);
    return id;
}

bool HeadlessSound::QueuePcm(int voice, const PcmSound& chunk) {
    Voice* v = Get(voice);
    if (!v || !v->stream || chunk.sampleRate <= 0 || chunk.channels <= 0 || chunk.samples.empty())
        return false;
    // The first chunk fixes the format of the stream and resets its frequency to the chunk's own
    // rate; a later chunk in another format is refused.
    if (v->sampleRate == 0) {
        v->sampleRate = chunk.sampleRate;
        v->channels = chunk.channels;
        v->frequency = chunk.sampleRate;
    } else if (v->sampleRate != chunk.sampleRate || v->channels != chunk.channels) {
        return false;
    }
    // Old chunks are settled before the new one joins; otherwise time that passed after they ran
    // out would be taken from the new chunk.
    Advance(*v);
    v->chunks.push_back(static_cast<double>(chunk.Frames()) / chunk.sampleRate);
    Record("queue", voice);
    return true;
}

int HeadlessSound::TakeProcessedChunks(int voice) {
    Voice* v = Get(voice);
    if (!v) return 0;
    Advance(*v);
    int n = v->processed;
    // Cleared on taking, so each finished chunk is handed back once.
    v->processed = 0;
    return n;
}

int HeadlessSound::QueuedChunks(int voice) {
    Voice* v = Get(voice);
    if (!v) return 0;
    Advance(*v);
    // Finished chunks count until they are taken: two waiting and one finished make 3, then 2
    // after TakeProcessedChunks.
    return static_cast<int>(v->chunks.size()) + v->processed;
}

// ---------------------------------------------------------------- speech
bool HeadlessSpeech::OpenScreenReader(const std::string& name) {
    readerOpens.push_back(name);
    // A failed open leaves the name of an earlier reader in place.
    if (screenReaderAvailable) readerName = name;
    return screenReaderAvailable;
}

void HeadlessSpeech::Silence(const std::string& route) {
    for (SpokenText& s : spoken)
        if (s.route == route && s.end > clock_.now) s.cut = true;
    // Frees the route at once, so the next text starts now instead of after the texts just cut.
    routeEnd_[route] = clock_.now;
}

void HeadlessSpeech::Say(const std::string& utf8, const std::string& route, bool secondary,
                         bool interrupt) {
    if (interrupt) Silence(route);
    SpokenText s{utf8, route, secondary, clock_.now, interrupt};
    // Texts on one route follow each other, while routes run independently: at time 2 on a route
    // busy until 3, a new text starts at 3. Its length is reckoned from UTF-8 bytes, so an
    // accented letter counts as more than one.
    s.start = std::max(clock_.now, routeEnd_[route]);
    s.end = s.start + kSecondsPerCharacter * static_cast<double>(utf8.size());
    routeEnd_[route] = s.end;
    spoken.push_back(s);
}

bool HeadlessSpeech::ScreenReaderSay(const std::string& utf8, bool interrupt, bool secondary) {
    if (readerName.empty() || !screenReaderAvailable) return false;
    Say(utf8, "reader", secondary, interrupt);
    return true;
}

bool HeadlessSpeech::ScreenReaderStop() {
    if (readerName.empty() || !screenReaderAvailable) return false;
    ++screenReaderStops;
    Silence("reader");
    return true;
}

bool HeadlessSpeech::OpenSynth() {
    ++synthOpens;
    synthOpen = synthAvailable;
    return synthOpen;
}

bool HeadlessSpeech::SynthSpeak(const std::string& utf8, bool secondary) {
    if (!synthOpen) return false;
    // Never interrupts: a caller that wants the new text heard at once must call SynthStop first.
    Say(utf8, "synth", secondary, false);
    return true;
}

bool HeadlessSpeech::SynthStop() {
    if (!synthOpen) return false;
    ++synthStops;
    Silence("synth");
    return true;
}

std::vector<std::string> HeadlessSpeech::SynthVoices() {
    if (!synthOpen) return {};
    return voices;
}

bool HeadlessSpeech::SynthSelectVoice(int index) {
    if (!synthOpen || index < 0 || index >= static_cast<int>(voices.size())) return false;
    voice = index;
    return true;
}

bool HeadlessSpeech::SetSynthRate(int r) {
    if (!synthOpen) return false;
    rate = r;
    return true;
}

bool HeadlessSpeech::SetSynthVolume(int v) {
    if (!synthOpen || v < 0 || v > 100) return false;
    volume = v;
    return true;
}

std::vector<std::string> HeadlessSpeech::TextsOf(const std::string& route) const {
    std::vector<std::string> out;
    for (const auto& s : spoken)
        if (s.route == route) out.push_back(s.text);
    return out;
}

// ---------------------------------------------------------------- install
HeadlessPlatform& UseHeadless() {
    static std::unique_ptr<HeadlessPlatform> current;
    // The new platform is built before the old one is destroyed, and references from an earlier
    // call are invalid afterwards. Install follows at once, so that the installed pointers lead to
    // the new parts.
    current = std::make_unique<HeadlessPlatform>();
    Install({&current->clock, &current->window, &current->sound, &current->speech, &current->input,
             &current->programs});
    return *current;
}

}  // namespace vorrik::platform
