/*
 * Checks link hit testing, wrapping and drawn bounds of a text component against its real layout.
 * A shared fixture builds one canvas with one text, and its helper turns a character index into a
 * screen point by way of the glyph's cell, so tests need no hard-coded glyph positions. Repeating
 * tests at half the screen size shows that results follow the canvas scale.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/UI/Text.h"

using namespace Engine;

namespace {

struct TextScene : UITest::Scene {
    // Base classes are constructed before members, so the engine fixture and the backend already
    // exist when this initializer creates the canvas.
    Canvas& canvas = MakeCanvas();
    Text* text = nullptr;
    explicit TextScene(Vector2Int screen) : UITest::Scene(screen) {
        auto& r = MakeRect(canvas.GetSceneObject(), "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200});
        text = &r.GetSceneObject().AddComponent<Text>();
        text->SetFontSize(40);
        text->SetText("Read the <link=\"policy\">privacy policy</link> first, <link=terms>terms</link> later.");
        fx.Step();
    }
    // Screen point at the centre of the character cell of char index i.
    Vector2 ScreenAtChar(std::size_t i) {
        // A glyph's cell is in the text's local space, so its centre goes through the transform to
        // world space and then through the canvas to the screen. A missing character records a
        // failure without aborting, and the caller continues with a default point.
        for (const auto& g : text->Layout().Glyphs())
            if (g.charIndex == i) {
                Vector2 c = g.cell.Center();
                return canvas.WorldToScreen(text->GetTransform().TransformPoint({c.x, c.y, 0}));
            }
        ADD_FAILURE() << "no glyph for char " << i;
        return {};
    }
};

TEST(TextComponent, LinkHitAtItsGlyphsAndMissedOutsideAtTwoScreenSizes) {
    for (Vector2Int screen : {Vector2Int{1080, 1920}, Vector2Int{540, 960}}) {
        TextScene s(screen);
        const auto& plain = s.text->Parsed();
        ASSERT_EQ(plain.PlainText(), "Read the privacy policy first, terms later.");
        // Indices count the text with its tags removed: "privacy policy" is 9 to 22, "first" 24 to
        // 28 and "terms" 31 to 35. Links are numbered from 0, and -1 means no hit.
        int policy = s.text->FindIntersectingLink(s.ScreenAtChar(10));   // 'i' of privacy
        ASSERT_EQ(policy, 0);
        EXPECT_EQ(s.text->LinkId(policy), "policy");
        EXPECT_EQ(s.text->LinkId(s.text->FindIntersectingLink(s.ScreenAtChar(32))), "terms");
        EXPECT_EQ(s.text->FindIntersectingLink(s.ScreenAtChar(2)), -1);    // "Read"
        EXPECT_EQ(s.text->FindIntersectingLink(s.ScreenAtChar(26)), -1);   // "first"
        EXPECT_EQ(s.text->FindIntersectingLink({5, 5}), -1);               // far outside
    }
}

TEST(TextComponent, TextWrapsInsideItsRect) {
    TextScene s({1080, 1920});
    const auto& layout = s.text->Layout();
    EXPECT_GE(layout.LineCount(), 2);
    Rect rect = s.text->Rect().GetRect();
    for (const auto& g : layout.Glyphs()) {
        if (g.visible) {
            EXPECT_LE(g.cell.XMax(), rect.XMax() + 0.5f);
        }
    }
}

TEST(TextComponent, DrawnBoundsOnScreenAreTheInkAtEitherScreenSize) {
    for (Vector2Int screen : {Vector2Int{1080, 1920}, Vector2Int{540, 960}}) {
        TextScene s(screen);
        s.text->SetText("Hi");
        s.text->SetAlignment(TextAlignment::Center);
        // No step runs after the text and alignment change, so the bounds must already reflect
        // both when they are asked for.
        Rect ink = s.canvas.ScreenRect(s.text->GetTransform(), s.text->DrawnBounds());
        Rect own = s.canvas.ScreenRect(s.text->GetTransform(), s.text->Rect().GetRect());
        const float k = static_cast<float>(screen.x) / 1080;
        EXPECT_NEAR(own.width, 800 * k, 0.01f) << screen.x;
        EXPECT_NEAR(own.Center().x, ink.Center().x, 3 * k) << "centred";
        EXPECT_GT(ink.width, 20 * k);
        EXPECT_LT(ink.width, 80 * k) << "two glyphs at size 40";
        EXPECT_LT(ink.height, 40 * k) << "cap height, under the font size";
        EXPECT_GT(ink.height, 20 * k);
    }
}

}  // namespace
