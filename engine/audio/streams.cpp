#include "engine/audio/streams.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/audio_state.h"
#include "engine/audio/mp3_graph.h"
#include "engine/audio/ogg_library.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_loading.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/stream_feed.h"
#include "engine/data/definition.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"

namespace vorrik {
namespace {

constexpr int kOggBase = 100, kMp3Base = 200;
constexpr int kMp3QueuePieces = 5;  // as many pieces ahead as the Ogg streams keep

// An MP3 slot's graph: the file streamed like an Ogg one, through a feed that the stream
// tick keeps fed. Halting it keeps its place; it counts as playing only while it runs
// and has sound left, as an Ogg stream does, so that resuming after a menu finds it.
class StreamedMp3 : public Mp3Graph {
  public:
    explicit StreamedMp3(std::shared_ptr<StreamFeed> feed) : feed_(std::move(feed)) {}
    void Run() override {
        if (feed_->Paused()) feed_->Resume();
    }
    void Stop() override { feed_->Pause(); }
    bool IsPlaying() override { return feed_->Playing(); }
    // The graph takes -10000 (silent) to 0 (full); any other volume is refused and the
    // stream keeps the one it had.
    void SetVolume(int volume) override {
        if (volume >= -10000 && volume <= 0) feed_->SetVolume(volume);
    }
    void SetBalance(int balance) override { feed_->SetPan(balance); }
    // A rate of 0 or below is refused and the file plays on as it did.
    void SetRate(double rate) override {
        if (rate > 0)
            feed_->SetFrequency(static_cast<int>(std::lround(rate * feed_->SampleRate())));
    }
    // A byte offset into the decoded 16-bit sound, as the Ogg streams take it.
    void SetPosition(double position) override {
        if (position >= 0 && feed_->Channels() > 0)
            feed_->Seek(static_cast<long>(position) / (2 * feed_->Channels()));
    }

