#pragma once
#include <cstdint>

namespace vorrik {

// Explosions around a point (in map cells).
// The wall blast clears the given bits (the wall bit for every caller) in each map cell
// that the point, thrown by the radius toward the cell's centre, reaches or passes, and
// plays the wall-blast sound once when walls went. It clears BlastHitSomething.
void BlastWallCells(float radius, float x, float y, int32_t bits);
// Hurts the player and the monsters within twice the radius that no wall shields: a roll
// of half to one and a half times the damage, whole inside the radius and falling off
// linearly beyond it, times the difficulty for the player and divided by it for monsters.
void BlastCreatures(float radius, float x, float y, float z, float damage);
// Destroys the shootable objects inside the radius and, by chance, those out to twice the
// radius; a door there is only jammed, and an object with a shot trigger runs it instead.
void BlastObjects(float radius, float x, float y, float z);

}  // namespace vorrik
