/*
 * Turns the open directions around a spot into a five-bit code, looks the code up in a table of
 * cue names and queues the matching sounds. The chosen cue and facing are remembered to hold back
 * automatic repeats, and the serial range of the queued sounds is kept with the spot.
 * WithdrawStaleCue later works the cue out again for that same spot and pulls the range from the
 * queue if the answer has changed.
 */
#include "engine/world/navigation_cues.h"

#include <string>

#include "engine/audio/number_speech.h"
#include "engine/audio/sound_queue.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/shell/shell.h"
#include "engine/world/geometry.h"
#include "engine/world/listening.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

struct CueChoice {
    const char* room;
    const char* passage;
    const char* second;  // follows the cue after the join sound
};

constexpr CueChoice kDeadEnd{"nvrt", "nvpt", ""};
constexpr CueChoice kLeft{"nvrcl", "nvpsl", ""};
constexpr CueChoice kAhead{"nvrc", "nvpc", ""};
constexpr CueChoice kRight{"nvrcr", "nvpsr", ""};
constexpr CueChoice kLeftAhead{"NVpl", "NVpl", ""};
constexpr CueChoice kAheadRight{"nvpr", "nvpr", ""};
constexpr CueChoice kLeftRight{"nvrclr", "nvpslr", ""};
constexpr CueChoice kOpenLeft{"nvaol", "nvaol", ""};
constexpr CueChoice kOpenRight{"nvaor", "nvaor", ""};

// The cue of each 5-bit open-slot code (1 left, 2 front-left, 4 ahead, 8 front-right,
// 16 right). The diagonals change the cue only where they tell an open corner apart.
constexpr CueChoice kCues[32] = {
    kDeadEnd,    kLeft,
    kDeadEnd,    kLeft,
    kAhead,      kLeftAhead,
    kAhead,      kOpenLeft,
    kDeadEnd,    kLeft,
    kDeadEnd,    kLeft,
    kAhead,      kLeftAhead,
    kAhead,      kOpenLeft,
    kRight,      kLeftRight,
    kRight,      kLeftRight,
    kAheadRight, {"nvrclra", "nvprl", ""},
    kAheadRight, {"nvaol", "nvaol", "Nvpr"},
    kRight,      kLeftRight,
    kRight,      kLeftRight,
    kOpenRight,  {"nvaor", "nvaor", "nvpl"},
    kOpenRight,  {"nvaoa", "nvaoa", ""},
};

void QueueAnnouncement(const std::string& name) {
    QueueSound(name, Def.AnnounceVolume, -1, 0);
}

const char* CueOf(const CueChoice& choice, float x, float y) {
    return (GetCell(x, y) & kRoomBit) != 0 ? choice.room : choice.passage;
}

}  // namespace

int32_t AnnounceSurroundings(float facing, float x, float y, bool automatic) {
    // The 0 answered here is also the code of a dead end, so it does not tell the caller that
    // nothing was looked up.
    if (automatic && Data.DescriptiveOption == 0) return 0;
    FindOpenDirections(facing, x, y);
    int32_t code = 0;
    for (int32_t slot = 1; slot <= 5; ++slot) {
        // Slot 1 adds 1 and slot 5 adds 16: openings left and ahead (slots 1 and 3) give 1 + 4 =
        // 5, which picks kLeftAhead.
        if (World.SlotOpenDirection[slot] > 0) code += 1 << (slot - 1);
    }
    const CueChoice& choice = kCues[code];
    std::string cue = CueOf(choice, x, y);
    std::string second = choice.second;

    // Codes 23 and 29 carry a second cue and so are repeated even at an unchanged facing.
    bool play = cue != World.LastNavigationCue || !second.empty() || !automatic ||
                Data.DescriptiveOption == 2 || facing != World.LastCueFacing;
    if (!play) return code;
    World.LastNavigationCue = cue;
    World.LastCueFacing = facing;
    // Taken before anything is queued, so the range also covers the distance words and they are
    // withdrawn together with the cue.
    const uint64_t first = LastQueuedSerial() + 1;

    if (Data.DescriptiveOption > 2) {
        // Straight on along a passage needs no distance and no cue.
        if (cue == "nvpc") {
            World.CueInQueue = {};
            return code;
        }
        WaitSeconds(0.2, false);
        QueueAnnouncement(Def.DistanceWordSound);
        // Option 3 speaks one cell size, option 4 two.
        SayNumber(RoundToInt32((Data.DescriptiveOption - 2.0) * Def.CellSize), Def.AnnounceVolume,
                  -1, 0);
        QueueAnnouncement(Def.DistanceUnitSound);
    }
    QueueAnnouncement(cue + ".wav");
    // These four codes are the ones that map to kLeftAhead and kAheadRight; on request the way
    // ahead is named as well.
    if (!automatic && (code == 5 || code == 13 || code == 20 || code == 22)) second = "nvpc";
    if (!second.empty()) {
        QueueAnnouncement(Def.NavigationJoinSound);
        QueueAnnouncement(second + ".wav");
    }
    // Keeps the table's second cue, not the "nvpc" added on request; otherwise the comparison in
    // WithdrawStaleCue would see a change where the walls had not moved.
    World.CueInQueue = {first, LastQueuedSerial(), x, y, facing, cue, choice.second};
    return code;
}

void WithdrawStaleCue() {
    WorldState::QueuedCue& queued = World.CueInQueue;
    if (queued.first == 0) return;
    if (!QueuedSoundsWaiting(queued.first, queued.last)) {
        queued = {};
        return;
    }
    const CueChoice& now = kCues[OpenSlotCode(queued.facing, queued.x, queued.y)];
    // Names are compared, not codes: a change from code 0 to 2 is still a dead end and leaves the
    // cue queued.
    if (CueOf(now, queued.x, queued.y) == queued.cue && now.second == queued.second) return;
    WithdrawQueuedSounds(queued.first, queued.last);
    // No table cue is empty, so the next automatic cue differs from this and passes the repeat
    // check.
    World.LastNavigationCue.clear();
    queued = {};
}

}  // namespace vorrik
