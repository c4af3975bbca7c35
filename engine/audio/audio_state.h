#pragma once

namespace vorrik {

// Sound and speech output.
struct AudioState {};

extern AudioState Audio;

}  // namespace vorrik
