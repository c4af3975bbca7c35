/*
 * Does the arithmetic of positions and angles: stepping along a heading, measuring distances and
 * bearings, folding angles and testing cells for walls. LineOfSight ties these together: for a
 * monster it takes its length from Distance3D and may take its heading from Bearing3D, then it
 * alternates a polar step with a wall test. The trigonometry runs in double and is narrowed to
 * float at the end. The map, the 3D-distance setting and the player's position and facing come
 * from shared globals, and IsWall leaves a trace in World.BlockerKind.
 */
#include "engine/world/geometry.h"

#include <cmath>

#include "engine/base/angles.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

// The engine's own truncations of pi, kept so that headings and bearings come out as
// stored game files and scripts expect.
constexpr double kPi = 3.1415926;

double Degrees(double radians) {
    return radians * 180 / kPi;
}

// The step every line-of-sight march takes when the setting gives none that moves.
constexpr float kFallbackSightStep = 0.1f;

}  // namespace

void MovePolar(float& x, float& y, float angle, float distance) {
    double a = angle * kDegreesToRadians;
    x = static_cast<float>(x + std::cos(a) * distance);
    y = static_cast<float>(y + std::sin(a) * distance);
}

// The pitch first splits the distance into a level part and a rise, so the whole move keeps its
// length: 2 at pitch 60 goes 1 along the heading and about 1.73 up.
void MovePolar3D(float& x, float& y, float& z, float heading, float pitch, float distance) {
    double p = pitch * kDegreesToRadians;
    double h = std::cos(p) * distance;
    double a = heading * kDegreesToRadians;
    x = static_cast<float>(x + std::cos(a) * h);
    y = static_cast<float>(y + std::sin(a) * h);
    z = static_cast<float>(z + std::sin(p) * distance);
}

bool IsWall(float x, float y) {
    // Written so that a NaN position counts as outside the walkable area.
    if (!(x >= 1) || !(y >= 1) || x >= Data.MapWidth - 1 || y >= Data.MapHeight - 1) {
        World.BlockerKind = 1;
        return true;
    }
    if (Data.LevelMap(static_cast<long>(Int(x)) + 1, static_cast<long>(Int(y)) + 1) & 1) {
        World.BlockerKind = 1;
        return true;
    }
    return false;
}

int32_t GetCell(float x, float y) {
    double column = Int(x) + 1;
    double row = Int(y) + 1;
    // The range is tested in double before the casts, and in negated form, so a NaN or huge
    // coordinate gives 0 and is never converted.
    if (!(column >= 0 && column <= Data.LevelMap.Columns() && row >= 0 &&
          row <= Data.LevelMap.Rows())) {
        return 0;
    }
    return Data.LevelMap(static_cast<long>(column), static_cast<long>(row));
}

float Distance3D(float x1, float y1, float x2, float y2, float z1, float z2) {
    double dx = static_cast<double>(x1) - x2;
    double dy = static_cast<double>(y1) - y2;
    double sum = dx * dx + dy * dy;
    if (Def.Use3DDistances) {
        double dz = static_cast<double>(z1) - z2;
        sum += dz * dz;
    }
    return static_cast<float>(std::sqrt(sum));
}

float BearingDegrees(float dx, float dy) {
    if (dx == 0) return dy > 0 ? 90.0f : 270.0f;
    // atan covers just -90 to 90, so the signs of the offset pick the rest: (-1, 1) gives -45 +
    // 180 = 135 and (1, -1) gives -45 + 360 = 315.
    double base = Degrees(std::atan(static_cast<double>(dy) / dx));
    double quadrant = 0;
    if (dx < 0) {
        quadrant = 180;
    } else if (dy < 0) {
        quadrant = 360;
    }
    return static_cast<float>(base + quadrant);
}

void Bearing3D(float dx, float dy, float dz, float& bearing, float& elevation) {
    bearing = BearingDegrees(dx, dy);
    if (!Def.Use3DDistances) return;
    double h = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    if (h == 0) {
        elevation = dz > 0 ? 90.0f : 270.0f;
        return;
    }
    elevation = static_cast<float>(Degrees(std::atan(dz / h)) + (dz < 0 ? 360 : 0));
}

float BearingBetweenCells(float x1, float y1, float x2, float y2) {
    // The halves cancel out, so what counts is the difference in whole cells; two points in one
    // cell give 270.
    return BearingDegrees(static_cast<float>((Int(x2) + 0.5) - (Int(x1) + 0.5)),
                          static_cast<float>((Int(y2) + 0.5) - (Int(y1) + 0.5)));
}

float AngleDifference(float a, float b) {
    float d = a - b;
    if (std::fabs(d) > 180) d = d > 0 ? d - 360 : d + 360;
    return d;
}

