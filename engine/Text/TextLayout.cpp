/*
 * Turns parsed characters into placed glyphs in two passes. Build first measures the characters
 * and splits them into lines of Item, then aligns the lines and emits a PlacedGlyph for each
 * character still in one. The bounds and the link list are stored with the glyphs, so the queries
 * below need neither the font nor the parsed text. Each glyph keeps the index of its source
 * character, through which callers reach attributes such as colour.
 */
#include "engine/Text/TextLayout.h"

#include <algorithm>

namespace Engine {
namespace {

// '\r' is listed so that a "\r\n" ending breaks once, at '\n', and the '\r' takes no room.
bool IsZeroWidth(char32_t cp) {
    return cp == 0x200B || cp == 0x200C || cp == 0x200D || cp == 0xFE0E || cp == 0xFE0F || cp == '\r';
}

// A measured character waiting for its line. Position is left out because wrapping may still move
// it to the next line.
struct Item {
    std::size_t index;
    char32_t cp;
    float advance;
    float offset;   // centring inside a monospaced advance
    GlyphMetrics metrics;
    bool space;
    bool zeroWidth;
};

float Width(const std::vector<Item>& line) {
    float w = 0;
    for (auto& it : line) w += it.advance;
    return w;
}

}  // namespace

TextLayout TextLayout::Build(const ParsedRichText& text, const IGlyphMetrics& font, const TextLayoutSettings& s) {
    TextLayout layout;
    layout._links = text.links;
    const float size = s.fontSize;
    const float maxWidth = s.rect.width;
    // A box without width turns wrapping off; otherwise nearly every character would land on a
    // line of its own.
    const bool wrap = s.wrap && maxWidth > 0;

    // Starts with one open line, so lines.back() is valid throughout the loop.
    std::vector<std::vector<Item>> lines(1);
    float pen = 0;
    for (std::size_t i = 0; i < text.chars.size(); ++i) {
        const RichTextChar& c = text.chars[i];
        if (c.codepoint == '\n') {
            lines.emplace_back();
            pen = 0;
            continue;
        }
        Item item{i, c.codepoint, 0, 0, {}, c.codepoint == ' ' || c.codepoint == '\t', IsZeroWidth(c.codepoint)};
        if (!item.zeroWidth) {
            // A tab is measured as a space but keeps its own codepoint in the item.
            item.metrics = font.Glyph(c.codepoint == '\t' ? U' ' : c.codepoint, size);
            item.advance = item.metrics.advance;
            // With 0.6 em at size 20 the advance is 12; a glyph 8 wide gets offset 2. A glyph
            // wider than the fixed advance gets a negative offset and spills equally on both
            // sides.
            if (c.monospace.value > 0) {
                float fixed = c.monospace.em ? c.monospace.value * size : c.monospace.value;
                item.offset = (fixed - item.advance) / 2;
                item.advance = fixed;
            }
        }
        auto& line = lines.back();
        // Spaces and zero-width marks never start a new line, so they may hang past the edge. A
        // character too wide for the box stays on an empty line instead of breaking again. The
        // small tolerance keeps text whose width equals the box from wrapping through float
        // rounding.
        if (wrap && !item.space && !item.zeroWidth && !line.empty() && pen + item.advance > maxWidth + 1e-3f) {
            // With advances of 10 and a width of 45, "ab cd" overflows at 'd' (50): the line
            // becomes "ab", the tail "c" moves down, pen restarts at 10 and 'd' follows it. The
            // consumed space gets no PlacedGlyph, so charIndex can skip values.
            auto lastSpace = std::find_if(line.rbegin(), line.rend(), [](const Item& it) { return it.space; });
            if (lastSpace != line.rend()) {
                // Break at the space: it is consumed, the word after it moves down.
                auto spaceIt = lastSpace.base() - 1;
                std::vector<Item> tail(spaceIt + 1, line.end());
                line.erase(spaceIt, line.end());
                lines.push_back(std::move(tail));
            } else {
                lines.emplace_back();
            }
            pen = Width(lines.back());
        }
        lines.back().push_back(item);
        pen += item.advance;
    }
    // Empty text has no lines, whereas a lone '\n' gives two empty ones that count towards the
    // height.
    if (text.chars.empty()) lines.clear();

    const float ascent = font.Ascent(size);
    const float descent = font.Descent(size);
    const float lineHeight = font.LineHeight(size) * s.lineSpacing;
    const int n = static_cast<int>(lines.size());
    // Descent is negative below the baseline. With ascent 8, descent -2 and line height 12, three
    // lines take 10 + 24 = 34; line spacing adds nothing above the first line or below the last.
    const float blockHeight = n == 0 ? 0 : (ascent - descent) + lineHeight * static_cast<float>(n - 1);

    // Relies on TextAlignment listing its values row by row, three to a row: Bottom is 7, so
    // column 1 and row 2. Reordering the enum breaks this.
    int column = static_cast<int>(s.alignment) % 3;   // 0 left, 1 centre, 2 right
    int row = static_cast<int>(s.alignment) / 3;      // 0 top, 1 middle, 2 bottom
    // Y points up, so the block's top is its largest y. A block 34 high in the middle of a box
    // from 0 to 100 starts at 67.
    float blockTop = row == 0 ? s.rect.YMax()
                   : row == 1 ? s.rect.y + s.rect.height / 2 + blockHeight / 2
                              : s.rect.y + blockHeight;

    float minX = 0, maxX = 0;
    bool any = false;
    for (int l = 0; l < n; ++l) {
        const auto& line = lines[static_cast<std::size_t>(l)];
        float w = Width(line);
        float x = column == 0 ? s.rect.x : column == 1 ? s.rect.x + (s.rect.width - w) / 2 : s.rect.XMax() - w;
        float baseline = blockTop - ascent - lineHeight * static_cast<float>(l);
        // The first line seeds the extents; starting from 0 would stretch the bounds to x = 0 for
        // a box lying elsewhere.
        if (!any) {
            minX = x;
            maxX = x + w;
            any = true;
        } else {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x + w);
        }
        for (const Item& it : line) {
            PlacedGlyph g;
            g.codepoint = it.cp;
            g.charIndex = it.index;
            // Only the pen takes the monospace offset. The cell spans the full advance, so
            // neighbouring cells meet without gaps when links are hit-tested.
            g.pen = {x + it.offset, baseline};
            g.cell = Rect(x, baseline + descent, it.advance, ascent - descent);
            g.metrics = it.metrics;
            g.line = l;
            g.link = text.chars[it.index].link;
            g.visible = !it.space && !it.zeroWidth;
            layout._glyphs.push_back(g);
            x += it.advance;
        }
    }
    layout._lineCount = n;
    // With no lines the bounds shrink to a point at the alignment position, so the text still has
    // a place.
    if (any)
        layout._bounds = Rect(minX, blockTop - blockHeight, maxX - minX, blockHeight);
    else
        layout._bounds = Rect(column == 0 ? s.rect.x : column == 1 ? s.rect.Center().x : s.rect.XMax(), blockTop, 0, 0);
    return layout;
}

