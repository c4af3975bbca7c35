#pragma once
#include <string>
#include <utility>

namespace vorrik {

// A value that holds either a number or a text, as the trigger rows' value operands and
// the script variables do.
struct Variant {
    Variant() = default;
    Variant(double number) : Number(number) {}
    Variant(std::string text) : IsText(true), Text(std::move(text)) {}
    Variant(const char* text) : Variant(std::string(text)) {}

    bool IsText = false;
    double Number = 0;
    std::string Text;

    bool operator==(const Variant&) const = default;
};

}  // namespace vorrik
