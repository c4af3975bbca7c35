/*
 * Turns floating-point values into text and into narrower numeric types. The text functions share
 * templates, so a float is written with the digits a float needs, not those of its double
 * widening. The narrowing functions either raise an overflow through ThrowOverflow or, in the
 * clamped variant, settle on the nearest limit. Nothing here keeps state between calls.
 */
#include "engine/base/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/base/engine_error.h"

namespace vorrik {

double Int(double x) {
    // Rounds towards minus infinity, not zero: -2.5 gives -3.
    return std::floor(x);
}

namespace {
template <class F>
std::string Shortest(F value) {
    if (std::isnan(value)) return "NaN";
    if (value == 0) return "0";  // also -0
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string WithSign(std::string text) {
    // A number without a minus gets a leading blank, so 5 becomes " 5" and -5 stays "-5".
    if (!text.empty() && text[0] == '-') return text;
    return " " + text;
}

template <class F>
std::string LevelNumber(F v) {
    if (std::isnan(v)) return "0";
    // Infinity has no digits to write, so the largest finite value of the type stands in.
    if (std::isinf(v)) v = v > 0 ? std::numeric_limits<F>::max() : -std::numeric_limits<F>::max();
    // The shortest form would turn 100000 into an exponent.
    constexpr F kWholeDigitsLimit = std::is_same_v<F, float> ? F(1e7) : F(1e15);
    // Below the limit the cast to long long is exact, and it also turns -0 into "0".
    if (std::trunc(v) == v && std::fabs(v) < kWholeDigitsLimit)
        return std::to_string(static_cast<long long>(v));
    std::string text = Shortest(v);
    std::replace(text.begin(), text.end(), 'e', 'E');
    return text;
}

template <class I>
I RoundChecked(double x) {
    if (std::isnan(x)) ThrowOverflow();
    double r = std::nearbyint(x);  // default rounding mode: halves to even
    // The test follows the rounding: for int16_t, 32767.4 passes as 32767, while 32767.5 rounds to
    // 32768 and overflows.
    if (r < static_cast<double>(std::numeric_limits<I>::min()) ||
        r > static_cast<double>(std::numeric_limits<I>::max()))
        ThrowOverflow();
    return static_cast<I>(r);
}
}  // namespace

std::string ShortestText(double value) {
    return Shortest(value);
}
std::string ShortestText(float value) {
    return Shortest(value);
}

std::string LevelNumberText(double value) {
    return LevelNumber(value);
}
std::string LevelNumberText(float value) {
    return LevelNumber(value);
}

std::string PlainNumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    // Enough room for the largest double's 309 digits and the smallest one's 1074
    // decimals.
    char buf[1100];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

std::string NumberText(double value) {
    return WithSign(ShortestText(value));
}
std::string NumberText(float value) {
    return WithSign(ShortestText(value));
}
std::string NumberText(long long value) {
    return WithSign(std::to_string(value));
}

int16_t RoundToInt16(double x) {
    return RoundChecked<int16_t>(x);
}
int32_t RoundToInt32(double x) {
    return RoundChecked<int32_t>(x);
}

bool FitsSingle(double x) {
    // Half a unit in the last place above the largest single still rounds down to it; a
    // conversion beyond that has no single to give.
    const double limit =
        static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    // The bound is strict because the exact halfway value would round to infinity; NaN compares
    // false, so ToSingle raises an overflow for it too.
    return std::fabs(x) < limit;
}

float ToSingle(double x) {
    if (!FitsSingle(x)) ThrowOverflow();
    return static_cast<float>(x);
}

int32_t RoundToInt32Clamped(double x) {
    if (std::isnan(x)) return 0;
    double r = std::nearbyint(x);
    // Limits are compared while still in double, since casting an out-of-range value is undefined.
    if (r <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (r >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

double CheckedDivide(double numerator, double denominator) {
    // Negative zero also equals 0 and raises the error.
    if (denominator == 0) throw EngineError(kErrDivisionByZero, "Division by zero");
    return numerator / denominator;
}

}  // namespace vorrik
