#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// The world's geometry: positions in cells (x east, y north, z up), angles in degrees
// (0 east, counter-clockwise, so a lower angle lies to the right of a higher one). The
// point (x, y) lies in level map cell (Int(x) + 1, Int(y) + 1); the outer ring of cells
// always counts as wall.

void MovePolar(float& x, float& y, float angle, float distance);
void MovePolar3D(float& x, float& y, float& z, float heading, float pitch, float distance);

// True outside the walkable area or in a cell with the wall bit; sets BlockerKind to 1
// whenever it answers true.
bool IsWall(float x, float y);
// The level map word of the cell holding (x, y); 0 outside the map.
int32_t GetCell(float x, float y);

// The z term counts only while distances are three-dimensional.
float Distance3D(float x1, float y1, float x2, float y2, float z1, float z2);
// Bearing of the offset in [0, 360]; a zero offset gives 270.
float BearingDegrees(float dx, float dy);
// The bearing, and the elevation only while distances are three-dimensional (0..90 up,
// 270..360 down); otherwise `elevation` is left as it was.
void Bearing3D(float dx, float dy, float dz, float& bearing, float& elevation);
float BearingBetweenCells(float x1, float y1, float x2, float y2);

// a - b folded into [-180, 180]; positive when b lies to the right of a.
float AngleDifference(float a, float b);
// target - current folded into [-180, 180).
float ShortestAngleDiff(float current, float target);
// angle + delta wrapped once into [0, 360).
float NormalizeAngle(float angle, float delta);
float TurnTowards(float current, float target, float maximumStep);
int16_t SignOfSingle(float v);
// The next multiple of 90 counter-clockwise (360 stands for east); a facing of exactly
// 360 is first set to 0 in the caller's variable.
float NextRightAngleLeft(float& angle);
// The next multiple of 90 clockwise; never 360.
float NextRightAngleRight(float angle);

// Marches from (x0, y0, z0) in steps and answers -t at the first wall met. With a
// monster row above 0 it marches toward that monster (angle -1) or along the player's
// facing and answers a positive value when no wall is met; with none it marches along
// angle and pitch over the distance and answers 0 when clear.
float LineOfSight(float x0, float y0, float z0, long monster, float step, float angle, float pitch,
                  float distance, bool use3D);
bool IsClearLineToPlayer(float x, float y);

float MinSingle(float a, float b);
float MaxSingle(float a, float b);
// c lies between a and b, bounds included, in either order.
bool IsBetween(float a, float b, float c);
float RandomBetween(float a, float b);
// n (0 when negative) cut down to the given number of significant decimal digits.
int32_t RoundSignificant(int32_t n, int32_t digits);
// The decimal text of n without blanks.
std::string NumToStr(int32_t n);

}  // namespace vorrik
