/*
 * Renders UI canvases and world text through a hidden SDL backend and judges the result by reading
 * pixels back. Each test builds its objects in code, steps the engine and samples colours at
 * places worked out from the layout, with thresholds instead of exact image comparisons. The
 * backend has to be set after the scene helper is constructed, because that constructor installs a
 * null backend of its own. Two of the tests also write a PNG under the test output directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UITestScene.h"
#include "engine/Core/Log.h"
#include "engine/Render/Camera.h"
#include "engine/Render/SdlRenderBackend.h"
#include "engine/Render/SpriteLoader.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "engine/Text/FontStack.h"
#include "engine/Text/WorldText.h"

using namespace Engine;

namespace {

// The fill is white so that an image's colour can tint it directly. The rect starts at 1 and is 62
// wide with a stroke of 2, so the outline's outer edge lands exactly on 0 and 64.
const char* RoundedBox =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
    R"(<rect x="1" y="1" width="62" height="62" rx="16" fill="#ffffff" stroke="#2b2b2b" stroke-width="2"/></svg>)";

// Anchors and pivot are all the parent's top-left corner, so pos is the offset of the text's own
// top-left corner and a negative y moves it down.
Text& AddText(UITest::Scene& s, SceneObject& parent, const char* name, Vector2 pos, Vector2 size, std::string text,
              float fontSize, Color color, TextAlignment alignment = TextAlignment::TopLeft) {
    auto& r = s.MakeRect(parent, name, {0, 1}, {0, 1}, {0, 1}, pos, size);
    auto& t = r.GetSceneObject().AddComponent<Text>();
    t.SetText(std::move(text));
    t.SetFontSize(fontSize);
    t.SetColor(color);
    t.SetAlignment(alignment);
    return t;
}

// A missing text font once stopped every canvas from drawing and was logged twice a
// frame: now another installed font draws the texts and the error is logged once.
TEST(UIScreenshot, AMissingTextFontLeavesTheCanvasDrawingWithAnotherFont) {
    FontPaths paths;
    paths.text = "/nonexistent/font.ttf";
    // The default paths are set through a static call that outlives this scene, which is why the
    // test puts empty paths back at its end.
    FontStack::SetDefaultPaths(paths);
    UITest::Scene s;
    Renderer::Current().SetBackend(std::make_unique<SdlRenderBackend>(SdlRenderBackend::Options::Hidden(540, 960)));
    SceneObject::Create("Main Camera")->AddComponent<Camera>().SetBackgroundColor({0.42f, 0.66f, 0.86f, 1});
    auto& box = s.fx.Assets().Add("sprites/test/box", SpriteLoader::FromSvgText(RoundedBox));
    Canvas& canvas = s.MakeCanvas();
    // The rect stretches with its parent and the negative size is the total margin: 1080 - 120 =
    // 960 wide and 1920 - 360 = 1560 tall, leaving 60 units at each side and 180 at top and
    // bottom.
    auto& panel = s.MakeRect(canvas.GetSceneObject(), "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-120, -360});
    auto& image = panel.GetSceneObject().AddComponent<Image>();
    image.SetSprite(&box);
    image.SetColor({1, 0.96f, 0.86f, 1});
    AddText(s, panel.GetSceneObject(), "Latin", {40, -40}, {880, 120}, "Hello, Quorvel!", 64, {0.1f, 0.1f, 0.1f, 1});

    // Taken as a baseline after the scene is built, so the one extra error has to come from the 30
    // steps and may not repeat from frame to frame.
    const int errors = Log::Count(Log::Level::Error);
    s.fx.Steps(30);
    EXPECT_EQ(Log::Count(Log::Level::Error), errors + 1);
    PixelImage pixels;
    ASSERT_TRUE(Renderer::Current().Backend().ReadPixels(pixels));
    // Layout positions are in units of a 1080-wide canvas. On the 540-pixel target k is 0.5, so
    // (540, 1500) reads pixel (270, 750).
    const float k = static_cast<float>(pixels.width) / 1080.f;
    auto at = [&](float x, float yFromTop) { return pixels.ColorAt(static_cast<int>(x * k), static_cast<int>(yFromTop * k)); };
    EXPECT_GT(at(540, 1500).r, 0.9f);  // the cream panel
    int dark = 0;
    // The text box starts at x = 60 + 40 = 100, and the row is 40 units below its top at 180 + 40
    // = 220. A step of 2 units visits every pixel column at this size.
    for (int x = 100; x < 900; x += 2)
        if (at(static_cast<float>(x), 180 + 40 + 40).r < 0.4f) ++dark;
    EXPECT_GT(dark, 10);  // glyphs of the text
    FontStack::SetDefaultPaths(FontPaths{});
}

// The panel's rows are 880 wide inside 960, which leaves 40 units on each side. Their boxes end
// 900 units below the panel's top, and the button starts at 1560 - 120 - 160 = 1280, so nothing
// overlaps the areas sampled later.
TEST(UIScreenshot, CanvasWithButtonPanelLatinCyrillicAndEmoji) {
    UITest::Scene s;
    auto options = SdlRenderBackend::Options::Hidden(540, 960);
    Renderer::Current().SetBackend(std::make_unique<SdlRenderBackend>(options));
    Vector2Int screen = Renderer::Current().ScreenSize();

    auto camObj = SceneObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>().SetBackgroundColor({0.42f, 0.66f, 0.86f, 1});

    auto& box = s.fx.Assets().Add("sprites/test/box", SpriteLoader::FromSvgText(RoundedBox));
    Canvas& canvas = s.MakeCanvas();
    SceneObject& root = canvas.GetSceneObject();

    // A panel with a margin, sliced from the rounded box, half transparent through its group.
    auto& panel = s.MakeRect(root, "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-120, -360});
    auto& panelImage = panel.GetSceneObject().AddComponent<Image>();
    panelImage.SetSprite(&box);
    panelImage.SetType(Image::Type::Sliced);
    // The sprite's corner curve ends 17 units in (offset 1 plus radius 16), so a border of 20
    // keeps it wholly inside the corner slices and only the straight parts stretch.
    panelImage.SetBorder({20, 20, 20, 20});
    panelImage.SetColor({1, 0.96f, 0.86f, 1});
    panel.GetSceneObject().AddComponent<CanvasGroup>().SetAlpha(0.95f);

    AddText(s, panel.GetSceneObject(), "Latin", {40, -40}, {880, 120}, "Hello, Quorvel! <color=#d03030>Red</color> text", 64,
            {0.1f, 0.1f, 0.1f, 1});
    AddText(s, panel.GetSceneObject(), "Cyrillic", {40, -180}, {880, 120}, "Привет, мир! Ёжик", 64, {0.1f, 0.1f, 0.1f, 1});
    AddText(s, panel.GetSceneObject(), "Emoji", {40, -320}, {880, 140}, "Emoji: 🐶🐱🐸😀", 72, {0.1f, 0.1f, 0.1f, 1});
    AddText(s, panel.GetSceneObject(), "Wrapped", {40, -480}, {880, 300},
            "Long lines wrap inside their rect and <link=\"policy\"><color=#2060d0>links</color></link> keep their colour.",
            48, {0.2f, 0.2f, 0.2f, 1}, TextAlignment::Top);
    AddText(s, panel.GetSceneObject(), "Loading", {40, -800}, {880, 100}, "<mspace=.75em>  Загрузка..", 56,
            {0.2f, 0.2f, 0.2f, 1}, TextAlignment::Top);

    // A button near the bottom, with a centred label.
    auto& button = s.MakeRect(panel.GetSceneObject(), "Button", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 120}, {520, 160});
    auto& buttonImage = button.GetSceneObject().AddComponent<Image>();
    buttonImage.SetSprite(&box);
    buttonImage.SetType(Image::Type::Sliced);
    buttonImage.SetBorder({24, 24, 24, 24});
    buttonImage.SetColor({0.37f, 0.96f, 0.24f, 1});
    button.GetSceneObject().AddComponent<Button>();
    // Full-stretch anchors with zero size delta give the label the button's own rect, so centring
    // the text centres it on the button.
    auto& label = s.MakeRect(button.GetSceneObject(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& labelText = label.GetSceneObject().AddComponent<Text>();
    labelText.SetText("Играть ▶ Play");
    labelText.SetFontSize(60);
    labelText.SetAlignment(TextAlignment::Center);
    labelText.SetColor({0.05f, 0.2f, 0.05f, 1});
    labelText.SetRaycastTarget(false);

    // A single step draws the frame; the screenshot and the pixel read both follow with no step
    // between them, so they look at the same state.
    s.fx.Step();
    std::filesystem::path dir = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "ui";
    std::filesystem::create_directories(dir);
    std::filesystem::path file = dir / "canvas.png";
    ASSERT_TRUE(Renderer::Current().Screenshot(file));
    EXPECT_TRUE(std::filesystem::exists(file));

    PixelImage pixels;
    ASSERT_TRUE(Renderer::Current().Backend().ReadPixels(pixels));
    // The scale below comes from the screen width, so it only fits the image if both widths agree.
    ASSERT_EQ(pixels.width, screen.x);
    float k = static_cast<float>(screen.x) / 1080.f;
    auto at = [&](float canvasX, float canvasYFromTop) {
        return pixels.ColorAt(static_cast<int>(canvasX * k), static_cast<int>(canvasYFromTop * k));
    };
    // Outside the panel: the camera's sky blue.
    Color sky = at(20, 20);
    EXPECT_NEAR(sky.b, 0.86f, 0.05f);
    // Inside the button, left of its label: green.
    Color green = at(540 - 230, 1920 - 180 - 120 - 80);
    // The sample is 30 units inside the button's left edge, beyond the 24-unit border, and at
    // mid-height: 180 + 120 + 80 = 380 from the bottom, or 1540 from the top. The bounds leave
    // room around the tint of 0.37 red and 0.96 green for the group's 0.95 alpha.
    EXPECT_GT(green.g, 0.8f);
    EXPECT_LT(green.r, 0.5f);
    // Some glyph pixels are dark on the cream panel in the Latin line.
    int dark = 0;
    // Only the nearly black glyphs count here: the red word has a red channel of about 0.82 and
    // the cream panel one near 1, both well over the limit.
    for (int x = 100; x < 900; x += 2)
        if (at(static_cast<float>(x), 180 + 40 + 40).r < 0.4f) ++dark;
    EXPECT_GT(dark, 10);
    // The emoji are coloured (not grey): look for a saturated pixel in the emoji line.
    int coloured = 0;
    // The range stays within the panel, which ends at x = 1020. That matters because the sky's
    // channels differ by 0.44 and would count as coloured.
    for (int x = 300; x < 1000; x += 2) {
        Color c = at(static_cast<float>(x), 180 + 320 + 50);
        // The cream's channels differ by only 0.14 and the grey letters' by nothing, so neither
        // passes 0.3.
        if (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.3f) ++coloured;
    }
    EXPECT_GT(coloured, 5);
}

}  // namespace

namespace {

// No canvas is involved: the text is a component on a plain scene object seen by the camera. With
// 480 pixels for 10 units, one unit is 48 pixels, so text of size 1 at the origin stays far from
// row 10.
TEST(UIScreenshot, WorldTextDrawsAmongTheSprites) {
    UITest::Scene s;
    auto options = SdlRenderBackend::Options::Hidden(270, 480);
    Renderer::Current().SetBackend(std::make_unique<SdlRenderBackend>(options));
    auto camObj = SceneObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>().SetBackgroundColor({1, 1, 1, 1});   // size 5: 10 units tall
    auto label = SceneObject::Create("Label");
    auto& text = label->AddComponent<WorldText>();
    text.SetText("+3 <color=#20a020>ок</color> 🐸");
    text.SetFontSize(1);
    text.SetColor({0, 0, 0, 1});
    s.fx.Step();
    std::filesystem::path dir = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "ui";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(Renderer::Current().Screenshot(dir / "world_text.png"));
    PixelImage pixels;
    ASSERT_TRUE(Renderer::Current().Backend().ReadPixels(pixels));
    // Centred on the origin: dark glyph pixels on the middle row, none near the top.
    int dark = 0, darkTop = 0;
    for (int x = 0; x < pixels.width; ++x) {
        // Only the red channel is tested, so black glyphs and the green ones (#20a020, about 0.13
        // red) both count as dark against the white background.
        if (pixels.ColorAt(x, pixels.height / 2).r < 0.3f) ++dark;
        if (pixels.ColorAt(x, 10).r < 0.3f) ++darkTop;
    }
    EXPECT_GT(dark, 3);
    EXPECT_EQ(darkTop, 0);
}

}  // namespace
