/*
 * Prints a variant as its kind with the value in brackets, such as Double(1.5).
 */
#include "engine/base/variant.h"

#include <ostream>

namespace vorrik {

void PrintTo(const Variant& v, std::ostream* os) {
    // Indexed by the kind's number, so the names must keep VariantKind's order.
    static const char* const kKinds[] = {"Empty", "Boolean", "Integer", "Single", "Double", "Text"};
    *os << kKinds[static_cast<int>(v.Kind)] << "(";
    if (v.IsText())
        *os << '"' << v.Text << '"';
    else
        *os << v.Number;
    *os << ")";
}

}  // namespace vorrik
