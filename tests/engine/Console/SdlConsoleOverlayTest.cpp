/*
 * Runs the SDL side of the console overlay without a window. Made-up SDL events are fired through
 * the pump to reach the overlay, and a recording render back end keeps the textures and draws that
 * come out when the engine steps. The fixture hands that back end to the current Renderer and
 * keeps a plain pointer to it for the checks. Key presses take effect as soon as they are fired,
 * while drawing needs an engine step.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <map>

#include "engine/Console/Console.h"
#include "engine/Console/SdlConsoleOverlay.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/SdlEventPump.h"
#include "engine/Render/Renderer.h"

using namespace Engine;

namespace {

// The braces zero the whole event, so no modifier or repeat flag is set by chance.
SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

// A back end that keeps the textures it is given and what was drawn with them, so
// the overlay's text can be checked without a window.
class RecordingBackend final : public IRenderBackend {
public:
    Vector2Int OutputSize() const override { return {480, 640}; }
    bool ProducesPixels() const override { return true; }
    TextureId CreateTexture(const PixelImage& image) override {
        // Counts up before use, so the first id is 1 and 0 is never given out.
        textures[++last] = image;
        return last;
    }
    void UpdateTexture(TextureId id, const PixelImage& image) override { textures[id] = image; }
    void DestroyTexture(TextureId id) override { textures.erase(id); }
    // Clearing here means `drawn` holds the draws of the latest frame alone, which is what
    // TextPixels counts.
    void BeginFrame(Color) override { drawn.clear(); }
    void DrawTriangles(TextureId texture, std::span<const RenderVertex>, std::span<const int>) override {
        drawn.push_back(texture);
    }
    void DrawSprite(const SpriteDraw& sprite) override { drawn.push_back(sprite.texture); }
    void SetClip(const Rect&) override {}
    void EndFrame() override {}
    bool ReadPixels(PixelImage&) override { return false; }
    bool Screenshot(const std::filesystem::path&) override { return false; }

    // Opaque pixels of the text textures drawn in the last frame.
    int TextPixels() const {
        int n = 0;
        for (auto id : drawn) {
            auto it = textures.find(id);
            if (it == textures.end()) continue;
            // Pixels are four bytes, red, green, blue, alpha, so alpha sits at 3, 7, 11 and so on.
            // Values up to 128 are left out, which ignores the faint edges of the letters.
            for (std::size_t i = 3; i < it->second.rgba.size(); i += 4) n += it->second.rgba[i] > 128;
        }
        return n;
    }

    std::map<TextureId, PixelImage> textures;
    std::vector<TextureId> drawn;
    TextureId last = 0;
};

class SdlConsoleOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto b = std::make_unique<RecordingBackend>();
        // The pointer has to be taken before the move below, which leaves `b` null. The renderer
        // owns the back end from then on.
        backend = b.get();
        Renderer::Current().SetBackend(std::move(b));
        pump = std::make_unique<SdlEventPump>();
    }
    // TearDown runs before the fixture's members are destroyed, so the pump goes while the engine
    // is still there.
    void TearDown() override { pump.reset(); }

    Testing::EngineFixture engine;
    RecordingBackend* backend = nullptr;
    std::unique_ptr<SdlEventPump> pump;
    Console console;
};

TEST_F(SdlConsoleOverlayTest, F1OpensTheOverlayWhichDrawsItsEntries) {
    int wins = 0;
    auto win = console.RegisterAction("Win", [&] { ++wins; });
    auto lose = console.RegisterAction("Lose", [] {});
    SdlConsoleOverlay::Options options;
    // 1 forces the F1 toggle on and 0 forces it off, so the result does not hang on how the tests
    // were built.
    options.toggleOverride = 1;
    SdlConsoleOverlay overlay(*pump, Renderer::Current(), console, options);

    engine.Step();
    // A closed overlay must draw no text at all, which also gives the later count a zero to start
    // from.
    EXPECT_EQ(backend->TextPixels(), 0);

    pump->Events().Fire(KeyDown(SDLK_F1));
    ASSERT_TRUE(overlay.Model().IsOpen());
    engine.Step();
    EXPECT_GT(backend->TextPixels(), 200) << backend->drawn.size() << " draws, " << backend->textures.size() << " textures";  // the title and two rows of text
    auto texturesOpen = backend->textures.size();
    engine.Steps(5);
    EXPECT_EQ(backend->textures.size(), texturesOpen);  // the same lines are not made again

    // Enter runs the selected (first) action; a click on the second row selects it.
    pump->Events().Fire(KeyDown(SDLK_RETURN));
    EXPECT_EQ(wins, 1);
    // Follows the overlay's layout for the 640 pixel high output. 640 / 48 is 13, so the font is
    // 14, the margin 11 and a row 21. The list starts below the title at 11 + 21 = 32, so the
    // second row covers 53 to 74 and the click at y = 63 lands in its middle. A change to the
    // overlay's spacing has to be repeated here.
    int fontPx = std::max(14, 640 / 48);
    float margin = std::round(fontPx * 0.75f), row = std::round(fontPx * 1.5f);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = static_cast<Sint32>(margin * 3);
    click.button.y = static_cast<Sint32>(margin + row + row * 1.5f);
    pump->Events().Fire(click);
    EXPECT_EQ(overlay.Model().Selected(), 1u);

    pump->Events().Fire(KeyDown(SDLK_F1));
    EXPECT_FALSE(overlay.Model().IsOpen());
}

TEST_F(SdlConsoleOverlayTest, F1DoesNothingWhereTheToggleIsOff) {
    SdlConsoleOverlay::Options options;
    options.toggleOverride = 0;
    SdlConsoleOverlay overlay(*pump, Renderer::Current(), console, options);
    pump->Events().Fire(KeyDown(SDLK_F1));
    EXPECT_FALSE(overlay.Model().IsOpen());
}

}  // namespace

namespace {

TEST_F(SdlConsoleOverlayTest, TypedTextEditsTheSelectedVariable) {
    std::string level = "1";
    auto v = console.RegisterVariable("Level", [&] { return level; }, [&](std::string s) { level = std::move(s); });
    SdlConsoleOverlay::Options options;
    options.toggleOverride = 1;
    SdlConsoleOverlay overlay(*pump, Renderer::Current(), console, options);
    pump->Events().Fire(KeyDown(SDLK_F1));
    pump->Events().Fire(KeyDown(SDLK_RETURN));
    pump->Events().Fire(KeyDown(SDLK_BACKSPACE));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL keeps the typed text in a fixed array inside the event, so it is copied in, not pointed
    // to.
    std::strcpy(text.text.text, "7");
    pump->Events().Fire(text);
    engine.Step();  // draws the row being edited
    // The keypad's Enter has to save the edit just as Return does.
    pump->Events().Fire(KeyDown(SDLK_KP_ENTER));
    EXPECT_EQ(level, "7");
    // The edit is already finished, so a single Escape closes the overlay.
    pump->Events().Fire(KeyDown(SDLK_ESCAPE));
    EXPECT_FALSE(overlay.Model().IsOpen());
}

}  // namespace
