#pragma once

namespace vorrik {

// Refills the buffers of the playing streams.
void UpdateOgg();

}  // namespace vorrik
