#include <algorithm>

#include "engine/data/data_state.h"
#include "engine/triggers/trigger_lookup.h"

namespace vorrik {

namespace {

// Rows 1 to the count, as far as the table holds them: a damaged level's count may stand
// above the rows it allocated.
template <class Rows, class Match>
int32_t FirstRow(const Rows& table, int32_t count, Match match) {
    const int32_t last = std::min<int32_t>(count, static_cast<int32_t>(table.UpperBound()));
    for (int32_t row = 1; row <= last; ++row)
        if (match(table[row])) return row;
    return 0;
}

}  // namespace

int32_t FindTriggerByName2(const std::string& label) {
    if (label.empty() || label == "0") return 0;
    const int32_t row = FindTriggerByName(label);
    return row > 0 ? row : -1;
}

int32_t FindMonsterById(int32_t id) {
    return FirstRow(Data.MonsterTable, Data.MonsterCount,
                    [id](const MonsterRecord& m) { return m.MonsterId == id; });
}

int32_t FindObjectById(int32_t id) {
    return FirstRow(Data.ObjectTable, Data.ObjectCount,
                    [id](const ObjectRecord& o) { return o.ObjectId == id; });
}

}  // namespace vorrik