// Glyph extents are relative to the pen, so each is shifted by its pen before merging. Glyphs with
// an empty extent are skipped, as they would pull the box towards a bare pen position.
Rect TextLayout::InkBounds() const {
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const PlacedGlyph& g : _glyphs) {
        const GlyphMetrics& m = g.metrics;
        if (!g.visible || m.maxX <= m.minX || m.maxY <= m.minY) continue;
        float x0 = g.pen.x + m.minX, x1 = g.pen.x + m.maxX, y0 = g.pen.y + m.minY, y1 = g.pen.y + m.maxY;
        minX = any ? std::min(minX, x0) : x0;
        maxX = any ? std::max(maxX, x1) : x1;
        minY = any ? std::min(minY, y0) : y0;
        maxY = any ? std::max(maxY, y1) : y1;
        any = true;
    }
    if (!any) return Rect(_bounds.x, _bounds.y, 0, 0);
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Tests cells rather than ink, and does not look at visible, so spaces inside a link count as part
// of it. Where cells overlap, the earlier character wins.
int TextLayout::FindLink(Vector2 point) const {
    for (const auto& g : _glyphs)
        if (g.link >= 0 && g.cell.Contains(point)) return g.link;
    return -1;
}

// The index fits _links because Build copies the list from the same parsed text that gave the
// glyphs their link numbers.
std::string TextLayout::FindLinkId(Vector2 point) const {
    int i = FindLink(point);
    return i < 0 ? std::string() : _links[static_cast<std::size_t>(i)];
}

}  // namespace Engine
