#pragma once
#include "engine/input/key_dispatch.h"

namespace vorrik {

// Information and announcements: 30 to 36, 44, 45, 47, 49, 57, 58, 999.
void InformationActivity(int activity, KeyContext& key);

}  // namespace vorrik
