/*
 * Checks composite formatting of indexed items with optional alignment and format specifiers. A
 * table of format, arguments and expected text runs through one parameterised test; separate tests
 * cover the variadic helper and the formats that must throw.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Text/CompositeFormat.h"

using Engine::CompositeFormat;
using Engine::FormatArg;
using Engine::FormatException;

namespace {

struct FormatCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

class CompositeFormatCases : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CompositeFormatCases, FormatsAsInvariantCulture) {
    const auto& c = GetParam();
    EXPECT_EQ(CompositeFormat::Format(c.format, c.args), c.expected) << c.format;
}

// The digit count of D leaves out the sign, so -5 becomes -05. Doubled braces are literal: {{{0}}}
// is a brace, an item and a brace. Positive alignment pads on the left and negative on the right,
// counting characters and not bytes, so the two Cyrillic letters in a width of 3 get one space.
// Infinities and NaN ignore the specifier, and -0.04 rounded to one decimal loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Formats, CompositeFormatCases,
    ::testing::Values(
        FormatCase{"{0:D2}", {5}, "05"},
        FormatCase{"{0:D2}", {123}, "123"},
        FormatCase{"{0:D2}", {-5}, "-05"},
        FormatCase{"{0:D2}:{1:D2}", {2, 5}, "02:05"},
        FormatCase{"{0}\nLvl", {5}, "5\nLvl"},
        FormatCase{"{0}/{1}", {3, 7}, "3/7"},
        FormatCase{"{0}/<color=#5ff53d>{1}", {3, 7}, "3/<color=#5ff53d>7"},
        FormatCase{"{1}{0}{1}", {"a", "b"}, "bab"},
        FormatCase{"{{{0}}}", {1}, "{1}"},
        FormatCase{"}}{{", {}, "}{"},
        FormatCase{"{0,4}|{0,-4}|", {7}, "   7|7   |"},
        FormatCase{"{0}", {1.5}, "1.5"},
        FormatCase{"{0}", {0.1f}, "0.1"},
        FormatCase{"{0}", {1e20}, "1E+20"},
        FormatCase{"{0:E}|{0:F1}|{0:N}|{0}", {std::numeric_limits<double>::infinity()}, "Infinity|Infinity|Infinity|Infinity"},
        FormatCase{"{0:E2}|{0:G3}", {-std::numeric_limits<float>::infinity()}, "-Infinity|-Infinity"},
        FormatCase{"{0:E}|{0:e}|{0:F}", {std::numeric_limits<double>::quiet_NaN()}, "NaN|NaN|NaN"},
        FormatCase{"{0}", {0.00001}, "1E-05"},
        FormatCase{"{0:F2}", {2.005}, "2.00"},   // 2.005 is 2.00499… in binary
        FormatCase{"{0:F1}", {-0.04}, "0.0"},
        FormatCase{"{0:N0}", {1234567}, "1,234,567"},
        FormatCase{"{0:X}", {255}, "FF"},
        FormatCase{"{0:x4}", {255}, "00ff"},
        FormatCase{"{0}", {"Привет"}, "Привет"},
        FormatCase{"{0,3}", {"яж"}, " яж"}));

TEST(CompositeFormat, VariadicHelperMatchesList) {
    EXPECT_EQ(CompositeFormat::Of("{0:D2}:{1:D2}", 1, 30), "01:30");
    EXPECT_EQ(CompositeFormat::Of("no items"), "no items");
}

TEST(CompositeFormat, MalformedFormatsThrow) {
    // Only one argument is passed, which puts {1} out of range. The others have unbalanced braces,
    // an index that is no number or an unknown specifier.
    for (const char* bad : {"{", "}", "{0", "{a}", "{1}", "{0:D2", "x } y", "{0:Q}"})
        EXPECT_THROW(CompositeFormat::Format(bad, {1}), FormatException) << bad;
    // D takes integers only; a fractional argument throws instead of being rounded.
    EXPECT_THROW(CompositeFormat::Format("{0:D2}", {1.5}), FormatException);
}

}  // namespace
