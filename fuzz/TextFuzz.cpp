// The composite formatter and the rich-text parser on any text: a format either
// formats or throws FormatException; the parser takes anything.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/Text/CompositeFormat.h"
#include "engine/Text/RichTextParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)Engine::CompositeFormat::Format(
            text, {7, -3, 2.5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e300,
                   std::numeric_limits<long long>::min(), "text", 0.1f});
    } catch (const Engine::FormatException&) {
    }
    (void)Engine::RichTextParser::Parse(text, true);
    (void)Engine::RichTextParser::Parse(text, false);
    (void)Engine::RichTextParser::ParseColor(text);
    return 0;
}
