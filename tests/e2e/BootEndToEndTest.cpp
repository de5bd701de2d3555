// The boot as a player meets it, on the real scenes and assets with SDL's offscreen
// window and SDL's event queue (the left mouse button as one finger): a fresh data
// directory shows the loader, then the policy screen; the language button switches
// the policy to Russian and a tap on a link opens its address; Accept loads the first
// level and the loader fades out. The mouse solves that level. A second launch on the
// same data directory shows no policy, starts in the chosen language and continues at
// the saved level.
// Screenshots: Boot_loader, Boot_policy_en, Boot_policy_ru, Boot_first_level,
// Boot_level_background, Boot_second_launch (test output folder, e2e/).
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/e2e/GameLaunch.h"
#include "tests/e2e/SdlMouse.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/SdlEventPump.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/Platform/Platform.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldView.h"
#include "game/Field/FieldViewModel.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Save/SaveService.h"
#include "game/UI/Overlays/LoaderOverlay.h"
#include "game/UI/Overlays/OverlayProvider.h"
#include "game/UI/Overlays/UIOverlayCanvas.h"

namespace {

using Quorvel::GameRuntime::LevelStatus;

std::filesystem::path Output() { return std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "e2e"; }
std::filesystem::path DataDir() { return Output() / "data-boot"; }

// One run of the game, with this test's look at it.
struct Launch : Quorvel::Testing::GameLaunch {

    Quorvel::UI::Overlays::LoaderOverlay* Loader() {
        auto* canvas = Quorvel::UI::Overlays::UIOverlayCanvas::Instance();
        Engine::SceneObject* loader = canvas ? canvas->GetSceneObject().Find("Loader") : nullptr;
        return loader ? loader->GetComponent<Quorvel::UI::Overlays::LoaderOverlay>() : nullptr;
    }
    Engine::SceneObject& Policy() { return Loader()->Policy()->GetSceneObject(); }
    bool OverlayUp() {
        return fx.Assets().Get<Quorvel::UI::Overlays::OverlayProvider>("providers/OverlayProvider").Get()->IsOverlayEnabled().Value();
    }
    Quorvel::GameRuntime::LevelState& State() { return fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState"); }

    // Steps until the condition holds, at most `frames` frames; returns whether it did.
    template <class F>
    bool StepUntil(F condition, int frames) {
        for (int i = 0; i < frames && !condition(); ++i) fx.Step();
        return condition();
    }

    SDL_Point WindowPoint(Engine::Vector2 screen) const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {static_cast<int>(screen.x), h - static_cast<int>(screen.y)};
    }
    // The centre of a UI element, in window coordinates.
    SDL_Point WindowPointOf(Engine::SceneObject& element) const {
        auto* rect = element.GetComponent<Engine::RectTransform>();
        Engine::Canvas* canvas = element.GetComponentInParent<Engine::Canvas>();
        auto c = rect->WorldCorners();
        Engine::Vector3 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, c[0].z};
        return WindowPoint(canvas->WorldToScreen(centre));
    }
    // The middle of a link's first character in a text, in window coordinates.
    SDL_Point WindowPointOfLink(Engine::SceneObject& element, const std::string& id) const {
        auto* text = element.GetComponent<Engine::Text>();
        Engine::Canvas* canvas = element.GetComponentInParent<Engine::Canvas>();
        const auto& layout = text->Layout();
        for (const auto& g : layout.Glyphs()) {
            if (g.link < 0 || layout.Links().at(static_cast<std::size_t>(g.link)) != id) continue;
            Engine::Vector3 local{g.cell.x + g.cell.width / 2, g.cell.y + g.cell.height / 2, 0};
            return WindowPoint(canvas->WorldToScreen(text->GetTransform().TransformPoint(local)));
        }
        ADD_FAILURE() << "no link " << id;
        return {};
    }
    SDL_Point WindowPointOfCell(Quorvel::Field::FieldView& field, Engine::Vector2Int cell) const {
        return WindowPoint(Engine::Camera::Main()->WorldToScreenPoint(field.GetPosition(cell)).XY());
    }

    void Mouse(Uint32 type, SDL_Point p) {
        Quorvel::Testing::PushMouse(window, type, p);
        fx.Step();
    }
    void ClickAt(SDL_Point p) {
        Mouse(SDL_MOUSEBUTTONDOWN, p);
        Mouse(SDL_MOUSEBUTTONUP, p);
    }
    void Shot(const std::string& name) { EXPECT_TRUE(Engine::Renderer::Current().Screenshot(Output() / (name + ".png"))); }
};

