#include "engine/triggers/trigger_lookup.h"

#include "engine/base/text.h"
#include "engine/data/data_state.h"

namespace vorrik {

int32_t FindTriggerByName(const std::string& label) {
    const std::string wanted = UCase(Trim(label));
    if (wanted.empty() || wanted == "0") return 0;
    // The count may stand above the rows a damaged level allocated; look only at rows held.
    const int32_t last = std::min<int32_t>(Data.TriggerCount, Data.TriggerTable.UpperBound());
    for (int32_t row = 1; row <= last; ++row)
        if (UCase(Trim(Data.TriggerTable[row].TriggerName)) == wanted) return row;
    return 0;
}

}  // namespace vorrik
