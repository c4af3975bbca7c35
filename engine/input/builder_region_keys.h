#pragma once
#include "engine/input/builder_keys.h"

namespace vorrik {

// The builder's region commands: the Space key's region type, the region marker and rectangles,
// enclosed areas and the region map files.

// The plain Space key in level-building mode: sets or removes the chosen region type in the
// player's cell; false when the key ends there.
bool BuilderSpaceKey(KeyContext& key);
// Alt+Space: the starting point of a region rectangle.
BuilderEnd BuilderSetRegionMarker(KeyContext& key);
// Alt+R: a region over the marker rectangle; Ctrl+Alt+R chooses the Space key's type.
BuilderEnd BuilderRegionCommand(KeyContext& key);
// Alt+A: a region over an enclosed area.
BuilderEnd BuilderEnclosedRegion(KeyContext& key);
// Alt+F12 with Ctrl or Shift: the region types a move-by-cell step speaks.
BuilderEnd BuilderSpokenRegionTypes(KeyContext& key);
// Code 802: writes the region map picture.
BuilderEnd BuilderWriteRegionMap(KeyContext& key);
// Code 803: reads the region map picture back.
BuilderEnd BuilderReadRegionMap(KeyContext& key);

}  // namespace vorrik
