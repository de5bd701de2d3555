// A look at each screen as the level scene lays it out (without the field and the
// in-level screen behind it), on a 540 x 960 software window.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScreensScene.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"

namespace {

using Quorvel::GameRuntime::LevelStatus;

// Adds a hidden software renderer to the screens' scene. The base constructor has loaded the scene
// by the time this one runs, so the main camera is there to take a background colour.
struct Shots : ScreenTesting::ScreensScene {
    Shots() {
        Engine::Renderer::Current().SetBackend(
            std::make_unique<Engine::SdlRenderBackend>(Engine::SdlRenderBackend::Options::Hidden(540, 960)));
        Engine::Camera::Main()->SetBackgroundColor({0.37f, 0.62f, 0.29f, 1});
        dir = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "screens";
        std::filesystem::create_directories(dir);
    }
    // Counts the panel's cream pixels in the middle of the window.
    int Cream() {
        // Samples every fourth pixel both ways: 105 columns by 140 rows, 14700 points, of which
        // the tests want more than 500. The green background set above fails the red limit, so it
        // adds nothing. Pixels that cannot be read give -1, which fails the tests' check as well.
        Engine::PixelImage pixels;
        if (!Engine::Renderer::Current().Backend().ReadPixels(pixels)) return -1;
        int n = 0;
        for (int y = 200; y < 760; y += 4)
            for (int x = 60; x < 480; x += 4) {
                Engine::Color c = pixels.ColorAt(x, y);
                if (c.r > 0.95f && c.g > 0.9f && c.b > 0.8f && c.b < 0.9f) ++n;
            }
        return n;
    }
    std::filesystem::path dir;
};

std::unique_ptr<Shots> MakeShots() { return std::make_unique<Shots>(); }

TEST(ScreensScreenshot, Pause) {
    auto s = MakeShots();
    s->Click("Open");
    s->Run(1.2);
    ASSERT_TRUE(Engine::Renderer::Current().Screenshot(s->dir / "pause.png"));
    EXPECT_GT(s->Cream(), 500);
}

TEST(ScreensScreenshot, Defeat) {
    auto s = MakeShots();
    s->levelState->State().SetValue(LevelStatus::Failed);
    s->Run(1.4);
    ASSERT_TRUE(Engine::Renderer::Current().Screenshot(s->dir / "defeat.png"));
    EXPECT_GT(s->Cream(), 500);
}

TEST(ScreensScreenshot, Victory) {
    auto s = MakeShots();
    s->boosters->service->AddBooster(Quorvel::Boosters::BoosterType::Hint, 1, false);
    // The gift adds to the single hint, so the count is 4 with 3 pending. The 1.6 s below cover
    // the 0.6 s delay, the 0.35 s show and part of the time the reward takes to be counted.
    s->boosters->service->RegisterBoosterGift(Quorvel::Boosters::BoosterType::Hint, 3);
    s->Save().Write("DisplayedLevel", 8);
    s->levelState->State().SetValue(LevelStatus::Passed);
    s->runHomeEnded.OnNext(Engine::Unit{});
    s->Run(1.6);
    ASSERT_TRUE(Engine::Renderer::Current().Screenshot(s->dir / "victory.png"));
    EXPECT_GT(s->Cream(), 500);
}

}  // namespace
