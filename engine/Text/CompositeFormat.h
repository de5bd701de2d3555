#pragma once
// The composite formats of the game's texts: "{0}", "{1}", "{0:D2}", "{0,5}",
// "{{" and "}}", with invariant-culture numbers (a '.' decimal point, no grouping
// unless asked for with N).
//
// Item syntax: {index[,alignment][:format]}. Formats for integers: D[n] (at least n
// digits), X/x[n] (hexadecimal), N[n] (grouped with ',', n decimals, default 2),
// F[n] (n decimals, default 2); no format prints plain decimal digits. Floating
// point: F[n], N[n], E[n], D is an error; no format prints the shortest text that
// reads back the same value, switching to "1E+15" style for very large or small
// magnitudes; NaN and the infinities print "NaN", "Infinity" and "-Infinity" in every
// format. Strings ignore the format. A malformed item, an unmatched brace or
// an index without an argument throws FormatException, as the formats are data
// that must fail loudly.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

class FormatException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// One argument of a composite format: an integer, a float, a double or a string.
class FormatArg {
public:
    FormatArg(int v) : _value(static_cast<std::int64_t>(v)) {}
    FormatArg(long v) : _value(static_cast<std::int64_t>(v)) {}
    FormatArg(long long v) : _value(static_cast<std::int64_t>(v)) {}
    FormatArg(unsigned v) : _value(static_cast<std::int64_t>(v)) {}
    FormatArg(unsigned long v) : _value(static_cast<std::int64_t>(v)) {}
    FormatArg(unsigned long long v) : _value(static_cast<std::int64_t>(v)) {}
    FormatArg(float v) : _value(v) {}
    FormatArg(double v) : _value(v) {}
    FormatArg(bool v) : _value(std::string(v ? "True" : "False")) {}
    FormatArg(const char* v) : _value(std::string(v ? v : "")) {}
    FormatArg(std::string v) : _value(std::move(v)) {}
    FormatArg(std::string_view v) : _value(std::string(v)) {}

    // The argument as it prints with the given format string ("" for none).
    std::string ToString(std::string_view format) const;

private:
    std::variant<std::int64_t, float, double, std::string> _value;
};

class CompositeFormat {
public:
    static std::string Format(std::string_view format, std::span<const FormatArg> args);
    static std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
        return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
    }
    template <typename... A>
    static std::string Of(std::string_view format, const A&... args) {
        const FormatArg list[] = {FormatArg(args)..., FormatArg("")};
        return Format(format, std::span<const FormatArg>(list, sizeof...(A)));
    }
};

}  // namespace Engine
