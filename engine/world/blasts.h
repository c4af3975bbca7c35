#pragma once
#include <cstdint>

namespace vorrik {

// Explosions around a point (in map cells). The wall blast clears the given bits (the wall
// bit for every caller) in each map cell whose centre lies within the radius, and plays
// the wall-blast sound once when a wall went.
void BlastWallCells(float radius, float x, float y, int32_t bits);
// Blast damage to the player and the monsters around the point.
void BlastCreatures(float radius, float x, float y, float z, float damage);
// The blast's effect on the objects around the point.
void BlastObjects(float radius, float x, float y, float z);

}  // namespace vorrik
