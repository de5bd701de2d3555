/*
 * Turns UTF-8 text with markup into a flat list of characters, each carrying its own colour,
 * monospace width and link index. Parse decodes the whole text first, then walks it once: at each
 * '<' ReadTag tries to read a tag, and a tag that is understood changes the current style and
 * disappears from the output. Anything else is emitted as a character with the style in force at
 * that point. Colours and monospace widths are stacks, while the link is a single current index.
 */
#include "engine/Text/RichTextParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace Engine {
namespace {

std::string Lower(std::u32string_view s) {
    std::string out;
    // ReadTag has already refused names with characters outside ASCII, so the '?' doesn't appear
    // in a tag name.
    for (char32_t c : s) out += c < 128 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '?';
    return out;
}

std::string Ascii(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) RichTextParser::AppendUtf8(out, c);
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "0.75em" gives 0.75 with em set; "30" and "30px" both give 30 in units of the rect. The suffix
// must be lower case, as tag values keep their case.
std::optional<Monospace> ParseMonospace(std::string value) {
    Monospace m;
    std::string number = value;
    if (value.size() > 2 && value.ends_with("em")) {
        m.em = true;
        number = value.substr(0, value.size() - 2);
    } else if (value.size() > 2 && value.ends_with("px")) {
        number = value.substr(0, value.size() - 2);
    }
    if (number.empty()) return std::nullopt;
    // from_chars rejects a leading '.', which ".75em" has.
    if (number[0] == '.') number = "0" + number;
    float v = 0;
    auto r = std::from_chars(number.data(), number.data() + number.size(), v);
    // The whole text must be a number, so "30abc" is refused although from_chars reads the 30, and
    // so is a negative width.
    if (r.ec != std::errc() || r.ptr != number.data() + number.size() || v < 0) return std::nullopt;
    m.value = v;
    return m;
}

struct Tag {
    bool closing = false;
    std::string name;    // lower case
    std::string value;   // as written, quotes removed
    bool hasValue = false;
};

// Reads a tag starting at text[start] == '<'; returns the index after '>' or npos.
std::size_t ReadTag(const std::u32string& text, std::size_t start, Tag& tag) {
    std::size_t end = text.find(U'>', start + 1);
    if (end == std::u32string::npos) return std::u32string::npos;
    std::u32string_view body(text.data() + start + 1, end - start - 1);
    // In "a < b <color=red>" the first '<' would otherwise swallow the real tag. Refusing it here
    // prints that '<' as text, and Parse reaches the tag later.
    if (body.find(U'<') != std::u32string_view::npos) return std::u32string::npos;
    if (!body.empty() && body[0] == U'/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    auto eq = body.find(U'=');
    // Without '=', eq is npos and the name is the whole body.
    std::u32string_view name = body.substr(0, eq);
    if (name.empty()) return std::u32string::npos;
    // Spaces are refused too, so "<color = red>" stays ordinary text.
    for (char32_t c : name)
        if (!(c < 128 && (std::isalnum(static_cast<int>(c)) || c == '-' || c == '_'))) return std::u32string::npos;
    tag.name = Lower(name);
    if (eq != std::u32string_view::npos) {
        tag.hasValue = true;
        std::u32string_view v = body.substr(eq + 1);
        // The length check keeps a lone quote from counting as both the opening and the closing
        // one. Quotes that don't match stay in the value.
        if (v.size() >= 2 && (v.front() == U'"' || v.front() == U'\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        tag.value = Ascii(v);
    }
    return end + 1;
}

}  // namespace

std::u32string RichTextParser::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The sequence runs past the end of the text. Only the lead byte is replaced, so a final
        // E2 82 yields two U+FFFD, one for each byte. Plain ASCII has extra 0 and never gets in
        // here.
        if (i + static_cast<std::size_t>(extra) >= s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            // Only the lead byte is consumed on failure, so the byte that broke the sequence is
            // read afresh: C3 41 gives U+FFFD and then 'A'.
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += cp;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// The reverse of DecodeUtf8, with the length chosen by the size of the value: U+00E9 becomes C3
// A9, and U+20AC becomes E2 82 AC.
void RichTextParser::AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::optional<Color> RichTextParser::ParseColor(std::string_view v) {
    if (!v.empty() && v[0] == '#') {
        std::string_view hex = v.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // All digits are checked before any arithmetic, so the -1 of HexDigit can't leak into a
        // channel.
        for (char c : hex)
            if (HexDigit(c) < 0) return std::nullopt;
        // Alpha starts at 1, so the forms without an alpha part are opaque.
        float ch[4] = {1, 1, 1, 1};
        if (hex.size() <= 4) {
            // Multiplying by 17 doubles the digit: 8 becomes 136, the same as hex 88, and F
            // becomes 255.
            for (std::size_t i = 0; i < hex.size(); ++i) ch[i] = HexDigit(hex[i]) * 17 / 255.f;
        } else {
            for (std::size_t i = 0; i < hex.size() / 2; ++i)
                ch[i] = (HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.f;
        }
        return Color(ch[0], ch[1], ch[2], ch[3]);
    }
    std::string name(v);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == "black") return Color(0, 0, 0);
    if (name == "white") return Color(1, 1, 1);
    if (name == "red") return Color(1, 0, 0);
    if (name == "green") return Color(0, 1, 0);
    if (name == "blue") return Color(0, 0, 1);
    if (name == "yellow") return Color(1, 1, 0);
    if (name == "orange") return Color(1, 128 / 255.f, 0);
    if (name == "purple") return Color(160 / 255.f, 32 / 255.f, 240 / 255.f);
    return std::nullopt;
}

std::string ParsedRichText::PlainText() const {
    std::string out;
    for (auto& c : chars) RichTextParser::AppendUtf8(out, c.codepoint);
    return out;
}

ParsedRichText RichTextParser::Parse(std::string_view utf8, bool richText) {
    ParsedRichText result;
    std::u32string text = DecodeUtf8(utf8);
    std::vector<Color> colors;
    std::vector<Monospace> spaces;
    // Links don't nest: a new one replaces the current index, and any closing tag sets it back to
    // -1.
    int link = -1;
    auto emit = [&](char32_t cp) {
        RichTextChar c;
        c.codepoint = cp;
        // The innermost open colour wins. With none open the colour stays unset, which leaves the
        // choice to the text component.
        if (!colors.empty()) c.color = colors.back();
        if (!spaces.empty()) c.monospace = spaces.back();
        c.link = link;
        result.chars.push_back(c);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == U'<') {
            Tag tag;
            std::size_t next = ReadTag(text, i, tag);
            bool known = false;
            if (next != std::u32string::npos) {
                if (tag.name == "color") {
                    if (tag.closing && !tag.hasValue) {
                        // A closing tag with nothing open is still consumed, so it doesn't show up
                        // in the text.
                        if (!colors.empty()) colors.pop_back();
                        known = true;
                    } else if (!tag.closing && tag.hasValue) {
                        // A value that can't be read leaves known false, and the tag is then
                        // printed as written.
                        if (auto c = ParseColor(tag.value)) {
                            colors.push_back(*c);
                            known = true;
                        }
                    }
                } else if (tag.name == "mspace") {
                    if (tag.closing && !tag.hasValue) {
                        if (!spaces.empty()) spaces.pop_back();
                        known = true;
                    } else if (!tag.closing && tag.hasValue) {
                        if (auto m = ParseMonospace(tag.value)) {
                            spaces.push_back(*m);
                            known = true;
                        }
                    }
                } else if (tag.name == "link") {
                    if (tag.closing && !tag.hasValue) {
                        link = -1;
                        known = true;
                    } else if (!tag.closing) {
                        // Each opening tag adds an entry, even for an id seen before, so two
                        // separate links with the same id get different indices. Without a value
                        // the id is empty.
                        result.links.push_back(tag.value);
                        link = static_cast<int>(result.links.size()) - 1;
                        known = true;
                    }
                }
            }
            if (known) {
                i = next;
                continue;
            }
        }
        // After a refused tag only the '<' is emitted, and scanning goes on with the very next
        // character. The rest of the would-be tag comes out the same way.
        emit(text[i]);
        ++i;
    }
    return result;
}

}  // namespace Engine
