#pragma once

namespace vorrik {

// The main window's mouse events, in window pixels; button and shift are bit sets.
void Form_MouseDown(int button, int shift, float x, float y);
void Form_MouseUp(int button, int shift, float x, float y);
void Form_MouseMove(int button, int shift, float x, float y);
// Turns a button state into its key event, at most once every 0.05 seconds.
void MouseEntry(int button, int shift);

}  // namespace vorrik
