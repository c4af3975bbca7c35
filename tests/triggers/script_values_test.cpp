/*
 * Checks the value layer below the trigger rows: conversions, text forms, comparison, IF operators
 * and the Calculate operators. The tests are mostly tables of operands with the expected value or
 * error number, walked by a loop that names the failing case in its trace. ErrorOf turns a thrown
 * EngineError into a number, so success and failure fit in one table. No trigger table or fixture
 * state is involved; the random generator is the one shared piece, and it is seeded where it is
 * used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/base/engine_error.h"
#include "engine/base/random.h"
#include "engine/triggers/arithmetic.h"
#include "engine/triggers/script_value.h"
#include "trigger_fixture.h"

namespace vorrik {
namespace {

// Returns 0 when f completes, so a table can hold 0 for "no error". An exception of another type
// is not caught here and fails the test.
int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EngineError& e) {
        return e.Number;
    }
    return 0;
}

TEST(ScriptValueTest, ConversionsRoundHalfToEvenAndFailOutsideTheRange) {
    struct Case {
        Variant v;
        int32_t expected;
        int error;
    };
    // Ties go to the even neighbour: 3.5 gives 4, but 2.5 gives 2 and 0.5 gives 0. Numeric text is
    // parsed first and then rounded, so "7.5" gives 8. An Empty value counts as 0, whereas an
    // empty text is a type mismatch. True converts to -1.
    const Case cases[] = {
        {Variant(3.5), 4, 0},
        {Variant(2.5), 2, 0},
        {Variant(-2.5), -2, 0},
        {Variant::Single(0.5f), 0, 0},
        {Variant("12"), 12, 0},
        {Variant("7.5"), 8, 0},
        {Variant(), 0, 0},
        {Variant::Boolean(true), -1, 0},
        {Variant("abc"), 0, kErrTypeMismatch},
        {Variant(""), 0, kErrTypeMismatch},
        {Variant(3e9), 0, kErrOverflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ScriptText(c.v));
        int32_t got = 0;
        EXPECT_EQ(ErrorOf([&] { got = ScriptInt32(c.v); }), c.error);
        // After an error got still holds its initial 0, which says nothing about the conversion,
        // so it is compared on success alone.
        if (c.error == 0) {
            EXPECT_EQ(got, c.expected);
        }
    }
    // 40000 fits 32 bits but not 16, whose range ends at 32767; the next line checks that the
    // lower end, -32768, is still accepted.
    EXPECT_EQ(ErrorOf([] { ScriptInt16(Variant(40000.0)); }), kErrOverflow);
    EXPECT_EQ(ScriptInt16(Variant(-32768.0)), -32768);
    EXPECT_EQ(ErrorOf([] { ScriptSingle(Variant(1e300)); }), kErrOverflow);
    EXPECT_EQ(ScriptSingle(Variant(0.1)), 0.1f);
    // Truth is tested on the unrounded value: 0.25 would round to 0, yet it counts as true.
    EXPECT_TRUE(ScriptBoolean(Variant(0.25)));
    EXPECT_FALSE(ScriptBoolean(Variant()));
}

TEST(ScriptValueTest, TextFormsOfEachKind) {
    EXPECT_EQ(ScriptText(Variant()), "");
    EXPECT_EQ(ScriptText(Variant::Integer(-12)), "-12");
    EXPECT_EQ(ScriptText(Variant::Single(0.3f)), "0.3");
    EXPECT_EQ(ScriptText(Variant(2.5)), "2.5");
    EXPECT_EQ(ScriptText(Variant(100.0)), "100");
    EXPECT_EQ(ScriptText(Variant::Boolean(true)), "-1");
    EXPECT_EQ(ScriptText(Variant("a b")), "a b");
    // Literals in rows are singles: 0.3 in a row equals 0.3 reached by single arithmetic.
    EXPECT_EQ(LiteralValue(Variant(0.3)), Variant::Single(0.3f));
    // In doubles 0.1 + 0.2 gives 0.30000000000000004, which differs from 0.3. Narrowing both
    // literals to single first makes the sum equal the single 0.3, so a script can compare the
    // two.
    EXPECT_EQ(Calculate('+', LiteralValue(Variant(0.1)), LiteralValue(Variant(0.2))),
              Variant::Single(0.3f));
}

TEST(ScriptValueTest, ComparisonPutsNumbersBeforeTextsAndEmptyAsZeroOrEmptyText) {
    struct Case {
        Variant a, b;
        int expected;
    };
    // Kind decides before content: the number 5 sorts below the text "1". Texts compare by
    // unsigned byte, so \xe9 (233) comes after z (122) and "abc" after "ABC". Empty takes the kind
    // of its partner, which makes it equal to both 0 and "". Single, Integer and Boolean are
    // compared by numeric value.
    const Case cases[] = {
        {Variant(5.0), Variant("1"), -1},
        {Variant("5"), Variant(5.0), 1},
        {Variant("abc"), Variant("ABC"), 1},
        {Variant("ab"), Variant("abc"), -1},
        {Variant("abc"), Variant("abc"), 0},
        {Variant("\xe9"), Variant("z"), 1},
        {Variant(), Variant(0.0), 0},
        {Variant(), Variant(-1.0), 1},
        {Variant(), Variant(""), 0},
        {Variant(), Variant("a"), -1},
        {Variant(), Variant(), 0},
        {Variant::Boolean(true), Variant(-1.0), 0},
        {Variant::Single(2.5f), Variant(2.5), 0},
        {Variant::Integer(3), Variant(2.9), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ScriptText(c.a) + " vs " + ScriptText(c.b));
        EXPECT_EQ(CompareScriptValues(c.a, c.b), c.expected);
        // Swapping the operands must flip the sign, which catches a rule that handles a mixed pair
        // in one order only.
        EXPECT_EQ(CompareScriptValues(c.b, c.a), -c.expected);
    }
}

TEST(ScriptValueTest, IfOperatorsAndTheirMalformedForms) {
    const Variant one(1.0), two(2.0);
    struct Case {
        const char* op;
        bool lessHolds, equalHolds, greaterHolds;  // 1 op 2, 2 op 2, 2 op 1
    };
    // The last two rows hold the malformed operators. An empty text, a bare "<", "=<" and "<_VAR1"
    // all act as less-than, while "=", ">", "=>" and "==" hold for no pair. Equality and
    // greater-than therefore need their full forms, "=_" and ">_".
    const Case cases[] = {
        {"<_", true, false, false},     {">_", false, false, true},  {"=_", false, true, false},
        {"<=", true, true, false},      {">=", false, true, true},   {"<>", true, false, true},
        {"", true, false, false},       {"<", true, false, false},   {"=<", true, false, false},
        {"<_VAR1", true, false, false}, {"=", false, false, false},  {">", false, false, false},
        {"=>", false, false, false},    {"==", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        EXPECT_EQ(CompareHolds(c.op, one, two), c.lessHolds);
        EXPECT_EQ(CompareHolds(c.op, two, two), c.equalHolds);
        EXPECT_EQ(CompareHolds(c.op, two, one), c.greaterHolds);
    }
}

TEST(ScriptValueTest, EveryCalculateOperatorAndItsFailure) {
    // A fixed seed makes the "?" draws the same in every run of the test.
    SeedRandom(3);
    struct Case {
        char op;
        Variant a, b;
        Variant expected;
        int error;
    };
    const Variant none;
    // The two lengths add up to 65535, the longest text a result may have. Joining half with
    // itself gives 65536 and fails, as does appending one digit to the full text.
    const std::string half(32768, 'a');
    const std::string rest(32767, 'b');
    // 1/0 is a division by zero, but 0/0 is an overflow. "%" rounds its operands first, so 7.5 % 2
    // becomes 8 % 2 = 0, and its result takes the sign of the left side. "#" rounds down, turning
    // -2.5 into -3. "+" joins two texts, adds when one side is a number, and moves to a double
    // when 2147483647 + 1 leaves the integer range. "?" with an upper bound of 0 still gives 1.
    // Unknown operators add.
    const Case cases[] = {
        {'\\', Variant(half), Variant(rest), Variant(half + rest), 0},
        {'\\', Variant(half), Variant(half), none, kErrOutOfStringSpace},
        {'\\', Variant(half + rest), Variant::Integer(1), none, kErrOutOfStringSpace},
        {'+', Variant(half), Variant(half), none, kErrOutOfStringSpace},
        {'*', Variant::Integer(3), Variant::Integer(4), Variant::Integer(12), 0},
        {'*', Variant("abc"), Variant::Integer(2), none, kErrTypeMismatch},
        {'*', Variant(1e308), Variant(10.0), none, kErrOverflow},
        {'/', Variant::Integer(7), Variant::Integer(2), Variant(3.5), 0},
        {'/', Variant::Integer(1), Variant::Integer(0), none, kErrDivisionByZero},
        {'/', Variant::Integer(0), Variant::Integer(0), none, kErrOverflow},
        {'-', Variant::Integer(5), Variant::Integer(7), Variant::Integer(-2), 0},
        {'-', Variant("x"), Variant::Integer(1), none, kErrTypeMismatch},
        {'^', Variant::Integer(2), Variant::Integer(10), Variant(1024.0), 0},
        {'^', Variant(-8.0), Variant(0.5), none, kErrInvalidCall},
        {'^', Variant(10.0), Variant(400.0), none, kErrOverflow},
        {'%', Variant::Integer(-7), Variant::Integer(3), Variant::Integer(-1), 0},
        {'%', Variant(7.5), Variant::Integer(2), Variant::Integer(0), 0},
        {'%', Variant::Integer(5), Variant::Integer(0), none, kErrDivisionByZero},
        {'%', Variant(3e10), Variant::Integer(2), none, kErrOverflow},
        {'?', Variant::Integer(99), Variant::Integer(0), Variant::Integer(1), 0},
        {'?', none, Variant("abc"), none, kErrTypeMismatch},
        {'=', Variant::Integer(99), Variant("text"), Variant("text"), 0},
        {'#', Variant::Integer(99), Variant::Single(-2.5f), Variant::Integer(-3), 0},
        {'#', none, Variant("abc"), none, kErrTypeMismatch},
        {'\\', Variant::Integer(12), Variant::Integer(5), Variant("125"), 0},
        {'\\', none, Variant::Single(0.5f), Variant("0.5"), 0},
        {'+', Variant::Integer(12), Variant::Integer(5), Variant::Integer(17), 0},
        {'+', Variant("12"), Variant::Integer(5), Variant(17.0), 0},
        {'+', Variant("ab"), Variant("cd"), Variant("abcd"), 0},
        {'+', none, Variant("cd"), Variant("cd"), 0},
        {'+', Variant::Single(1.5f), none, Variant::Single(1.5f), 0},
        {'+', none, none, Variant::Integer(0), 0},
        {'+', Variant("abc"), Variant::Integer(5), none, kErrTypeMismatch},
        {'+', Variant::Integer(2147483647), Variant::Integer(1), Variant(2147483648.0), 0},
        {'!', Variant::Integer(2), Variant::Integer(3), Variant::Integer(5), 0},
        {'\0', Variant::Integer(2), Variant::Integer(3), Variant::Integer(5), 0},
    };
    for (const Case& c : cases) {
        // Some operands are tens of thousands of characters long, so the trace shows the first 20.
        SCOPED_TRACE(std::string(1, c.op) + " " + ScriptText(c.a).substr(0, 20) + " " +
                     ScriptText(c.b).substr(0, 20));
        Variant got;
        EXPECT_EQ(ErrorOf([&] { got = Calculate(c.op, c.a, c.b); }), c.error);
        if (c.error == 0) {
            EXPECT_EQ(got, c.expected);
        }
    }
    // "?" draws whole numbers from 1 to b and ignores a.
    std::set<int32_t> seen;
    // With six outcomes, 300 draws leave practically no chance of missing one. Comparing the whole
    // set then proves that both ends are reached and that nothing outside 1 to 6 appears.
    for (int i = 0; i < 300; ++i) {
        const Variant r = Calculate('?', Variant("ignored"), Variant::Integer(6));
        ASSERT_EQ(r.Kind, VariantKind::Integer);
        seen.insert(static_cast<int32_t>(r.Number));
    }
    EXPECT_EQ(seen, (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace vorrik
