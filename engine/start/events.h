#pragma once

namespace vorrik {

// The body of DoEvents: the window's pending events go to the key handler and the
// window's unload, then the stream timer ticks.
void PumpWindowEvents();

}  // namespace vorrik
