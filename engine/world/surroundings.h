#pragma once

namespace vorrik {

// What the player hears of the surroundings after a step or a turn.

// The player entered the cell at (x, y): the ambience follows, the automatic way-finding
// cue, a marked location's number and the cell's sound object.
void OnPlayerCellChanged(float x, float y);
// After the walls or the player's place changed: a stale cue is withdrawn, and the
// listening slots, the ambience and the sighted display follow (force: the ambience and
// the display even where nothing changed).
void RefreshPlayerView(bool force);
// Schedules the echoes of a step from the open sides and from ahead; the game loop plays
// each when it is due.
void ScheduleStepEchoes();

}  // namespace vorrik
