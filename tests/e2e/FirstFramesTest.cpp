// The game's first frame and the level's first frame, as presented on SDL's software
// renderer: neither is a black screen (most of the frame is lit), for a returning player.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "game/Boot/GameLoader.h"
#include "game/Save/SaveService.h"

namespace {

// The share of pixels brighter than near-black.
double LitShare(const Engine::PixelImage& image) {
    std::size_t lit = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        if (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2] > 48) ++lit;
    return image.Empty() ? 0 : double(lit) / double(image.rgba.size() / 4);
}

TEST(FirstFrames, TheGamesFirstFrameAndTheLevelsFirstFrameAreNotBlack) {
    const auto data = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "e2e" / "first-frames-data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    setenv("QUORVEL_DATA_DIR", data.c_str(), 1);
    {
        Quorvel::Save::SaveService save;
        save.Write(Quorvel::Boot::GameLoader::AcceptedPolicyKey, true);
        save.Save();
    }
    Engine::Testing::EngineFixture fx;
    Engine::Renderer::Current().SetBackend(
        std::make_unique<Engine::SdlRenderBackend>(Engine::SdlRenderBackend::Options::Hidden(540, 960)));
    fx.LoadAssets();
    Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
    auto& backend = Engine::Renderer::Current().Backend();

    fx.Scenes().LoadScene("Start");
    fx.Step();
    Engine::PixelImage frame;
    ASSERT_TRUE(backend.ReadPixels(frame));  // the frame as presented, not drawn again
    EXPECT_GT(LitShare(frame), 0.5) << "the game's first frame";

    int frames = 1;
    while (fx.Scenes().ActiveScene().Name() != "Level" && frames < 600) {
        fx.Step();
        ++frames;
    }
    ASSERT_EQ(fx.Scenes().ActiveScene().Name(), "Level") << "after " << frames << " frames";
    ASSERT_TRUE(backend.ReadPixels(frame));
    EXPECT_GT(LitShare(frame), 0.5) << "the level's first frame (frame " << frames << ")";
}

}  // namespace
