#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// The first trigger row from 1 to TriggerCount whose name, trimmed and upper-cased, is the
// label trimmed and upper-cased; 0 for the label "" or "0", or when no row carries it.
int32_t FindTriggerByName(const std::string& label);
// As FindTriggerByName, but -1 for a label that no row carries (still 0 for "" and "0").
int32_t FindTriggerByName2(const std::string& label);

}  // namespace vorrik
