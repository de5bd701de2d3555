#pragma once
// Rich text as the game's texts use it. Known tags (names case-insensitive, values
// optionally in quotes):
//   <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name> ... </color>   colours nest; a colour
//       left open runs to the end of the text
//   <mspace=0.75em> / <mspace=30> ... </mspace>   every character takes the same
//       advance: a multiple of the font size ("em") or units of the text's rect
//   <link="id"> ... </link>   the characters between belong to link "id"
// Any other tag, or a known tag with a value we cannot read, is ordinary text and is
// shown exactly as written, angle brackets included.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Math.h"

namespace Engine {

struct Monospace {
    float value = 0;   // 0: proportional
    bool em = false;   // value is a multiple of the font size
    bool operator==(const Monospace&) const = default;
};

// One visible character (code point) with the styling that applies to it.
struct RichTextChar {
    char32_t codepoint = 0;
    std::optional<Color> color;   // none: the text component's own colour
    Monospace monospace;
    int link = -1;                // index into ParsedRichText::links, or -1
};

struct ParsedRichText {
    std::vector<RichTextChar> chars;
    std::vector<std::string> links;   // link ids in order of appearance

    // The characters as UTF-8, tags removed.
    std::string PlainText() const;
};

class RichTextParser {
public:
    // With richText false every character is shown as written.
    static ParsedRichText Parse(std::string_view utf8, bool richText = true);

    // Reads "#RRGGBB" and friends or a colour name; none when it is neither.
    static std::optional<Color> ParseColor(std::string_view value);

    // Decodes UTF-8; invalid bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);
    static void AppendUtf8(std::string& out, char32_t cp);
};

}  // namespace Engine