float ShortestAngleDiff(float current, float target) {
    float d = target - current;
    // A half turn comes out as -180 from either sign, so TurnTowards goes clockwise when the
    // target is exactly opposite.
    if (d > 0 && d >= 180) {
        d -= 360;
    } else if (d <= 0 && d < -180) {
        d += 360;
    }
    return d;
}

float NormalizeAngle(float angle, float delta) {
    float s = angle + delta;
    if (s >= 360) {
        s -= 360;
    } else if (s < 0) {
        s += 360;
    }
    return s;
}

float TurnTowards(float current, float target, float maximumStep) {
    float d = ShortestAngleDiff(current, target);
    // Closer than one step returns the target itself, which prevents overshoot. From 350 to 10
    // with step 15 the difference is 20, so one call gives 365 - 360 = 5 and the next gives 10.
    if (std::fabs(d) < maximumStep) return target;
    return NormalizeAngle(current, SignOfSingle(d) * maximumStep);
}

int16_t SignOfSingle(float v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The ranges are closed at the lower right angle and open at the next one, so that a
// heading a hair short of a right angle still turns to that right angle.
float NextRightAngleLeft(float& angle) {
    if (angle == 360) angle = 0;
    if (angle >= 0 && angle < 90) return 90;
    if (angle >= 90 && angle < 180) return 180;
    if (angle >= 180 && angle < 270) return 270;
    if (angle >= 270 && angle < 360) return 360;
    return 0;
}

// The ranges mirror those of the left turn, closed at the upper right angle, so a facing of
// exactly 90 moves on to 0 instead of staying.
float NextRightAngleRight(float angle) {
    if (angle == 0) return 270;
    if (angle > 0 && angle <= 90) return 0;
    if (angle > 90 && angle <= 180) return 90;
    if (angle > 180 && angle <= 270) return 180;
    if (angle > 270 && angle <= 360) return 270;
    return 0;
}

float LineOfSight(float x0, float y0, float z0, long monster, float step, float angle, float pitch,
                  float distance, bool use3D) {
    // A step that does not move forward would march for ever.
    if (!(step > 0)) step = kFallbackSightStep;
    float length = distance;
    float heading = angle;
    float elevation = pitch;
    if (monster > 0) {
        const MonsterRecord& m = Data.MonsterTable[monster];
        float z1 = use3D ? z0 : 0;
        float z2 = use3D ? m.PositionZ : 0;
        // The march ends at the monster's edge, not its centre. If that is nearer than one step,
        // no wall is tested and the answer is still positive, because t starts at step.
        length = Distance3D(x0, y0, m.PositionX, m.PositionY, z1, z2) - m.Size;
        if (angle == -1) {
            Bearing3D(m.PositionX - x0, m.PositionY - y0, m.PositionZ - z0, heading, elevation);
        } else {
            heading = World.DirectionFacing;
            elevation = 0;
        }
    }
    float x = x0, y = y0, z = z0;
    float t = step;
    for (; t <= length; t += step) {
        if (use3D) {
            MovePolar3D(x, y, z, heading, elevation, step);
        } else {
            MovePolar(x, y, heading, step);
        }
        if (IsWall(x, y)) return -t;
    }
    return monster > 0 ? t : 0;
}

bool IsClearLineToPlayer(float x, float y) {
    float px = World.PlayerX, py = World.PlayerY;
    // No monster row is passed, so 0 means clear and a wall gives a negative answer. The march
    // starts at the player and stays flat.
    return LineOfSight(px, py, 0, 0, Def.SightStep, BearingDegrees(x - px, y - py), 0,
                       Distance3D(x, y, px, py, 0, 0), false) >= 0;
}

float MinSingle(float a, float b) {
    return b < a ? b : a;
}
float MaxSingle(float a, float b) {
    return b > a ? b : a;
}

bool IsBetween(float a, float b, float c) {
    return (c >= a && c <= b) || (c >= b && c <= a);
}

float RandomBetween(float a, float b) {
    return static_cast<float>(a + Rnd() * (b - a));
}

int32_t RoundSignificant(int32_t n, int32_t digits) {
    if (n < 0) n = 0;
    if (digits <= 0 || n == 0) return n;
    int32_t count = 0;
    for (int32_t v = n; v > 0; v /= 10) ++count;
    int32_t k = count - digits;
    if (k <= 0) return n;
    // Digits are cut off, not rounded: 12345 to 2 digits has k = 3, so power becomes 1000 and the
    // result 12000.
    int32_t power = 1;
    while (k-- > 0) power *= 10;
    return n / power * power;
}

std::string NumToStr(int32_t n) {
    return std::to_string(n);
}

}  // namespace vorrik
