// The lesson's expressions: what they evaluate to, bit for bit, and the
// column and words of every kind of error. Expected values are worked out
// in Python (tests/lekcja/tables.py has the way), with the same order of
// operations: x^3 as (x*x)*x, as the parser defines whole powers.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <string>

#include "liczby/expression.h"

namespace {

using lekcja::Expression;
using lekcja::FieldError;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The same double, NaN matching NaN. A value of sin, cos, tan, exp or log
// is exact where the C library is the one Python used (glibc); elsewhere
// it agrees to 1e-12 of its size or of 1, whichever is larger: MinGW's sin
// is the x87's, which near a multiple of pi is close only in absolute terms.
::testing::AssertionResult same(double got, double want, bool library)
{
    if ((std::isnan(got) && std::isnan(want)) || (got == want && std::signbit(got) == std::signbit(want)))
        return ::testing::AssertionSuccess();
#if !defined(__GLIBC__)
    if (library && std::fabs(got - want) <= 1e-12 * std::fmax(1, std::fabs(want)))
        return ::testing::AssertionSuccess();
#else
    (void)library;
#endif
    return ::testing::AssertionFailure() << std::setprecision(17) << "got " << got << ", expected " << want;
}

bool calls_the_library(const std::string& text)
{
    for (const char* name : {"sin", "cos", "tan", "exp", "log"})
        if (text.find(name) != std::string::npos)
            return true;
    return false;
}

TEST(Expression, EvaluatesAsCAndIeee754Do)
{
    struct Case {
        const char* text;
        double x;
        double want;
    };
    const Case cases[] = {
        // ^ binds tighter than unary minus and groups to the right.
        {"-x^2", 3.0, -9.0},
        {"2^3^2", 0.0, 512.0},
        {"-2^2", 0.0, -4.0},
        {"(-2)^2", 0.0, 4.0},
        {"2^-1", 0.0, 0.5},
        {"2^-x^2", 1.5, 0.21022410381342863},
        {"x^-2", 3.0, 0.1111111111111111},
        {"0^0", 0.0, 1.0},
        // The others group to the left, * / before + -.
        {"x-1-1", 5.0, 3.0},
        {"8/2/2", 0.0, 2.0},
        {"1+2*3", 0.0, 7.0},
        {"(1+2)*3", 0.0, 9.0},
        // Whole powers are products: pow(1.3, 3) would give 2.197.
        {"x^3", 1.3, 2.1970000000000005},
        {"x^4", 0.7, 0.24009999999999992},
        {"x^0.5", 2.0, 1.4142135623730951},
        // Values, never a crash.
        {"1/x", 0.0, inf},
        {"-1/x", 0.0, -inf},
        {"log(0)", 0.0, -inf},
        {"sqrt(-1)", 0.0, nan},
        {"x*log(x)", 0.0, nan},
        {"pi", 0.0, 3.141592653589793},
        {"e", 0.0, 2.718281828459045},
        {"exp(1)", 0.0, 2.718281828459045},
        {"1e-3", 0.0, 0.001},
        {".5 + 5.", 0.0, 5.5},
        {"2E+2", 0.0, 200.0},
        {"sin(pi)", 0.0, 1.2246467991473532e-16},
        {"cos(x)", 1.0, 0.5403023058681398},
        {"tan(x)", 1.0, 1.5574077246549023},
        {"abs(x - 3)", 1.0, 2.0},
        {"130*sin(x/-180)", 333.1308230375284, -124.93970470640448},
        {"x^4-4*x^2+x", 1.3, -2.6039000000000003},
        {" ( x - 2 ) ^ 2 ", 1.9098300562505255, 0.008130618755783399},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = lekcja::parse_expression(c.text);
        ASSERT_TRUE(std::holds_alternative<Expression>(parsed)) << std::get<FieldError>(parsed).message;
        EXPECT_TRUE(same(std::get<Expression>(parsed)(c.x), c.want, calls_the_library(c.text))) << "at x = " << c.x;
    }
}

TEST(Expression, AnErrorNamesTheColumnOfItsTokenAndWhatWasExpected)
{
    struct Case {
        std::string text;
        int column;
        const char* words;
    };
    const Case cases[] = {
        {"2x", 2, "expected an operator, found 'x'"},
        {"2 x", 3, "expected an operator, found 'x'"},
        {"sin(x", 6, "expected ')'"},
        {"(x", 3, "expected ')'"},
        {"x^", 3, "expected a number, x, pi, e, a function or '(', found the end"},
        {"x^  ", 5, "found the end"},
        {"", 1, "found the end"},
        {"x**2", 2, "use ^"},
        {"x+**2", 3, "use ^"},
        {"x + * 2", 5, "found '*'"},
        {"foo(x)", 1, "unknown name 'foo'"},
        {"pi2", 1, "unknown name 'pi2'"},
        {"sin x", 5, "expected '(' after sin"},
        {"sin()", 5, "found ')'"},
        {"pi(2)", 3, "expected an operator, found '('"},
        {"x)", 2, "')' without its '('"},
        {"1.2.3", 4, "found '.3'"},
        {"1e999", 1, "out of the range of double"},
        {"x $ 1", 3, "found '$'"},
        // A character of two bytes is named whole.
        {"x+2\xC2\xB7x", 4, "found '\xC2\xB7'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = lekcja::parse_expression(c.text);
        ASSERT_TRUE(std::holds_alternative<FieldError>(parsed));
        const FieldError& e = std::get<FieldError>(parsed);
        EXPECT_EQ(e.field, "f");
        EXPECT_EQ(e.column, c.column);
        EXPECT_NE(e.message.find(c.words), std::string::npos) << e.message;
    }
}

// Nesting deep enough to exhaust the parser's stack is refused instead.
TEST(Expression, DeepNestingIsAnErrorNotACrash)
{
    for (const std::string prefix : {"(", "-", "2^"}) {
        std::string text;
        for (int i = 0; i < 100000; ++i)
            text += prefix;
        text += "x";
        if (prefix == "(")
            text += std::string(100000, ')');
        SCOPED_TRACE(prefix);
        const auto parsed = lekcja::parse_expression(text);
        ASSERT_TRUE(std::holds_alternative<FieldError>(parsed));
        EXPECT_NE(std::get<FieldError>(parsed).message.find("nested too deeply"), std::string::npos);
    }
}

} // namespace
