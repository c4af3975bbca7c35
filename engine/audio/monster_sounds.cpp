/*
 * Frees both sounds of a monster row through pointers to the record's own fields, so that
 * DeleteSound zeroes the stored handles themselves.
 */
#include "engine/audio/monster_sounds.h"

#include "engine/audio/sound_handles.h"
#include "engine/data/data_state.h"

namespace vorrik {

void StopMonsterSounds(int32_t row) {
    MonsterRecord& m = Data.MonsterTable[row];
    for (int32_t* handle : {&m.SoundBuffer1, &m.SoundBuffer2}) {
        if (*handle >= kUnplacedSound)
            *handle = 0;
        else
            DeleteSound(*handle);
    }
    m.HitTime = 0;
}

}  // namespace vorrik
