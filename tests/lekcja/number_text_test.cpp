// The numbers' text the printf way, the web build's: built here from the
// same source with LEKCJA_PRINTF_NUMBERS, each form against this C++
// library's to_chars and from_chars, over hand-picked edges and 50,000
// random doubles of every magnitude.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "liczby/number_text.h"

namespace {

using lekcja::fixed_digits;
using lekcja::read_number;
using lekcja::shortest;
using lekcja::significant_digits;

// A negative precision picks the to_chars overload for the shortest text that reads back as the
// same double, and format is then ignored. to_chars writes no terminating zero, so the end of the
// string comes from r.ptr.
std::string chars(double v, std::chars_format format, int precision)
{
    std::array<char, 400> buffer;
    const auto r = precision < 0 ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), v)
                                 : std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, format, precision);
    return std::string(buffer.data(), r.ptr);
}

// An ASSERT that fails here returns from this function only, so a caller that wants to stop has to
// ask HasFatalFailure. v must not be NaN, as the last comparison would fail for it.
void same_forms(double v)
{
    SCOPED_TRACE(chars(v, std::chars_format::general, 17));
    ASSERT_EQ(shortest(v), chars(v, std::chars_format::general, -1));
    ASSERT_EQ(significant_digits(v, 17), chars(v, std::chars_format::general, 17));
    ASSERT_EQ(significant_digits(v, 3), chars(v, std::chars_format::general, 3));
    // The limit keeps fixed notation to numbers of some 30 digits before the point, and leaves out
    // the infinities.
    if (std::fabs(v) < 1e30) {
        ASSERT_EQ(fixed_digits(v, 6), chars(v, std::chars_format::fixed, 6));
    }
    const std::string text = shortest(v);
    // Zero and minus zero compare equal here; their sign is checked through the texts above.
    ASSERT_EQ(read_number(text), v);
}

TEST(NumbersThePrintfWay, EveryFormIsToCharsOnTheEdges)
{
    // Where fixed and scientific are as long (1200 against 1.2e+03: fixed
    // wins), where one digit more changes the choice, zeros, the ends of
    // double's range and its subnormals.
    const double edges[] = {0.0,    -0.0,    1,      -1,       0.5,     1e-3,    1e-5,   1e-6,   1200,  12000000,
                            100000, 1e15,    1e16,   1e17,     1e21,    1e22,    123456789, 0.1,  0.2,   1.0 / 3,
                            2.0 / 3, -2.5e-7, 9.5,   99.5,     1e100,   1e-100,  5e-324, 2.2250738585072014e-308,
                            std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            1.9993329695254944, 2.0001983208840555, 282.7433388230814};
    for (double v : edges)
        same_forms(v);
}

TEST(NumbersThePrintfWay, EveryFormIsToCharsForRandomDoubles)
{
    // The seed is fixed and the standard defines this generator's sequence, so a failure comes
    // back on every run.
    std::mt19937_64 random(20270101);
    for (int i = 0; i < 50000; ++i) {
        double v;
        // Random bits taken as a double spread the values over all exponents, where a uniform
        // distribution would give almost only large ones.
        const std::uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        if (std::isnan(v))
            continue;
        same_forms(v);
        // Stops at the first bad value instead of reporting thousands.
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(NumbersThePrintfWay, ReadsWhatFromCharsReadsAndRefusesTheRest)
{
    // true means that the whole text is read. strtod alone would also take a leading space, a plus
    // sign and 0x10, which from_chars refuses. Too large or too small is refused as well, but
    // 1e-310 is a subnormal and 0e-400 is simply zero.
    const std::pair<const char*, bool> cases[] = {
        {"-2", true},   {"1e-3", true},  {".5", true},     {"inf", true},   {"-infinity", true}, {"nan", true},
        {"5.", true},   {"", false},     {" 1", false},    {"1 ", false},   {"+1", false},       {"0x10", false},
        {"1e", false},  {"e5", false},   {"1e999", false}, {"--1", false},  {"1,5", false},      {"nan(1)", true},
        {"1e-310", true}, {"1e-400", false}, {"0e-400", true}};
    for (const auto& [text, read] : cases) {
        SCOPED_TRACE(text);
        double want = 0;
        const std::string_view t = text;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), want);
        // The end pointer matters: from 1e from_chars reads 1 and stops before the e without an
        // error.
        const bool from_chars_reads = r.ec == std::errc() && r.ptr == t.data() + t.size() && !t.empty();
        ASSERT_EQ(from_chars_reads, read) << "the case itself is wrong";
        const auto got = read_number(text);
        ASSERT_EQ(got.has_value(), read);
        // NaN equals nothing, itself included, so for it only the fact of being read is checked.
        if (read && !std::isnan(want)) {
            EXPECT_EQ(*got, want);
        }
    }
}

} // namespace
