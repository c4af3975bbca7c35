#include "engine/triggers/trigger_lookup.h"

#include "engine/base/text.h"
#include "engine/data/data_state.h"

namespace vorrik {

int32_t FindTriggerByName(const std::string& label) {
    // Only the label exactly as given counts as none: " 0" still looks for a row labelled 0.
    if (label.empty() || label == "0") return 0;
    const std::string wanted = UCase(Trim(label));
    // The count may stand above the rows a damaged level allocated; look only at rows held.
    const int32_t last = std::min<int32_t>(Data.TriggerCount, Data.TriggerTable.UpperBound());
    for (int32_t row = 1; row <= last; ++row)
        if (UCase(Trim(Data.TriggerTable[row].TriggerName)) == wanted) return row;
    return 0;
}

int32_t FindTriggerByName2(const std::string& label) {
    if (label.empty() || label == "0") return 0;
    const int32_t row = FindTriggerByName(label);
    return row > 0 ? row : -1;
}

}  // namespace vorrik
