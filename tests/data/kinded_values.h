#pragma once
#include <limits>
#include <vector>

#include "engine/base/variant.h"

namespace vorrik::testing {

// Script values of every kind, with the numbers whose text could be mistaken for another
// kind: singles that are no double's shortest text (0.1, 0.3, 2.7), whole singles, doubles
// that a single or an integer could be read as, the ends of the ranges, texts that look
// like numbers and Booleans.
inline std::vector<Variant> KindedValues() {
    return {
        Variant::Single(0.1f),
        Variant::Single(0.3f),
        Variant::Single(2.7f),
        Variant::Single(-2.7f),
        Variant::Single(3),
        Variant::Single(1e10f),
        Variant::Single(-std::numeric_limits<float>::max()),
        Variant::Single(1e-30f),
        Variant(0.1),
        Variant(1.0 / 3),
        Variant(2.7),
        Variant(5.0),
        Variant(0.5),
        Variant(-3e9),
        Variant(1e300),
        Variant(-0.0),
        Variant::Integer(7),
        Variant::Integer(0),
        Variant::Integer(std::numeric_limits<int32_t>::min()),
        Variant::Integer(std::numeric_limits<int32_t>::max()),
        Variant::Boolean(true),
        Variant::Boolean(false),
        Variant(),
        Variant("0.1"),
        Variant("-7"),
        Variant("1E+10"),
        Variant("#TRUE#"),
        Variant(""),
    };
}

}  // namespace vorrik::testing