  private:
    std::shared_ptr<StreamFeed> feed_;
};

int32_t StreamCategory(int32_t flags) {
    if (flags & PlayCategory3) return kCategory3;
    if (flags & PlayCategory2) return kCategory2;
    if (flags & PlayCategory1) return kCategory1;
    if (flags & PlayCategoryLow) return kCategoryLow;
    return kCategoryNormal;
}

// The game folder's file of a stream's name; "" (after the box, unless missing sounds
// are to pass quietly) when there is none.
std::string StreamPath(const std::string& name) {
    std::string path = ResolveInFolder(Shell.Folders.GameFolder, name);
    if (!path.empty() && FileExists(path)) return path;
    ReportMissingSoundFile(name, path);
    return "";
}

// The slot a new stream takes, in passes over the categories -1, 0, 1, 2: an empty slot,
// or an idle one of the pass's category, whose stream is then deleted. A playing slot is
// never taken, nor one that `held` keeps, and one of category 3 only while it is empty.
// 0 when none is free.
template <class Slot, class Empty, class CategoryOf, class Held>
int32_t TakeSlot(Table<Slot>& slots, int32_t base, Empty empty, CategoryOf category, Held held) {
    for (int32_t pass = -1; pass <= 2; ++pass) {
        for (int32_t i = 1; i <= slots.UpperBound(); ++i) {
            if (!empty(slots[i]) && category(slots[i]) != pass) continue;
            if (IsPlaying(base + i) || held(slots[i])) continue;
            if (!empty(slots[i])) DeleteSound(int32_t{base + i});
            return i;
        }
    }
    return 0;
}

// Volume, pan and frequency of a new stream, through the handle operations.
void ApplyStreamSettings(int32_t handle, int32_t volume, int32_t frequency, int32_t pan) {
    if (volume < 0) SetVolume(handle, volume);
    if (pan != 0) SetPan(handle, int32_t{pan});
    if (frequency >= 0) SetFrequency(handle, frequency);
}

void RefuseThreeD(int32_t flags, const std::string& kind, const std::string& path) {
    if (flags & Play3D)
        AskMsgBox("Standard " + kind + " Files can not be 3d. File: " + path, platform::kMbCritical,
                  "Error.");
}

}  // namespace

int32_t PlayOGGSound(const std::string& name, int32_t volume, int32_t frequency, int32_t pan,
                     int32_t flags) {
    if (!Audio.Timer1Enabled) {
        AskMsgBox("OGG DLL is missing.", platform::kMbCritical, "Error");
        EndProgram(1);
    }
    std::string path = StreamPath(name);
    if (path.empty()) return 0;
    int32_t i = TakeSlot(
        Audio.OggSlots, kOggBase, [](const OggSlot& s) { return s.OggStream == 0; },
        [](const OggSlot& s) { return s.OggCategory; }, [](const OggSlot&) { return false; });
    if (i == 0) {
        AskMsgBox("insufficient OGG Handles available.", platform::kMbCritical, "Error!");
        return 0;
    }
    RefuseThreeD(flags, "OGG", path);
    OggSlot& slot = Audio.OggSlots[i];
    slot.OggStream = PlayOggFromDisc(path, (flags & PlayLoop) ? 1 : 0);
    slot.OggPaused = false;
    slot.OggPausedByAll = false;
    if (slot.OggStream == 0) return 0;
    ApplyStreamSettings(kOggBase + i, volume, frequency, pan);
    if (flags & PlayLoadOnly) {
        PauseOgg(slot.OggStream);
        slot.OggPaused = true;
    }
    slot.OggCategory = StreamCategory(flags);
    return kOggBase + i;
}

int32_t PlayMP3Sound(const std::string& name, int32_t volume, int32_t frequency, int32_t pan,
                     int32_t flags) {
    std::string path = StreamPath(name);
    if (path.empty()) return 0;
    int32_t i = TakeSlot(
        Audio.Mp3Slots, kMp3Base, [](const Mp3Slot& s) { return !s.Mp3Control; },
        [](const Mp3Slot& s) { return s.Mp3Category; },
        // A halted graph still has its sound ahead of it: it counts as busy until deleted.
        [](const Mp3Slot& s) { return s.Mp3Control && s.Mp3Paused; });
    if (i == 0) {
        AskMsgBox("insufficient MP3 Handles available.", platform::kMbCritical, "Error!");
        return 0;
    }
    RefuseThreeD(flags, "MP3", path);
    Mp3Slot& slot = Audio.Mp3Slots[i];
    if (slot.Mp3Control) slot.Mp3Control->Stop();
    slot.Mp3Control.reset();
    slot.Mp3Paused = false;
    slot.Mp3PausedByAll = false;
    // An MP3 plays once, whatever the flags ask.
    auto feed = std::make_shared<StreamFeed>();
    if (!feed->Open(path, platform::StreamFormat::Mp3, false, kMp3QueuePieces)) return 0;
    Audio.Mp3Feeds.push_back(feed);
    slot.Mp3Control = std::make_shared<StreamedMp3>(feed);
    ApplyStreamSettings(kMp3Base + i, volume, frequency, pan);
    if (flags & PlayLoadOnly) {
        slot.Mp3Control->Stop();
        slot.Mp3Paused = true;
    }
    slot.Mp3Category = StreamCategory(flags);
    return kMp3Base + i;
}

bool StreamsNeedFeeding() {
    for (const auto& feed : Audio.Mp3Feeds)
        if (feed->NeedsFeeding()) return true;
    return OggStreamsNeedFeeding();
}

// Pausing all streams notes which ones it stopped; resuming them starts those alone. A
// stream the engine had halted on purpose (loaded without playing, or stopped, as an
// ambient loop no direction hears) stays halted and keeps its mark for its own resume.
void PauseAllOGGSounds() {
    for (int32_t i = 1; i <= Audio.OggSlots.UpperBound(); ++i) {
        if (!IsPlaying(kOggBase + i)) continue;
        StopPlay(kOggBase + i);
        Audio.OggSlots[i].OggPausedByAll = true;
    }
}

void UnPauseAllOGGSounds() {
    for (int32_t i = 1; i <= Audio.OggSlots.UpperBound(); ++i) {
        OggSlot& s = Audio.OggSlots[i];
        if (!s.OggPausedByAll) continue;
        s.OggPausedByAll = false;
        if (s.OggPaused && OggIsPaused(s.OggStream)) PauseOgg(s.OggStream);
        s.OggPaused = false;
    }
}

void PauseAllMP3Sounds() {
    for (int32_t i = 1; i <= Audio.Mp3Slots.UpperBound(); ++i) {
        if (!IsPlaying(kMp3Base + i)) continue;
        StopPlay(kMp3Base + i);
        Audio.Mp3Slots[i].Mp3PausedByAll = true;
    }
}

void UnPauseAllMP3Sounds() {
    for (int32_t i = 1; i <= Audio.Mp3Slots.UpperBound(); ++i) {
        Mp3Slot& s = Audio.Mp3Slots[i];
        if (!s.Mp3PausedByAll) continue;
        s.Mp3PausedByAll = false;
        if (s.Mp3Paused && s.Mp3Control) s.Mp3Control->Run();
        s.Mp3Paused = false;
    }
}

void UnpauseOneOGG(int32_t handle) {
    if (!IsOggHandle(handle) || !Audio.OggSlots.Contains(handle - kOggBase)) return;
    OggSlot& s = Audio.OggSlots[handle - kOggBase];
    if (!s.OggPaused) return;
    // The library's pause toggles: only a paused stream is toggled back.
    if (OggIsPaused(s.OggStream)) PauseOgg(s.OggStream);
    s.OggPaused = false;
    s.OggPausedByAll = false;
}

void UnpauseOneMP3(int32_t handle) {
    if (!IsMp3Handle(handle) || !Audio.Mp3Slots.Contains(handle - kMp3Base)) return;
    Mp3Slot& s = Audio.Mp3Slots[handle - kMp3Base];
    if (!s.Mp3Paused || !s.Mp3Control) return;
    s.Mp3Control->Run();
    s.Mp3Paused = false;
    s.Mp3PausedByAll = false;
}

void UpdateMp3Streams() {
    auto& feeds = Audio.Mp3Feeds;
    for (size_t i = 0; i < feeds.size();) {
        if (feeds[i].use_count() == 1) {
            feeds[i]->Close();
            feeds.erase(feeds.begin() + static_cast<long>(i));
            continue;
        }
        feeds[i]->Update();
        ++i;
    }
}

void StreamTimerTick() {
    double now = platform::Plat().clock->Monotonic();
    if (now >= Audio.StreamTickTime && now - Audio.StreamTickTime < 0.01) return;
    Audio.StreamTickTime = now;
    UpdateOgg();
}

}  // namespace vorrik