TEST(BootEndToEnd, AFreshDataDirectoryAsksForConsentAndTheNextLaunchContinues) {
    std::filesystem::remove_all(DataDir());
    std::filesystem::create_directories(DataDir());
    setenv("QUORVEL_DATA_DIR", DataDir().c_str(), 1);
    int levelIndexAfterPass = -1;
    {
        Launch app;
        app.fx.Step();  // the start scene's first frame already shows the loader
        ASSERT_NE(app.Loader(), nullptr) << "the start scene brings the loader";
        EXPECT_TRUE(app.Loader()->GetSceneObject().ActiveInHierarchy());
        EXPECT_EQ(app.Loader()->LoadingText()->GetText(), "<mspace=.75em>Loading");
        app.fx.Steps(9);
        EXPECT_TRUE(app.Loader()->GetSceneObject().ActiveInHierarchy());
        EXPECT_FALSE(app.Policy().ActiveSelf());
        EXPECT_TRUE(app.OverlayUp());
        app.Shot("Boot_loader");

        ASSERT_TRUE(app.StepUntil([&] { return app.Policy().ActiveSelf(); }, 60)) << "the policy after the loader delay";
        app.fx.Steps(30);  // its show ends
        EXPECT_EQ(Engine::LocalizationSettings::Current().SelectedLocale().Code, "en");
        app.Shot("Boot_policy_en");

        // The language button, clicked through SDL's queue.
        Engine::SceneObject* language = app.Policy().Find("Panel/Language");
        ASSERT_NE(language, nullptr);
        app.ClickAt(app.WindowPointOf(*language));
        EXPECT_EQ(Engine::LocalizationSettings::Current().SelectedLocale().Code, "ru");
        app.fx.Steps(3);
        app.Shot("Boot_policy_ru");

        // A tap on the policy's first link opens its address from the link table
        // (through a recording opener: no browser starts in a test).
        std::vector<std::string> opened;
        Engine::Platform::SetUrlOpenerForTests([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Engine::SceneObject* body = app.Policy().Find("Panel/Body");
        ASSERT_NE(body, nullptr);
        app.ClickAt(app.WindowPointOfLink(*body, "privacy"));
        Engine::Platform::SetUrlOpenerForTests(nullptr);
        EXPECT_EQ(opened, std::vector<std::string>{"https://quorvel.example.com/privacy"});
        EXPECT_EQ(app.fx.Scenes().ActiveScene().Name(), "Start") << "nothing goes on before Accept";

        Engine::SceneObject* accept = app.Policy().Find("Panel/Accept");
        ASSERT_NE(accept, nullptr);
        app.ClickAt(app.WindowPointOf(*accept));
        EXPECT_EQ(Quorvel::Save::SaveService().Read<bool>("AcceptedPolicy", false), true) << "saved at the click";
        ASSERT_TRUE(app.StepUntil([&] { return app.fx.Scenes().ActiveScene().Name() == "Level"; }, 60));
        ASSERT_TRUE(app.StepUntil([&] { return app.State().GetCurrentStatus() == LevelStatus::Started; }, 5));
        ASSERT_TRUE(app.StepUntil([&] { return !app.Loader()->GetSceneObject().ActiveSelf(); }, 60))
            << "the loader hides once the level has started";
        EXPECT_FALSE(app.OverlayUp());
        auto& levels = app.fx.Assets().Get<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig");
        auto& current = app.fx.Assets().Get<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel");
        EXPECT_EQ(levels.GetLevelIndex(current.Level()), 0) << "a new progression starts at the first level";
        app.fx.Steps(20);
        app.Shot("Boot_first_level");

        // The player solves it with the mouse; the pass saves the progress.
        auto* field = app.fx.Scenes().ActiveScene().FindObjectOfType<Quorvel::Field::FieldView>();
        ASSERT_NE(field, nullptr);
        for (const auto& animal : current.Level()->Animals()) {
            const auto& solution = animal.Solution;
            app.Mouse(SDL_MOUSEBUTTONDOWN, app.WindowPointOfCell(*field, solution[0]));
            for (std::size_t i = 1; i < solution.size(); ++i) app.Mouse(SDL_MOUSEMOTION, app.WindowPointOfCell(*field, solution[i]));
            app.Mouse(SDL_MOUSEBUTTONUP, app.WindowPointOfCell(*field, solution.back()));
        }
        ASSERT_EQ(app.State().GetCurrentStatus(), LevelStatus::Passed);
        levelIndexAfterPass = Quorvel::Save::SaveService().Read<int>("Level", -1);
        EXPECT_EQ(levelIndexAfterPass, 1);

        // The background that the level's screens raise dims the field, seen through
        // this level scene's camera.
        auto overlays = app.fx.Assets().Get<Quorvel::UI::Overlays::OverlayProvider>("providers/OverlayProvider").Get();
        overlays->ShowBackground();
        ASSERT_TRUE(app.StepUntil([&] { return app.OverlayUp(); }, 60));
        app.fx.Steps(30);  // called between frames, the fade itself starts a frame late
        app.Shot("Boot_level_background");
    }
    {
        Launch app;
        app.fx.Steps(3);
        ASSERT_NE(app.Loader(), nullptr);
        EXPECT_EQ(Engine::LocalizationSettings::Current().SelectedLocale().Code, "ru") << "the language chosen last time";
        ASSERT_TRUE(app.StepUntil([&] { return app.fx.Scenes().ActiveScene().Name() == "Level"; }, 60));
        ASSERT_TRUE(app.StepUntil([&] { return app.State().GetCurrentStatus() == LevelStatus::Started; }, 5));
        auto& levels = app.fx.Assets().Get<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig");
        auto& current = app.fx.Assets().Get<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel");
        EXPECT_EQ(levels.GetLevelIndex(current.Level()), levelIndexAfterPass) << "continues at the saved level";
        EXPECT_FALSE(app.Policy().ActiveSelf()) << "no policy once accepted";
        ASSERT_TRUE(app.StepUntil([&] { return !app.Loader()->GetSceneObject().ActiveSelf(); }, 60));
        EXPECT_FALSE(app.Policy().ActiveSelf());
        app.fx.Steps(20);
        app.Shot("Boot_second_launch");
    }
}

}  // namespace
