#pragma once

namespace vorrik {

// Player input and menus.
struct InputState {};

extern InputState Input;

}  // namespace vorrik
