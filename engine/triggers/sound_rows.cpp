#include "engine/triggers/sound_rows.h"

#include <cmath>

#include "engine/audio/audio_cues.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/monster_sounds.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/sound_spec.h"
#include "engine/audio/sound_system.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/parse_number.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/triggers/row_targets.h"
#include "engine/triggers/script_value.h"
#include "engine/triggers/script_variables.h"
#include "engine/triggers/trigger_state.h"

namespace vorrik {

namespace {

constexpr int32_t kLastChannel = 20;
// An ambient loop: a copy of its own (1) that is never taken over (2), loaded but not
// started (4), looping (8); the view refresh starts it.
constexpr int32_t kAmbientLoadFlags = PlayNewCopy | PlayCategory3 | PlayLoadOnly | PlayLoop;

// The handle a script sound channel holds: 0 is the song, 1 to 20 the channels.
int32_t& Channel(const Variant& field) {
    const int32_t c = ScriptInt32(field);
    if (c < 0 || c > kLastChannel) ThrowSubscript();
    return c == 0 ? Audio.SongHandle : Audio.SoundChannels[c];
}

// Routine 9: lets window events run until the channel's sound ends or a key comes; the key
// stops the sound and becomes the result (and does what it always does). A key whose chain
// loads a level ends the wait: the channels then belong to the new level.
void WaitInterruptible(const TriggerRun& run, const Variant& channel) {
    Shell.Keys.LastKey = 0;
    do {
        DoEvents();
        if (Shell.Keys.LastKey != 0) {
            Triggers.Result = static_cast<float>(Shell.Keys.LastKey);
            if (!LevelLoadedDuringRow(run)) DeleteSound(Channel(channel));
            return;
        }
        if (LevelLoadedDuringRow(run)) return;
        WaitSeconds(0.005, false);
    } while (IsPlaying(Channel(channel)));
}

// `channel` is a copy: the key of routine 9 may run a chain that loads a level.
void RunSoundRoutine(const TriggerRun& run, int code, const Variant& channel,
                     const Variant& value) {
    switch (code) {
        case 1:
            Triggers.Result = IsPlaying(Channel(channel)) ? -1.0f : 0.0f;
            break;
        case 0:
        case 2:
            DeleteSound(Channel(channel));
            break;
        case 3:
            do {
                WaitSeconds(0.02, false);
            } while (IsPlaying(Channel(channel)));
            break;
        case 4:
            StopSoundQ();
            break;
        case 5:
            FlushSoundQueue(false);
            break;
        case 6: {
            int32_t pan = ScriptInt16(value);
            SetPan(Channel(channel), pan);
            break;
        }
        case 7:
            SetVolume(Channel(channel), ScriptInt16(value));
            break;
        case 8:
            SetFrequency(Channel(channel), ScriptInt32(value));
            break;
        case 9:
            WaitInterruptible(run, channel);
            break;
        case 10:
            if (ScriptInt32(channel) == 1)
                RestartLoopSounds();
            else
                KillAllSounds();
            break;
        default:
            break;
    }
}

}  // namespace

void PlaySoundRow(TriggerRun& run, TriggerRecord& row) {
    std::string spec = row.TriggerText1;
    if (!(row.TriggerValue1.IsNumber() && row.TriggerValue1.Number == 0) &&
        !row.TriggerValue1.IsEmpty()) {
        GetScriptVariable(run, ScriptInt32(row.TriggerValue1));
        spec = ScriptText(run.WorkValue);
    }
    PlaySoundSpec(spec, 0, -1, 0, 0, false, run.TriggeringSoundSource);
}

void SetAmbientRow(TriggerRun& run, TriggerRecord& row) {
    run.ViewRefreshPending = true;
    const int32_t k = ScriptInt32(row.TriggerValue1);
    if (k == 0) return;  // the slot no direction plays
    DeleteSound(Data.AmbientBuffer[k]);
    std::string name = row.TriggerText1;
    if (const auto blank = name.find(' '); blank != std::string::npos) name.resize(blank);
    Data.AmbientSound[k] = name;
    if (Trim(name).empty()) return;
    Data.AmbientVolume[k] = ScriptInt32(row.TriggerValue2);
    Data.AmbientBuffer[k] = PlaySound(name, 0, -1, 0, 0, kAmbientLoadFlags);
}

void SoundRoutineRow(TriggerRun& run, TriggerRecord& row) {
    if (row.TriggerValue3.IsNumber() && row.TriggerValue3.Number > 0)
        GetScriptVariable(run, ScriptInt32(row.TriggerValue3));
    else
        run.WorkValue = LiteralValue(row.TriggerValue2);
    // A code that is not one of the routines' whole numbers does nothing.
    const double code = ParseNumber(row.TriggerText3);
    if (code >= 0 && code <= 10 && code == std::floor(code))
        RunSoundRoutine(run, static_cast<int>(code), Variant(row.TriggerValue1), run.WorkValue);
}

void SetStepSoundsRow(TriggerRun&, TriggerRecord& row) {
    const double code = ScriptNumber(row.TriggerValue1);
    for (long r = 1; r <= kRegionCount; ++r) {
        RegionRecord& region = Data.RegionTable[r];
        if (region.RegionBit != code) continue;
        if (!row.TriggerText2.empty()) region.StepSound = row.TriggerText2;
        if (!row.TriggerText3.empty()) region.NearWallSound = row.TriggerText3;
        if (!row.TriggerText1.empty()) region.RegionNameSound = row.TriggerText1;
        return;
    }
    // A code that no region carries (the wall's, say) changes nothing.
}

void SetSoundRow(TriggerRun& run, TriggerRecord& row) {
    if (MonsterRecord* m = ActingMonster(run, row)) {
        if (!row.TriggerText2.empty()) m->NameWave = row.TriggerText2;
        if (!row.TriggerText3.empty()) {
            m->SoundWave = row.TriggerText3;
            if (m->SoundBuffer1 > 0) StopMonsterSounds(run.TriggeringMonster);
        }
    } else if (ObjectRecord* o = ActingObject(run, row)) {
        if (!row.TriggerText2.empty()) o->NameWave = row.TriggerText2;
        if (!row.TriggerText3.empty()) {
            o->SoundWave = row.TriggerText3;
            DeleteSound(o->SoundBuffer);
        }
    }
}

}  // namespace vorrik
