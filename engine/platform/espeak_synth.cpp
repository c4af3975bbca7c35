/*
 * Renders speech on one detached thread that serves a queue of jobs shared by the whole process.
 * The holder's methods push texts and settings under a mutex; the thread takes them in order, and
 * finished sounds wait in a second queue until TakeRendered collects them. Start has to succeed
 * first, since the other methods do nothing without ownership. Cancelling raises a generation
 * number, which the thread compares with the one stamped on each text, before, during and after
 * rendering.
 */
#include "engine/platform/espeak_synth.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vorrik::platform {
namespace {

constexpr int kNormalRate = 175;
constexpr int kNormalVolume = 100;

enum class JobKind { Speak, Voice, Rate, Volume };

// Only Speak jobs use the generation; a setting is carried out whatever its number.
struct Job {
    JobKind kind;
    std::string text;  // Speak: the text; Voice: the voice's name
    int value = 0;
    unsigned generation = 0;
};

// The rendering under way; espeak-ng calls back on the rendering thread.
struct Rendering {
    std::vector<int16_t>* samples;
    const std::atomic<unsigned>* generation;
    unsigned mine;
};
// Set only around the synthesize call, so a callback at another time finds null and asks for a
// stop.
thread_local Rendering* t_rendering = nullptr;

int SynthCallback(short* wave, int count, espeak_EVENT*) {
    Rendering* r = t_rendering;
    // Returning 1 makes espeak-ng stop this text.
    if (!r || r->generation->load() != r->mine) return 1;
    if (wave && count > 0) r->samples->insert(r->samples->end(), wave, wave + count);
    return 0;
}

}  // namespace

// The mutex guards the plain fields. The generation is atomic as well because the callback reads
// it in the middle of a rendering, without the lock.
struct EspeakSynth::Shared {
    std::mutex m;
    std::condition_variable cv;
    bool launched = false, started = false, failed = false, taken = false;
    // Every cancel and every new holder starts a generation; work of an older one is
    // dropped.
    std::atomic<unsigned> generation{0};
    std::deque<Job> jobs;
    std::deque<std::pair<unsigned, PcmSound>> done;
    std::vector<std::string> voices;
    int sampleRate = 0;
    bool rendering = false;

    void Run();
    // The caller holds the mutex, here and in DropWork.
    void Push(Job job) {
        jobs.push_back(std::move(job));
        cv.notify_all();
    }
    // Waiting settings survive: only texts are erased, so a voice or rate chosen before a cancel
    // still applies to the texts after it.
    void DropWork() {
        ++generation;
        std::erase_if(jobs, [](const Job& j) { return j.kind == JobKind::Speak; });
        done.clear();
    }
};

void EspeakSynth::Shared::Run() {
    espeak_ng_InitializePath(nullptr);
    bool ok = espeak_ng_Initialize(nullptr) == ENS_OK &&
              espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) == ENS_OK;
    std::vector<std::string> names;
    if (ok) {
        espeak_SetSynthCallback(SynthCallback);
        if (const espeak_VOICE** list = espeak_ListVoices(nullptr))
            for (int i = 0; list[i]; ++i) names.emplace_back(list[i]->name);
    }
    {
        // The voices and sample rate are stored under the same lock as the outcome, so whoever
        // sees started set also finds them filled in.
        std::lock_guard lock(m);
        started = ok;
        failed = !ok;
        voices = names;
        sampleRate = ok ? espeak_ng_GetSampleRate() : 0;
    }
    cv.notify_all();
    // The synthesizer stays for the rest of the process.
    while (ok) {
        Job job;
        {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return !jobs.empty(); });
            job = std::move(jobs.front());
            jobs.pop_front();
            // Raised under the lock that takes the job off the queue; otherwise Busy could look in
            // between and find the text in neither place.
            rendering = job.kind == JobKind::Speak;
        }
        switch (job.kind) {
            case JobKind::Voice:
                espeak_ng_SetVoiceByName(job.text.c_str());
                break;
            case JobKind::Rate:
                espeak_ng_SetParameter(espeakRATE, job.value, 0);
                break;
            case JobKind::Volume:
                espeak_ng_SetParameter(espeakVOLUME, job.value, 0);
                break;
            case JobKind::Speak: {
                PcmSound pcm;
                pcm.sampleRate = sampleRate;
                pcm.channels = 1;
                Rendering r{&pcm.samples, &generation, job.generation};
                // Stays at this value when the text was cancelled between leaving the queue and
                // the check below, so nothing is delivered for it.
                espeak_ng_STATUS status = ENS_SPEECH_STOPPED;
                if (generation.load() == job.generation) {
                    t_rendering = &r;
                    // The size counts the terminating zero, hence the + 1.
                    status =
                        espeak_ng_Synthesize(job.text.c_str(), job.text.size() + 1, 0,
                                             POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
                    t_rendering = nullptr;
                }
                std::lock_guard lock(m);
                rendering = false;
                // Checked again under the lock, because a cancel may have come after the last
                // callback. A text that gave no samples is dropped too.
                if (status == ENS_OK && generation.load() == job.generation && !pcm.samples.empty())
                    done.emplace_back(job.generation, std::move(pcm));
                cv.notify_all();
                break;
            }
        }
    }
}

