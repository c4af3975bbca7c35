#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>

namespace vorrik {

// What a variant holds. A script variable that was never written is Empty; Boolean holds
// -1 or 0; Integer, Single and Double are the number kinds (Single keeps a float's value,
// so that its decimal text is the float's shortest one).
enum class VariantKind : uint8_t { Empty, Boolean, Integer, Single, Double, Text };

// A value that holds nothing, a number or a text, as the trigger rows' value operands and
// the script variables do.
struct Variant {
    Variant() = default;
    Variant(double number) : Kind(VariantKind::Double), Number(number) {}
    Variant(std::string text) : Kind(VariantKind::Text), Text(std::move(text)) {}
    Variant(const char* text) : Variant(std::string(text)) {}

    static Variant Boolean(bool value) { return Variant(VariantKind::Boolean, value ? -1 : 0); }
    static Variant Integer(int32_t value) { return Variant(VariantKind::Integer, value); }
    static Variant Single(float value) { return Variant(VariantKind::Single, value); }

    bool IsEmpty() const { return Kind == VariantKind::Empty; }
    bool IsText() const { return Kind == VariantKind::Text; }
    bool IsNumber() const { return !IsEmpty() && !IsText(); }

    VariantKind Kind = VariantKind::Empty;
    double Number = 0;  // the value of every kind but Text and Empty
    std::string Text;

    bool operator==(const Variant&) const = default;

  private:
    Variant(VariantKind kind, double number) : Kind(kind), Number(number) {}
};

// Writes the kind and the value, for test failures.
void PrintTo(const Variant& v, std::ostream* os);

}  // namespace vorrik
