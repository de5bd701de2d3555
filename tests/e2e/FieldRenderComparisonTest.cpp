// Every shipped level's field drawn both ways on SDL's software renderer: through
// triangles (the renderer's reference path, SetAxisAlignedSprites(false)) and as
// back-end sprites from the turned and tinted raster cache. The two frames of the same
// state must match except at sprite edges, where snapping to whole pixels may move an
// edge by up to a pixel:
//   - at most 3 % of the pixels may differ by more than 48 (of 255) in a channel,
//   - the mean difference over all channels of all pixels is at most 2.5, and
//   - at most 0.3 % of the pixels (1555 at 540×960) may be "unexplained": differing by
//     more than 48 from every reference pixel within one pixel of them.
// Measured over the sixty shipped levels: at most 1.8 % differing, a mean of 2.0 and
// 883 unexplained (every piece turned: 9299 and more), from edges a pixel off and from sprites caught in a scale animation,
// which the triangles drew from a raster a pixel smaller. The measure sees a fault:
// every path piece turned a quarter more than it should be fails it.
// Only the field is compared: UI canvases (the level's screens and overlays) are
// switched off for the captures, so screens added later do not change what is compared.
// Each level is captured with paths half drawn while the pieces are still being
// revealed, and again once they have settled; the sprite path is read twice, its first
// frame (tints not yet cached: colour modulation) and its second (tinted rasters).
// The frames and a difference image go to the test output folder.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "tests/e2e/ButtonTutorialTap.h"
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/ScriptedTouchSource.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/UI/Canvas.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/CellView.h"
#include "game/Field/FieldView.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/Input/InteractionProvider.h"
#include "game/Input/InteractionService.h"
#include "game/Save/SaveService.h"

namespace {

// One case per level the game lists, read from the list itself so that a level added
// or removed changes the cases with it.
int ShippedLevelCount() {
    std::ifstream in(std::filesystem::path(QUORVEL_ASSETS_DIR) / "configs" / "LevelsConfig.json");
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    // Unreadable: one case, which then meets the broken list through the asset database.
    if (doc.is_discarded() || !doc.contains("_levels") || !doc["_levels"].is_array()) return 1;
    return static_cast<int>(doc["_levels"].size());
}
constexpr double MaxDifferingShare = 0.03;
constexpr int DifferingChannel = 48;
constexpr double MaxMeanDifference = 2.5;
constexpr double MaxUnexplainedShare = 0.003;

std::filesystem::path OutputDir() {
    auto dir = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "e2e" / "comparison";
    std::filesystem::create_directories(dir);
    return dir;
}

struct Difference {
    double differingShare = 1;
    double mean = 255;
    int unexplained = 1 << 30;  // pixels that differ from every reference pixel around them
};

Difference Compare(const Engine::PixelImage& a, const Engine::PixelImage& b, Engine::PixelImage& diff) {
    Difference d;
    if (a.width != b.width || a.height != b.height || a.Empty()) return d;
    diff = a;
    std::size_t differing = 0;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int delta = std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
            worst = std::max(worst, delta);
            sum += delta;
        }
        if (worst > DifferingChannel) ++differing;
        const auto shade = static_cast<std::uint8_t>(std::min(255, worst * 4));
        diff.rgba[i] = shade;
        diff.rgba[i + 1] = shade;
        diff.rgba[i + 2] = shade;
        diff.rgba[i + 3] = 255;
    }
    const double pixels = double(a.rgba.size() / 4);
    d.differingShare = double(differing) / pixels;
    d.mean = sum / (pixels * 3);
    // An edge a pixel off finds its colour in the reference a pixel away; a sprite drawn
    // wrongly does not.
    d.unexplained = 0;
    for (int y = 1; y + 1 < a.height; ++y)
        for (int x = 1; x + 1 < a.width; ++x) {
            int best = 255;
            for (int dy = -1; dy <= 1 && best > DifferingChannel; ++dy)
                for (int dx = -1; dx <= 1 && best > DifferingChannel; ++dx) {
                    int worst = 0;
                    for (int c = 0; c < 3; ++c)
                        worst = std::max(worst, std::abs(int(b.At(x, y)[c]) - int(a.At(x + dx, y + dy)[c])));
                    best = std::min(best, worst);
                }
            if (best > DifferingChannel) ++d.unexplained;
        }
    return d;
}

