#pragma once

namespace vorrik {

// The walk, step, turn and vehicle-speed activities of the key handler. They only set
// the movement and turn state; the game step's walking and turning carry it out.
// Runs the activity with this key reference and answers true, or answers false when the
// number is none of them (10, 12, 14, 16, 18, 20, 22 to 29, 61 to 64).
bool RunWalkKeyActivity(int keyReference);

// The progressive quarter turns, shared with the joystick: extend a running quarter
// turn to that side by 90 degrees or start one toward the next right angle on that
// side, and cancel a running turn to the other side.
void QueueLeftQuarterTurn();
void QueueRightQuarterTurn();

}  // namespace vorrik
