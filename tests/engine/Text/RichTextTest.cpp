/*
 * Checks the path from marked-up text to placed glyphs. The parser strips the tags it knows and
 * gives each remaining character its colour, monospace and link; the layout then turns those
 * characters into lines, cells and pens inside a rectangle. The layout tests use made-up metrics
 * with round numbers, so positions can be worked out by hand. The y axis points up: the first line
 * has the largest y.
 */
#include <gtest/gtest.h>

#include "engine/Text/RichTextParser.h"
#include "engine/Text/TextLayout.h"

using namespace Engine;

namespace {

// Every glyph 10 wide at size 10 (scales with size); ascent 8, descent -2, line 12.
class FixedMetrics : public IGlyphMetrics {
public:
    // The letter i is narrower, 4 against 10, so that centring in a monospace cell shows. Spaces
    // get a height here like other characters, so leaving them out of the ink is up to the layout.
    GlyphMetrics Glyph(char32_t cp, float size) const override {
        GlyphMetrics m;
        float k = size / 10;
        m.advance = (cp == U'i' ? 4 : 10) * k;
        m.maxX = m.advance;
        m.maxY = 7 * k;
        return m;
    }
    float Ascent(float size) const override { return 8 * size / 10; }
    float Descent(float size) const override { return -2 * size / 10; }
    float LineHeight(float size) const override { return 12 * size / 10; }
};

TEST(RichText, KnownTagsAreRemovedAndStyle) {
    auto p = RichTextParser::Parse("a<color=#ff0000>b</color>c<mspace=.75em>d</mspace>e");
    EXPECT_EQ(p.PlainText(), "abcde");
    ASSERT_EQ(p.chars.size(), 5u);
    EXPECT_FALSE(p.chars[0].color);
    ASSERT_TRUE(p.chars[1].color);
    EXPECT_EQ(*p.chars[1].color, Color(1, 0, 0, 1));
    EXPECT_FALSE(p.chars[2].color);
    // The value stays relative to the font size here; the layout resolves it, for example .75em at
    // size 20 to 15.
    EXPECT_EQ(p.chars[3].monospace, (Monospace{0.75f, true}));
    EXPECT_EQ(p.chars[4].monospace.value, 0);
}

TEST(RichText, UnclosedColourRunsToTheEndAndColoursNest) {
    auto p = RichTextParser::Parse("3/<color=#5ff53d>7<color=#000>x</color>y");
    EXPECT_EQ(p.PlainText(), "3/7xy");
    Color green(0x5f / 255.f, 0xf5 / 255.f, 0x3d / 255.f, 1);
    // The inner closing tag brings back the outer colour, not the default, and the outer one is
    // never closed, so it still holds for the y.
    EXPECT_EQ(*p.chars[2].color, green);
    EXPECT_EQ(*p.chars[3].color, Color(0, 0, 0, 1));
    EXPECT_EQ(*p.chars[4].color, green);
}

TEST(RichText, UnknownOrBrokenTagsAreShownAsWritten) {
    for (const char* text : {"<b>bold</b>", "a < b > c", "<color=#zz>x", "<color=#12345>x", "<mspace=wide>x",
                             "1 <2", "<>", "<=x>"}) {
        EXPECT_EQ(RichTextParser::Parse(text).PlainText(), text) << text;
    }
    // With the second argument false even a well-formed, known tag stays in the text.
    EXPECT_EQ(RichTextParser::Parse("<color=red>x</color>", false).PlainText(), "<color=red>x</color>");
}

TEST(RichText, LinksCarryTheirIds) {
    auto p = RichTextParser::Parse("Read <link=\"policy\">the policy</link> and <link='terms'>terms</link>.");
    EXPECT_EQ(p.PlainText(), "Read the policy and terms.");
    ASSERT_EQ(p.links, (std::vector<std::string>{"policy", "terms"}));
    // A character's link is an index into links, with -1 for none. The first link covers
    // characters 5 to 14, and the second begins at 20, after the five characters of " and ".
    EXPECT_EQ(p.chars[4].link, -1);
    EXPECT_EQ(p.chars[5].link, 0);
    EXPECT_EQ(p.chars[14].link, 0);
    EXPECT_EQ(p.chars[15].link, -1);
    EXPECT_EQ(p.chars[20].link, 1);
}

TEST(RichText, DecodesCyrillicAndEmoji) {
    auto p = RichTextParser::Parse("Яр😀");
    // One entry per code point, not per byte: the text is 2 + 2 + 4 = 8 bytes of UTF-8.
    ASSERT_EQ(p.chars.size(), 3u);
    EXPECT_EQ(p.chars[0].codepoint, U'Я');
    EXPECT_EQ(p.chars[2].codepoint, U'\U0001F600');
    EXPECT_EQ(p.PlainText(), "Яр😀");
}

TEST(TextLayout, LinkHitAtItsGlyphsAndMissedOutside) {
    FixedMetrics m;
    auto p = RichTextParser::Parse("ab<link=\"x\">cd</link>ef");
    TextLayoutSettings s{Rect(0, 0, 200, 20), 10, TextAlignment::TopLeft, true};
    auto layout = TextLayout::Build(p, m, s);
    // Line top at 20, baseline at 12, cell from 10 to 18; "cd" spans x 20..40.
    EXPECT_EQ(layout.FindLinkId({25, 15}), "x");
    EXPECT_EQ(layout.FindLinkId({39, 11}), "x");
    EXPECT_EQ(layout.FindLinkId({15, 15}), "");    // on "b"
    EXPECT_EQ(layout.FindLinkId({45, 15}), "");    // on "e"
    EXPECT_EQ(layout.FindLinkId({25, 5}), "");     // below the line
    // The same hit as an index into the parsed links instead of an id.
    EXPECT_EQ(layout.FindLink({25, 15}), 0);
}

TEST(TextLayout, WrapsAtSpacesAndBreaksLongWords) {
    FixedMetrics m;
    TextLayoutSettings s{Rect(0, 0, 50, 100), 10, TextAlignment::TopLeft, true};
    auto layout = TextLayout::Build(RichTextParser::Parse("aa bbb cccccccc"), m, s);
    ASSERT_EQ(layout.LineCount(), 4);   // "aa" / "bbb" / "ccccc" / "ccc"
    std::vector<int> perLine(4);
    for (auto& g : layout.Glyphs()) perLine[static_cast<std::size_t>(g.line)]++;
    // A line holds 50 / 10 = 5 glyphs. "aa bbb" would need 60, so it breaks at the space, and the
    // eight c split into 5 and 3. The spaces at the breaks leave no glyph behind, or the first two
    // counts would be higher.
    EXPECT_EQ(perLine, (std::vector<int>{2, 3, 5, 3}));
    s.wrap = false;
    EXPECT_EQ(TextLayout::Build(RichTextParser::Parse("aa bbb cccccccc"), m, s).LineCount(), 1);
    // Newlines break lines even with wrapping off, and the trailing one opens an empty third line.
    EXPECT_EQ(TextLayout::Build(RichTextParser::Parse("a\nb\n"), m, s).LineCount(), 3);
}

TEST(TextLayout, AlignsLinesAndBlock) {
    FixedMetrics m;
    auto p = RichTextParser::Parse("ab");
    struct Case { TextAlignment a; float x; float baseline; };
    // Rect 100 x 40 at (0, 0); line width 20; block height 10 (ascent 8 - descent -2).
    for (Case c : {Case{TextAlignment::TopLeft, 0, 32}, Case{TextAlignment::Top, 40, 32},
                   Case{TextAlignment::TopRight, 80, 32}, Case{TextAlignment::Center, 40, 17},
                   Case{TextAlignment::BottomRight, 80, 2}}) {
        auto layout = TextLayout::Build(p, m, {Rect(0, 0, 100, 40), 10, c.a, true});
        // Horizontally the free space is 100 - 20 = 80, so the centre starts at 40. Vertically,
        // Top puts the baseline at 40 - 8 = 32, Center puts the block's top at 25 and its baseline
        // at 17, and BottomRight leaves only the descent of 2 below it.
        EXPECT_FLOAT_EQ(layout.Glyphs()[0].pen.x, c.x) << int(c.a);
        EXPECT_FLOAT_EQ(layout.Glyphs()[0].pen.y, c.baseline) << int(c.a);
    }
}

TEST(TextLayout, InkBoundsHoldTheInkOfVisibleGlyphsOnly) {
    FixedMetrics m;
    // Centred in 100 x 40: "a b" is 30 wide from x 35, the baseline at 17; the ink
    // of each glyph rises 7 from it and the space has none.
    auto layout = TextLayout::Build(RichTextParser::Parse("a b"), m, {Rect(0, 0, 100, 40), 10, TextAlignment::Center, true});
    Rect ink = layout.InkBounds();
    EXPECT_FLOAT_EQ(ink.x, 35);
    EXPECT_FLOAT_EQ(ink.XMax(), 65);
    EXPECT_FLOAT_EQ(ink.y, 17);
    EXPECT_FLOAT_EQ(ink.YMax(), 24);
    EXPECT_LT(ink.height, layout.Bounds().height) << "ink, not line boxes";
    // Two lines: the ink spans from the second line's baseline to the first one's top.
    auto two = TextLayout::Build(RichTextParser::Parse("ab\nabc"), m, {Rect(0, 0, 100, 40), 10, TextAlignment::TopLeft, true});
    // The longer line "abc" sets the width. The first baseline is at 32, so its ink ends at 39;
    // the second lies one line height of 12 lower, at 20.
    EXPECT_FLOAT_EQ(two.InkBounds().width, 30);
    EXPECT_FLOAT_EQ(two.InkBounds().YMax(), 39);
    EXPECT_FLOAT_EQ(two.InkBounds().y, 20);
    // Spaces alone have no ink, so the bounds come out with zero width.
    EXPECT_FLOAT_EQ(TextLayout::Build(RichTextParser::Parse("  "), m, {Rect(0, 0, 100, 40), 10}).InkBounds().width, 0);
}

TEST(TextLayout, MonospaceFixesAdvanceAndCentres) {
    FixedMetrics m;
    auto layout = TextLayout::Build(RichTextParser::Parse("<mspace=.75em>ii</mspace>i"), m,
                                    {Rect(0, 0, 100, 20), 20, TextAlignment::TopLeft, true});
    auto& g = layout.Glyphs();
    // Advance 15 at size 20; the 8-wide 'i' sits centred in it.
    EXPECT_FLOAT_EQ(g[0].cell.width, 15);
    // Half of the spare width, (15 - 8) / 2, goes before the glyph; the cell itself still starts
    // at 0.
    EXPECT_FLOAT_EQ(g[0].pen.x, 3.5f);
    EXPECT_FLOAT_EQ(g[1].cell.x, 15);
    // Two cells of 15 come first, and after the closing tag the glyph has its own width of 8
    // again.
    EXPECT_FLOAT_EQ(g[2].cell.x, 30);
    EXPECT_FLOAT_EQ(g[2].cell.width, 8);
}

}  // namespace

namespace {

TEST(TextLayout, LoaderDotsKeepTheMonospacedWordInPlace) {
    FixedMetrics m;
    std::vector<float> wordX;
    // Each round adds one space in front and one dot behind, both 15 wide, so the centred line
    // grows equally on both sides. With none, "Load" is 60 wide and starts at (300 - 60) / 2 =
    // 120; with one of each, the line is 90 wide and starts at 105, which puts the L at 120 again.
    for (int n = 0; n <= 3; ++n) {
        std::string text = "<mspace=.75em>" + std::string(static_cast<std::size_t>(n), ' ') + "Load" +
                           std::string(static_cast<std::size_t>(n), '.');
        auto layout = TextLayout::Build(RichTextParser::Parse(text), m, {Rect(0, 0, 300, 40), 20, TextAlignment::Top, true});
        // Leading spaces keep their glyphs, so the L has index n. If the layout trimmed them, both
        // this index and the centring would be off.
        wordX.push_back(layout.Glyphs()[static_cast<std::size_t>(n)].cell.x);   // the 'L'
    }
    for (float x : wordX) EXPECT_FLOAT_EQ(x, wordX[0]);
}

}  // namespace