bool SavePng(const Engine::PixelImage& image, const std::filesystem::path& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return false;
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

class FieldRenderComparison : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Apart from the field end-to-end test's directories, which run side by side.
        const auto data = OutputDir() / ("data-render-" + std::to_string(GetParam()));
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        setenv("QUORVEL_DATA_DIR", data.c_str(), 1);
        {
            // A player who has accepted the policy: the start scene goes straight on.
            Quorvel::Save::SaveService save;
            save.Write("AcceptedPolicy", true);
            // The hint booster unlocked with none held, so a button tutorial's button shows.
            save.Write("AvailableBoosters", std::vector<int>{0});
            save.Save();
        }
        auto options = Engine::SdlRenderBackend::Options::Hidden(540, 960);
        Engine::Renderer::Current().SetBackend(std::make_unique<Engine::SdlRenderBackend>(options));
        fx.LoadAssets();
        Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
    }
    void TearDown() override { Engine::Renderer::Current().SetAxisAlignedSprites(true); }

    Engine::Vector2 ScreenOf(Engine::Vector2Int cell) const {
        return Engine::Camera::Main()->WorldToScreenPoint(field->GetPosition(cell)).XY();
    }

    void HideCanvases() {
        auto& scenes = fx.Scenes();
        for (Engine::Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
            for (auto* canvas : scene->FindObjectsOfType<Engine::Canvas>()) canvas->SetEnabled(false);
    }

    // The reference frame and the two sprite-path frames of the current state.
    void CompareNow(const std::string& moment) {
        HideCanvases();
        auto& renderer = Engine::Renderer::Current();
        Engine::PixelImage reference, first, second, diff;
        renderer.SetAxisAlignedSprites(false);
        ASSERT_TRUE(renderer.ReadFrame(reference));
        renderer.SetAxisAlignedSprites(true);
        ASSERT_TRUE(renderer.ReadFrame(first));
        ASSERT_TRUE(renderer.ReadFrame(second));
        const std::string stem = level->Name() + "_" + moment;
        for (auto [image, which] : {std::pair{&first, "first"}, {&second, "cached"}}) {
            Difference d = Compare(reference, *image, diff);
            EXPECT_LE(d.differingShare, MaxDifferingShare) << stem << " " << which << ": mean " << d.mean;
            EXPECT_LE(d.mean, MaxMeanDifference) << stem << " " << which << ": differing " << d.differingShare;
            EXPECT_LE(d.unexplained, MaxUnexplainedShare * double(reference.width * reference.height)) << stem << " " << which;
            std::printf("%s %s: %.4f of the pixels differ, mean difference %.3f, unexplained %d\n", stem.c_str(), which,
                        d.differingShare, d.mean, d.unexplained);
            SavePng(diff, OutputDir() / (stem + "_" + which + "_diff.png"));
        }
        SavePng(reference, OutputDir() / (stem + "_triangles.png"));
        SavePng(second, OutputDir() / (stem + "_sprites.png"));
    }

    Engine::Testing::EngineFixture fx;
    const Quorvel::Data::Entities::Level* level = nullptr;
    Quorvel::Field::FieldView* field = nullptr;
};

TEST_P(FieldRenderComparison, SpritesMatchTheTriangleReferenceExceptAtEdges) {
    auto& levels = fx.Assets().Get<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig");
    ASSERT_LT(GetParam(), static_cast<int>(levels.Levels().size())) << "the list of levels could not be read";
    level = levels.GetLevelByIndex(GetParam());
    auto& current = fx.Assets().Get<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel");

    fx.Scenes().LoadScene("Start");
    for (int i = 0; i < 120 && fx.Scenes().ActiveScene().Name() != "Level"; ++i) fx.Step();
    ASSERT_EQ(fx.Scenes().ActiveScene().Name(), "Level");
    current.ChangeLevel(*level);
    fx.Scenes().LoadScene(level->SceneName());
    fx.Steps(3);
    auto fields = fx.Scenes().ActiveScene().FindObjectsOfType<Quorvel::Field::FieldView>();
    ASSERT_EQ(fields.size(), 1u);
    field = fields[0];
    // A level with a timer or animal goals holds the field until its intro has ended.
    auto& interaction = dynamic_cast<Quorvel::Input::InteractionService&>(
        *fx.Assets().Get<Quorvel::Input::InteractionProvider>("providers/InteractionProvider").Get());
    auto& tutorials = fx.Assets().Get<Quorvel::Tutorial::TutorialProvider>("providers/TutorialProvider");
    for (int frame = 0; interaction.IsLocked() && frame < 5 * 60; ++frame) {
        Quorvel::Testing::TapTheButtonTutorialsTarget(fx.Scenes().ActiveScene(), tutorials);
        fx.Step();
    }
    ASSERT_FALSE(interaction.IsLocked()) << level->Name();

    // Every kind's path drawn halfway: straight, half and turn pieces in every kind's
    // colour, and the last one still drawing on.
    Engine::ScriptedTouchSource touches;
    for (const auto& animal : level->Animals()) {
        const auto& solution = animal.Solution;
        if (solution.empty()) continue;
        touches.Down(1, ScreenOf(solution[0]));
        fx.Step();
        for (std::size_t i = 1; i <= solution.size() / 2; ++i) {
            touches.Move(1, ScreenOf(solution[i]));
            fx.Step();
        }
        touches.Up(1);
        fx.Step();
    }
    CompareNow("drawing");
    fx.Steps(40);
    CompareNow("settled");

    // The measure sees a fault: every path piece turned a quarter more than it should be.
    std::vector<Engine::Transform*> pieces;
    for (int x = 0; x < level->Width(); ++x)
        for (int y = 0; y < level->Height(); ++y)
            if (auto* cell = field->GetCell({x, y}); cell && cell->CurrentPiece())
                pieces.push_back(&cell->CurrentPiece()->GetTransform());
    ASSERT_FALSE(pieces.empty()) << "no path piece drawn";
    auto& renderer = Engine::Renderer::Current();
    Engine::PixelImage reference, wrong, diff;
    renderer.SetAxisAlignedSprites(false);
    ASSERT_TRUE(renderer.ReadFrame(reference));
    for (auto* t : pieces) t->SetLocalRotation(t->LocalRotation() + 90);
    renderer.SetAxisAlignedSprites(true);
    ASSERT_TRUE(renderer.ReadFrame(wrong));
    auto fault = Compare(reference, wrong, diff);
    std::printf("%s every piece turned: unexplained %d\n", level->Name().c_str(), fault.unexplained);
    EXPECT_GT(fault.unexplained, MaxUnexplainedShare * double(reference.width * reference.height));
    for (auto* t : pieces) t->SetLocalRotation(t->LocalRotation() - 90);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, FieldRenderComparison, ::testing::Range(0, ShippedLevelCount()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
