#pragma once
#include <cstdint>
#include <vector>

#include "engine/shell/upcalls.h"  // ObjectToPlace

namespace vorrik {

// The random placement of a level being loaded for play; `width` and `height` are the
// map's size from the file's header. An acceptable spot is open, unblocked, not closed to
// monsters, holds no door, and is a room or a passage as the mover's attributes allow.
// Each mover has 1,500 tries, after which it stays where the last try put it; a mover for
// which the map has no such cell at all gives up at once.

// The "Qel" game's three stored points, each anywhere outside a wall.
void PlaceStoredPointsAtRandom();

// Each object that asks for it gets a room or passage spot, in the order given, and an
// object dragged by a monster that has none gets a carrier.
void PlaceObjectsAtRandom(const std::vector<ObjectToPlace>& objects, long width, long height);

// Every monster placed in a room or a passage by chance, in row order, each one seeing
// where the ones before it went.
void PlaceMonstersAtRandom(long width, long height);

}  // namespace vorrik
