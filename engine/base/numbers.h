#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// Int(): the largest whole number not above x.
double Int(double x);

// The shortest decimal text that reads back as the same value: "100", "1.01", "-0.5",
// exponent form for very small or very large magnitudes. "." is the decimal point.
std::string ShortestText(double value);
std::string ShortestText(float value);

// The shortest plain decimal text that reads back as the same value, never in exponent
// form: "100000000000000000000" for 1e20, "0.0000001" for 1e-7.
std::string PlainNumberText(double value);

// Number text as level files and compiled rows write numbers: a whole number within the
// type's digits with all its digits ("100000"), any other the shortest form that reads
// back, with a capital E ("1E-08", "3.4028235E+38"). NaN is written 0 and an infinity as
// the type's largest value, so that the text always reads back as a number.
std::string LevelNumberText(double value);
std::string LevelNumberText(float value);

// Number text with the leading blank for a number that is not negative (" 5", "-5",
// " 1.5"), as the engine's logs, files and spoken texts write numbers.
std::string NumberText(double value);
std::string NumberText(float value);
std::string NumberText(long long value);
inline std::string NumberText(int value) {
    return NumberText(static_cast<long long>(value));
}
inline std::string NumberText(long value) {
    return NumberText(static_cast<long long>(value));
}

// The whole number nearest to x, halves to even; raises an overflow error outside the
// type's range (and for NaN).
int16_t RoundToInt16(double x);
int32_t RoundToInt32(double x);
// Single precision by rounding to the nearest single; an overflow error when that is
// infinite (and for NaN). The largest single written as text (3.4028235E+38) reads back.
float ToSingle(double x);
// The number rounds to a finite single: ToSingle gives it without an error.
bool FitsSingle(double x);
// Saturating forms for places documented to clamp rather than fail.
int32_t RoundToInt32Clamped(double x);
// numerator / denominator; a division-by-zero error when the denominator is 0, so that a
// statement dividing by a setting of 0 is skipped rather than reckoning with infinity.
double CheckedDivide(double numerator, double denominator);

}  // namespace vorrik
