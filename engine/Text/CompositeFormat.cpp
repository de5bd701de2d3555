/*
 * Expands composite templates such as "{0,5:D2}" into text. Format scans the template once from
 * left to right, copies literal characters and passes each item's format text to
 * FormatArg::ToString, which chooses the integer, floating-point or string route by the type held.
 * The number routes share ParseNumberFormat and the Fixed helper, and padding to the alignment
 * width happens last, on the finished text. Malformed templates, missing arguments and unsupported
 * number formats throw FormatException, so no partial result is returned.
 */
#include "engine/Text/CompositeFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Engine {
namespace {

[[noreturn]] void Fail(std::string_view format, std::string_view why) {
    throw FormatException("invalid composite format \"" + std::string(format) + "\": " + std::string(why));
}

// "D2" -> letter 'D', precision 2; "" -> letter 0. Precision -1 when not given.
struct NumberFormat {
    char letter = 0;
    int precision = -1;
};

// Checks only the digits after the letter. An unknown letter passes through here and is rejected
// by the default case of the caller's switch.
NumberFormat ParseNumberFormat(std::string_view format) {
    NumberFormat s;
    if (format.empty()) return s;
    s.letter = format[0];
    if (format.size() > 1) {
        int p = 0;
        for (char c : format.substr(1)) {
            if (c < '0' || c > '9') throw FormatException("unsupported number format \"" + std::string(format) + "\"");
            p = p * 10 + (c - '0');
            // Tested after each digit, so p never exceeds 999 and cannot overflow however long the
            // text is. The limit of 99 also bounds the output that Fixed and Exponential must fit
            // in their buffers.
            if (p > 99) throw FormatException("precision out of range in \"" + std::string(format) + "\"");
        }
        s.precision = p;
    }
    return s;
}

std::string Group(std::string digits) {
    // digits: only the integer part, no sign.
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[i];
        int left = n - 1 - i;
        // A comma follows a digit when a multiple of three digits remains: in "1234567" that is
        // after 1 (six left) and after 4 (three left), giving "1,234,567".
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

std::string Fixed(double v, int decimals, bool grouped) {
    // The largest double has 309 integer digits; with a sign, a point and 99 decimals that makes
    // 410 characters, which fits.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    bool negative = !s.empty() && s[0] == '-';
    // The sign must go before grouping, which counts characters: "-123" would otherwise become
    // "-,123".
    if (negative) s.erase(0, 1);
    auto dot = s.find('.');
    // With zero decimals there is no point; dot is then npos and substr takes the whole text.
    std::string intPart = s.substr(0, dot);
    std::string frac = dot == std::string::npos ? "" : s.substr(dot);
    if (grouped) intPart = Group(intPart);
    std::string result = intPart + frac;
    // "-0.00" prints as "0.00" in the invariant culture since the value shown is zero.
    bool allZero = result.find_first_not_of("0.,") == std::string::npos;
    // With two decimals, -0.004 loses its sign and prints "0.00", while -0.006 prints "-0.01".
    return (negative && !allZero ? "-" : "") + result;
}

std::string Exponential(double v, int decimals, char letter) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*e", decimals, v);
    std::string s = buf;
    auto e = s.find('e');
    std::string mantissa = s.substr(0, e);
    // printf writes a sign and at least two exponent digits, and the loops below bring these to at
    // least three: 1234.5 with two decimals goes from "1.23e+03" to "1.23E+003".
    char sign = s[e + 1];
    std::string exp = s.substr(e + 2);
    while (exp.size() < 3) exp = "0" + exp;
    while (exp.size() > 3 && exp[0] == '0') exp.erase(0, 1);
    return mantissa + (letter == 'e' ? "e" : "E") + sign + exp;
}

// Shortest round-trip text; scientific from 1E+15 (1E+7 for floats) and from 1E-05 down.
template <typename F>
std::string Shortest(F v, int maxExponent) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Negative zero keeps its sign here, whereas Fixed drops it.
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    char buf[64];
    // Without a precision, to_chars gives the fewest digits that read back as the same F. Keeping
    // F as float matters: 0.1f yields just the digit 1, but widened to double it would need many
    // more.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string s(buf, r.ptr);
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    auto e = s.find('e');
    int exponent = std::stoi(s.substr(e + 1));
    std::string digits = s.substr(0, e);
    // From here the value is the digit string with a point after its first digit, times ten to the
    // exponent; the branches below only place the point.
    if (auto dot = digits.find('.'); dot != std::string::npos) digits.erase(dot, 1);
    std::string out;
    if (exponent >= maxExponent || exponent < -4) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char eb[16];
        // Two exponent digits are a minimum, as in "1.5E-07"; a longer exponent is written whole,
        // as in "1E+100".
        std::snprintf(eb, sizeof eb, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += eb;
    } else if (exponent < 0) {
        // For 0.00012 the digits are "12" and the exponent is -4, so three zeros go in between.
        out = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        auto intLen = static_cast<std::size_t>(exponent + 1);
        // 1500 has digits "15" and intLen 4, so two zeros are appended; 12.5 has digits "125" and
        // intLen 2, so the point falls after "12".
        if (digits.size() <= intLen) {
            out = digits + std::string(intLen - digits.size(), '0');
        } else {
            out = digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
    }
    return (negative ? "-" : "") + out;
}

std::string FormatInteger(std::int64_t v, std::string_view format) {
    NumberFormat nf = ParseNumberFormat(format);
    switch (nf.letter) {
        case 0:
            return std::to_string(v);
        case 'D':
        case 'd': {
            // Negating in unsigned arithmetic keeps the smallest int64 valid: its magnitude, 2^63,
            // does not fit the signed type.
            std::uint64_t mag = v < 0 ? 0ull - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
            std::string digits = std::to_string(mag);
            // Precision counts digits without the sign, so -5 with "D3" gives "-005".
            if (nf.precision > 0 && static_cast<int>(digits.size()) < nf.precision)
                digits.insert(0, static_cast<std::size_t>(nf.precision) - digits.size(), '0');
            return (v < 0 ? "-" : "") + digits;
        }
        case 'X':
        case 'x': {
            std::uint64_t bits = static_cast<std::uint64_t>(v);
            // A value that fits 32 bits prints as a 32-bit integer does (-1 -> FFFFFFFF).
            if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
                bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
            char buf[32];
            std::snprintf(buf, sizeof buf, nf.letter == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
            std::string digits = buf;
            if (nf.precision > 0 && static_cast<int>(digits.size()) < nf.precision)
                digits.insert(0, static_cast<std::size_t>(nf.precision) - digits.size(), '0');
            return digits;
        }
        case 'N':
        case 'n':
            return Fixed(static_cast<double>(v), nf.precision < 0 ? 2 : nf.precision, true);
        case 'F':
        case 'f':
            return Fixed(static_cast<double>(v), nf.precision < 0 ? 2 : nf.precision, false);
        default:
            throw FormatException("unsupported integer format \"" + std::string(format) + "\"");
    }
}

template <typename F>
std::string FormatFloating(F v, std::string_view format) {
    NumberFormat nf = ParseNumberFormat(format);
    // Every floating-point format prints the invariant words for these (printf's
    // "inf" and "nan" would come out mangled by the digit handling below).
    const bool known = std::string_view("GgRrFfNnEe").find(nf.letter) != std::string_view::npos || nf.letter == 0;
    // An unsupported letter skips these two returns and throws from the switch, so a bad format
    // fails for NaN and infinity as it does for ordinary values.
    if (known && std::isnan(v)) return "NaN";
    if (known && std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    switch (nf.letter) {
        case 0:
        case 'G':
        case 'g':
        case 'R':
        case 'r':
            // Only G takes a precision, as a count of significant digits. "G0" and any precision
            // after R fall through to the shortest form.
            if (nf.precision > 0 && (nf.letter == 'G' || nf.letter == 'g')) {
                char buf[512];
                std::snprintf(buf, sizeof buf, "%.*G", nf.precision, static_cast<double>(v));
                return buf;
            }
            // The limit depends on the type: ten million prints as "1E+07" from a float but as
            // "10000000" from a double.
            return Shortest(v, std::is_same_v<F, float> ? 7 : 15);
        case 'F':
        case 'f':
            return Fixed(static_cast<double>(v), nf.precision < 0 ? 2 : nf.precision, false);
        case 'N':
        case 'n':
            return Fixed(static_cast<double>(v), nf.precision < 0 ? 2 : nf.precision, true);
        case 'E':
        case 'e':
            return Exponential(static_cast<double>(v), nf.precision < 0 ? 6 : nf.precision, nf.letter);
        default:
            throw FormatException("unsupported floating-point format \"" + std::string(format) + "\"");
    }
}

}  // namespace

std::string FormatArg::ToString(std::string_view format) const {
    if (auto* i = std::get_if<std::int64_t>(&_value)) return FormatInteger(*i, format);
    if (auto* f = std::get_if<float>(&_value)) return FormatFloating(*f, format);
    if (auto* d = std::get_if<double>(&_value)) return FormatFloating(*d, format);
    // Strings come back unchanged; their format text is neither applied nor checked.
    return std::get<std::string>(_value);
}

std::string CompositeFormat::Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0, n = format.size();
    while (i < n) {
        char c = format[i];
        // Outside an item a closing brace is valid only when doubled, so "{{0}}" yields the
        // literal text "{0}".
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Fail(format, "unmatched '}'");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // An item: {index[,alignment][:format]}
        ++i;
        auto skipSpaces = [&] { while (i < n && format[i] == ' ') ++i; };
        skipSpaces();
        if (i >= n || format[i] < '0' || format[i] > '9') Fail(format, "expected an argument index");
        std::size_t index = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<std::size_t>(format[i] - '0');
            // Checked per digit, so index cannot overflow before the limit is noticed.
            if (index > 1000000) Fail(format, "argument index too large");
            ++i;
        }
        skipSpaces();
        int alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            skipSpaces();
            bool negative = false;
            if (i < n && format[i] == '-') {
                negative = true;
                ++i;
            }
            if (i >= n || format[i] < '0' || format[i] > '9') Fail(format, "expected an alignment");
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                alignment = alignment * 10 + (format[i] - '0');
                if (alignment > 100000) Fail(format, "alignment too large");
                ++i;
            }
            // The sign only selects the side: negative puts the text on the left and the padding
            // after it.
            if (negative) alignment = -alignment;
            skipSpaces();
        }
        std::string_view itemFormat;
        if (i < n && format[i] == ':') {
            std::size_t start = ++i;
            while (i < n && format[i] != '}') {
                if (format[i] == '{') Fail(format, "'{' inside a format item");
                ++i;
            }
            // The format text is taken verbatim, spaces included, up to the closing brace. An
            // empty one, as in "{0:}", acts like no format at all.
            itemFormat = format.substr(start, i - start);
        }
        // Catches both a template that ends inside an item and stray characters after the index or
        // alignment, as in "{0 x}".
        if (i >= n || format[i] != '}') Fail(format, "unterminated format item");
        ++i;
        // Tested once the item is fully parsed, so a syntax error in it is reported ahead of a
        // missing argument.
        if (index >= args.size())
            throw FormatException("composite format \"" + std::string(format) + "\" uses argument " +
                                  std::to_string(index) + " but has " + std::to_string(args.size()));
        std::string text = args[index].ToString(itemFormat);
        // Alignment counts code points, so Cyrillic pads like Latin.
        std::size_t length = 0;
        // Counts every byte except UTF-8 continuation bytes, whose top bits are 10, so a two-byte
        // letter adds one.
        for (unsigned char ch : text)
            if ((ch & 0xC0) != 0x80) ++length;
        std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        // "42" under "{0,5}" gets three spaces before it, and under "{0,-5}" three after. Text
        // already at or over the width is never cut.
        if (length < width) {
            std::string pad(width - length, ' ');
            text = alignment < 0 ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

}  // namespace Engine
