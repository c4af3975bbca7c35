#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/text.h"
#include "engine/data/data_state.h"

namespace vorrik {

// The trigger lookups' answers for a table that does not change meanwhile, built once, so
// that checking or resolving every label of a long script stays linear.
class TriggerLabelIndex {
  public:
    TriggerLabelIndex() {
        const int32_t last = std::min<int32_t>(
            Data.TriggerCount, static_cast<int32_t>(Data.TriggerTable.UpperBound()));
        for (int32_t row = last; row >= 1; --row)
            first_[Key(Data.TriggerTable[row].TriggerName)] = row;
    }
    // A label trimmed of blanks and tabs, in capitals.
    static std::string Key(std::string_view label) {
        std::size_t b = 0, e = label.size();
        while (b < e && (label[b] == ' ' || label[b] == '\t')) ++b;
        while (e > b && (label[e - 1] == ' ' || label[e - 1] == '\t')) --e;
        return UCase(label.substr(b, e - b));
    }
    // As FindTriggerByName.
    int32_t Find(const std::string& label) const {
        const std::string wanted = Key(label);
        if (wanted.empty() || wanted == "0") return 0;
        const auto it = first_.find(wanted);
        return it == first_.end() ? 0 : it->second;
    }
    // As FindTriggerByName2.
    int32_t Find2(const std::string& label) const {
        if (label.empty() || label == "0") return 0;
        const int32_t row = Find(label);
        return row > 0 ? row : -1;
    }

  private:
    std::unordered_map<std::string, int32_t> first_;
};

}  // namespace vorrik
