#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/Console/Console.h"
#include "engine/Console/SdlConsoleOverlay.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/SdlEventPump.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"

using namespace Engine;

namespace {

SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

// Bright pixels in a band of rows: the overlay's text.
int BrightPixels(const PixelImage& image, int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom && y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y)[0] > 128 || image.At(x, y)[2] > 128) ++n;
    return n;
}

class SdlConsoleOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SdlRenderBackend::Options options;
        options.hidden = true;
        options.software = true;
        options.width = 480;
        options.height = 640;
        auto backend = std::make_unique<SdlRenderBackend>(options);
        window = backend->Window();
        Renderer::Current().SetBackend(std::move(backend));
        pump = std::make_unique<SdlEventPump>(window);
    }
    void TearDown() override { pump.reset(); }

    Testing::EngineFixture engine;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlEventPump> pump;
    Console console;
};

TEST_F(SdlConsoleOverlayTest, F1OpensTheOverlayWhichDrawsItsEntries) {
    int wins = 0;
    auto win = console.RegisterAction("Win", [&] { ++wins; });
    auto lose = console.RegisterAction("Lose", [] {});
    SdlConsoleOverlay::Options options;
    options.toggleOverride = 1;
    SdlConsoleOverlay overlay(*pump, Renderer::Current(), console, options);

    PixelImage closed;
    ASSERT_TRUE(Renderer::Current().ReadFrame(closed));
    EXPECT_EQ(BrightPixels(closed, 0, closed.height / 2), 0);

    pump->Events().Fire(KeyDown(SDLK_F1));
    ASSERT_TRUE(overlay.Model().IsOpen());
    PixelImage open;
    ASSERT_TRUE(Renderer::Current().ReadFrame(open));
    EXPECT_GT(BrightPixels(open, 0, open.height / 2), 50);
    Renderer::Current().Screenshot(std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "console-overlay.png");

    // Enter runs the selected (first) action; a click on the second row selects it.
    pump->Events().Fire(KeyDown(SDLK_RETURN));
    EXPECT_EQ(wins, 1);
    int fontPx = std::max(14, open.height / 48);
    float margin = std::round(fontPx * 0.75f), row = std::round(fontPx * 1.5f);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.windowID = SDL_GetWindowID(window);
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
