// The SDL back end's window under the offscreen driver: resizing keeps the camera's size.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"

using namespace Engine;

TEST(SdlRenderBackend, ResizedWindowKeepsTheCameraSizeAndDrawsAtTheNewSize) {
    Testing::EngineFixture fx;
    auto o = SdlRenderBackend::Options::Hidden(100, 200);
    auto backend = std::make_unique<SdlRenderBackend>(o);
    // The raw window pointer is taken while the test still owns the back end; the next line moves
    // ownership to the renderer, and the resize below still needs the window.
    SDL_Window* window = backend->Window();
    Renderer::Current().SetBackend(std::move(backend));
    auto cam = SceneObject::Create("Camera");
    auto& camera = cam->AddComponent<Camera>();
    camera.SetOrthographicSize(5);
    camera.SetBackgroundColor({1, 0, 0, 1});
    fx.Step();
    EXPECT_EQ(Renderer::Current().ScreenSize(), (Vector2Int{100, 200}));
    // The orthographic size is half the view's height, so 200 pixels span 10 units at 0.05 units a
    // pixel. The 100 pixels of width span 5 units, which puts the right edge at 2.5.
    EXPECT_NEAR(camera.ScreenToWorldPoint({100, 200, 0}).x, 2.5f, 1e-4);

    SDL_SetWindowSize(window, 300, 200);
    SDL_PumpEvents();
    fx.Step();
    EXPECT_EQ(Renderer::Current().ScreenSize(), (Vector2Int{300, 200}));
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5);
    EXPECT_NEAR(camera.ScreenToWorldPoint({300, 200, 0}).y, 5, 1e-4);
    // The height is still 200 pixels, so the scale stays 0.05 units a pixel: 300 pixels span 15
    // units, half of them right of the centre.
    EXPECT_NEAR(camera.ScreenToWorldPoint({300, 200, 0}).x, 7.5f, 1e-4);
    PixelImage image;
    ASSERT_TRUE(Renderer::Current().ReadFrame(image));
    EXPECT_EQ(image.width, 300);
    // Column 290 lies outside the old width of 100, so red here shows that the clear covers the
    // enlarged area.
    EXPECT_GT(image.ColorAt(290, 10).r, 0.9f);
}

// Every channel of an uploaded texture reaches its own place on the screen, and a
// half-transparent pixel blends over the clear colour.
TEST(SdlRenderBackend, UploadedPixelsKeepTheirChannels) {
    Testing::EngineFixture fx;
    SdlRenderBackend backend(SdlRenderBackend::Options::Hidden(40, 10));
    PixelImage image;
    image.width = 4;
    image.height = 1;
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 200, 100, 50, 128};
    TextureId texture = backend.CreateTexture(image);
    backend.BeginFrame({0, 0, 0, 1});
    SpriteDraw draw;
    draw.texture = texture;
    draw.destination = {0, 0, 4, 1};  // at the texture's size: no filtering
    backend.DrawSprite(draw);
    PixelImage frame;
    ASSERT_TRUE(backend.ReadPixels(frame));
    backend.EndFrame();
    struct Case {
        int x;
        // The last pixel has alpha 128 over black: 200, 100 and 50 times 128/255 give about 100,
        // 50 and 25. The tolerance of 2 below takes up rounding.
        int r, g, b;
    } cases[] = {{0, 255, 0, 0}, {1, 0, 255, 0}, {2, 0, 0, 255}, {3, 100, 50, 25}};
    for (auto c : cases) {
        const auto* p = frame.At(c.x, 0);
        EXPECT_NEAR(p[0], c.r, 2) << "x " << c.x;
        EXPECT_NEAR(p[1], c.g, 2) << "x " << c.x;
        EXPECT_NEAR(p[2], c.b, 2) << "x " << c.x;
    }
}