EspeakSynth::EspeakSynth() {
    // Never freed: the thread that serves it runs until the process ends.
    static Shared* const shared = new Shared;
    shared_ = shared;
}

EspeakSynth::~EspeakSynth() {
    // An object that never took the synthesizer must not disturb the one holding it.
    if (!owner_) return;
    std::lock_guard lock(shared_->m);
    shared_->DropWork();
    shared_->taken = false;
}

bool EspeakSynth::Start(double timeoutSeconds) {
    Shared* s = shared_;
    std::unique_lock lock(s->m);
    if (owner_) return s->started;
    if (s->taken || s->failed) return false;
    if (!s->launched) {
        s->launched = true;
        std::thread([s] { s->Run(); }).detach();
    }
    // The wait releases the mutex, which the thread needs to report its outcome. Running out of
    // time is not final: the thread goes on starting, and a later call waits for it again without
    // launching another.
    if (!s->cv.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                        [&] { return s->started || s->failed; }) ||
        s->failed)
        return false;
    owner_ = true;
    s->taken = true;
    // Texts of an earlier holder go first. Its settings may still be queued, but the three pushed
    // below come after them and win.
    s->DropWork();
    s->Push({JobKind::Voice, "en"});
    s->Push({JobKind::Rate, {}, kNormalRate});
    s->Push({JobKind::Volume, {}, kNormalVolume});
    return true;
}

bool EspeakSynth::Started() const {
    return owner_;
}

std::vector<std::string> EspeakSynth::Voices() const {
    if (!owner_) return {};
    std::lock_guard lock(shared_->m);
    return shared_->voices;
}

bool EspeakSynth::SelectVoice(int index) {
    if (!owner_) return false;
    std::lock_guard lock(shared_->m);
    if (index < 0 || index >= static_cast<int>(shared_->voices.size())) return false;
    shared_->Push({JobKind::Voice, shared_->voices[index]});
    return true;
}

// Goes through the queue, so texts already waiting ahead of it keep the old rate.
void EspeakSynth::SetRate(int wordsPerMinute) {
    if (!owner_) return;
    std::lock_guard lock(shared_->m);
    shared_->Push({JobKind::Rate, {}, wordsPerMinute});
}

void EspeakSynth::SetVolume(int volume) {
    if (!owner_) return;
    std::lock_guard lock(shared_->m);
    shared_->Push({JobKind::Volume, {}, volume});
}

void EspeakSynth::Speak(const std::string& utf8) {
    if (!owner_) return;
    std::lock_guard lock(shared_->m);
    // Stamped with the current generation: a text queued at 4 is stale once a cancel makes it 5.
    shared_->Push({JobKind::Speak, utf8, 0, shared_->generation.load()});
}

void EspeakSynth::Cancel() {
    if (!owner_) return;
    std::lock_guard lock(shared_->m);
    shared_->DropWork();
}

std::optional<PcmSound> EspeakSynth::TakeRendered() {
    if (!owner_) return std::nullopt;
    std::lock_guard lock(shared_->m);
    while (!shared_->done.empty()) {
        auto [generation, pcm] = std::move(shared_->done.front());
        shared_->done.pop_front();
        if (generation == shared_->generation.load()) return std::move(pcm);
    }
    return std::nullopt;
}

// Settings do not count as work. After a cancel this can stay true for a moment, until the thread
// has left the text it was rendering.
bool EspeakSynth::Busy() const {
    if (!owner_) return false;
    std::lock_guard lock(shared_->m);
    if (shared_->rendering || !shared_->done.empty()) return true;
    for (const auto& j : shared_->jobs)
        if (j.kind == JobKind::Speak) return true;
    return false;
}

}  // namespace vorrik::platform
