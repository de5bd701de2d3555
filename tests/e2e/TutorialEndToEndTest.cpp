// The tutorials as the app runs them after the boot: the first level's pointer walks
// the bunny's path, a mouse drag along it hides the pointer and passing the level ends
// the tutorial; the hint level's button tutorial waits for the hint button's click,
// and ends at once, leaving the field playable, when that button is hidden.
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/e2e/SdlMouse.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <memory>
#include <string>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/SceneManager.h"
#include "engine/Core/Template.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/SdlEventPump.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldView.h"
#include "game/Field/FieldViewModel.h"
#include "game/GameRuntime/LevelProgression.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Save/SaveService.h"
#include "game/Tutorial/GenericTutorial.h"
#include "game/Tutorial/TutorialProvider.h"
#include "game/Tutorial/UITutorial.h"
#include "game/Input/InteractionProvider.h"
#include "game/Input/InteractionService.h"
#include "engine/UI/Button.h"
#include "game/UI/Gameplay/BoosterButtonView.h"
#include "game/UI/Gameplay/TutorialView.h"

namespace {

using Quorvel::GameRuntime::LevelStatus;

// Shared fixture: SetUp prepares a private save, a hidden window and the assets, and
// BootToTheLevel then fills `field` and `view`, which the coordinate helpers dereference. A
// derived fixture changes the starting state by setting `progressAt` and `hintsLost` before it
// calls this SetUp.
class TutorialEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        output = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "e2e";
        // One data directory per test: ctest runs the tests side by side.
        const auto data =
            output / ("data-tutorial-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Progress left by an earlier run of the same test would otherwise be picked up and move
        // the starting level.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        // Set before the save below is written and before the assets load, so the prepared save
        // and the running game use the same directory. The last argument replaces a value already
        // in the environment.
        setenv("QUORVEL_DATA_DIR", data.c_str(), 1);
        {
            // A player who has accepted the policy before, at the start or, for a
            // test that asks, further on: the save is read once per run.
            Quorvel::Save::SaveService save;
            save.Write("AcceptedPolicy", true);
            // At 0 none of the progress keys is written, which is what makes the player new. The
            // displayed number counts from one: with progressAt 4, Level and LastStartedLevel are
            // 4 and DisplayedLevel is 5.
            if (progressAt > 0) {
                save.Write("Level", progressAt);
                save.Write("DisplayedLevel", progressAt + 1);
                save.Write("LastStartedLevel", progressAt);
            }
            if (hintsLost) {
                // The level's start gift granted before, and the list of unlocked
                // boosters lost to corruption: the hint button stays hidden.
                save.Write("LastGiftLevel", progressAt);
                // A plain string stands where a list is expected, so the stored value cannot be
                // read as one.
                save.Write("AvailableBoosters", std::string("not a list"));
            }
            save.Save();
        }
        auto options = Engine::SdlRenderBackend::Options::Hidden(540, 960);
        auto backend = std::make_unique<Engine::SdlRenderBackend>(options);
        // Fetched while the backend is still held here; the renderer takes ownership two lines
        // down. The pump and the pushed mouse events must refer to this same window.
        window = backend->Window();
        pump = std::make_unique<Engine::SdlEventPump>(window);
        Engine::Renderer::Current().SetBackend(std::move(backend));
        // Comes after the save is on disk and the renderer has its backend, because the save is
        // read only once per run.
        fx.LoadAssets();
        Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
    }

    // withView: the level's tutorial view is still up two frames after Started.
    void BootToTheLevel(bool withView = true) {
        fx.Scenes().LoadScene("Start");
        // The waits are capped at 120 frames each, so a boot that gets stuck ends in a failed
        // assertion instead of a hanging test.
        for (int i = 0; i < 120 && fx.Scenes().ActiveScene().Name() != "Level"; ++i) fx.Step();
        auto& state = fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState");
        for (int i = 0; i < 120 && state.GetCurrentStatus() != LevelStatus::Started; ++i) fx.Step();
        ASSERT_EQ(fx.Scenes().ActiveScene().Name(), "Level");
        fx.Steps(2);
        auto fields = fx.Scenes().ActiveScene().FindObjectsOfType<Quorvel::Field::FieldView>();
        ASSERT_EQ(fields.size(), 1u);
        field = fields[0];
        // With true the search also returns inactive objects, so a count of 0 means that the view
        // is gone and not merely hidden.
        auto views = fx.Scenes().ActiveScene().FindObjectsOfType<Quorvel::UI::Gameplay::TutorialView>(true);
        ASSERT_EQ(views.size(), withView ? 1u : 0u);
        if (withView) view = Engine::Ref<Quorvel::UI::Gameplay::TutorialView>(views[0]);
    }

    // Projects the cell's world position through the main camera into pixels with y pointing up.
    // Valid only after BootToTheLevel has set `field`.
    Engine::Vector2 ScreenOfCell(Engine::Vector2Int cell) const {
        auto s = Engine::Camera::Main()->WorldToScreenPoint(field->GetPosition(cell));
        return {s.x, s.y};
    }
    // The pointer's tip on screen (pixels, lower-left origin).
    Engine::Vector2 ScreenOfPointer() const {
        // The pointer is a UI element, so its own canvas does the conversion instead of the
        // camera. Both conversions give the same kind of screen pixels, which lets the tests
        // compare the tip with a cell directly.
        auto* canvas = view->GetComponentInParent<Engine::Canvas>();
        return canvas->WorldToScreen(view->Pointer()->GetTransform().Position());
    }
    // The reference is checked first because a tutorial may remove its view when it ends; a
    // missing view counts as a hidden pointer. A hidden parent hides the pointer too.
    bool PointerShown() const { return view && view->Pointer()->GetSceneObject().ActiveInHierarchy(); }

    SDL_Point WindowPointOf(Engine::Vector2Int cell) const {
        auto screen = ScreenOfCell(cell);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // SDL counts y downwards from the top of the window while the camera counts upwards, so y
        // is flipped: in a window 960 high, a screen y of 200 becomes 760.
        return {static_cast<int>(screen.x), h - static_cast<int>(screen.y)};
    }

    // Steps one frame after each event, so a press, every motion and the release are each handled
    // in a frame of their own, as in a slow drag.
    void Mouse(Uint32 type, SDL_Point p) {
        Quorvel::Testing::PushMouse(window, type, p);
        fx.Step();
    }

    // The index of the level to continue at (0: a new player).
    int progressAt = 0;
    // Only read during SetUp, so changing it in a test body has no effect.
    bool hintsLost = false;
    // Declared before the pump and the view reference, so it is destroyed after them.
    Engine::Testing::EngineFixture fx;
    std::filesystem::path output;
    // Borrowed from the render backend, never destroyed here.
    SDL_Window* window = nullptr;
    std::unique_ptr<Engine::SdlEventPump> pump;
    // A plain pointer into the loaded scene; look it up again after another level is loaded.
    Quorvel::Field::FieldView* field = nullptr;
    // Tests false once the view has been destroyed, which the tests use to tell a removed view
    // from a hidden one.
    Engine::Ref<Quorvel::UI::Gameplay::TutorialView> view;
};

TEST_F(TutorialEndToEnd, TheFirstLevelsPointerWalksThePathUntilItIsDrawnAndThePassEndsTheTutorial) {
    BootToTheLevel();
    auto& state = fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState");
    ASSERT_EQ(state.GetCurrentStatus(), LevelStatus::Started);
    auto& provider = fx.Assets().Get<Quorvel::Tutorial::TutorialProvider>("providers/TutorialProvider");
    // The cast tells which kind of tutorial is running; it gives null both for another kind and
    // for no tutorial at all.
    ASSERT_NE(dynamic_cast<Quorvel::Tutorial::GenericTutorial*>(provider.Tutorial()), nullptr);
    const auto* level = fx.Assets().Get<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig").GetLevelByIndex(0);
    const auto& solution = level->Animals().front().Solution;

    // The text from the start, the pointer after the tutorial's delay, at the first cell.
    EXPECT_TRUE(view->TextBlock()->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(PointerShown());
    int frames = 0;
    while (!PointerShown() && frames++ < 120) fx.Step();
    // Fatal on purpose: the positions compared below mean nothing while the pointer is hidden.
    ASSERT_TRUE(PointerShown());
    auto tip = ScreenOfPointer(), first = ScreenOfCell(solution.front());
    EXPECT_NEAR(tip.x, first.x, 12) << "the walk starts on the bunny";
    EXPECT_NEAR(tip.y, first.y, 12);

    // It walks on along the path, cell after cell.
    fx.Steps(30);
    tip = ScreenOfPointer();
    auto second = ScreenOfCell(solution[1]), third = ScreenOfCell(solution[2]);
    // These bounds hold only while the first three cells of the level's solution run to the right
    // in one row: after 30 frames the tip must have left the first cell without passing the third.
    EXPECT_GT(tip.x, first.x + 10) << "moving right along the bottom row";
    EXPECT_NEAR(tip.y, second.y, 12);
    EXPECT_LE(tip.x, third.x + 1);
    EXPECT_TRUE(Engine::Renderer::Current().Screenshot(output / "Tutorial_walk.png"));

    // Drawing the path with the mouse hides the pointer; the pass ends the tutorial.
    Mouse(SDL_MOUSEBUTTONDOWN, WindowPointOf(solution[0]));
    // Starts at 1 because the press has already taken cell 0. Each motion lands on the next cell
    // of the solution, so no cell is skipped.
    for (std::size_t i = 1; i < solution.size(); ++i) Mouse(SDL_MOUSEMOTION, WindowPointOf(solution[i]));
    // Checked before the release: the level passes as soon as the path reaches its last cell, with
    // the button still down.
    EXPECT_EQ(state.GetCurrentStatus(), LevelStatus::Passed);
    EXPECT_FALSE(PointerShown());
    Mouse(SDL_MOUSEBUTTONUP, WindowPointOf(solution.back()));
    fx.Steps(2);
    EXPECT_EQ(provider.Tutorial(), nullptr) << "the path tutorial ends itself at Passed";
    // The path tutorial leaves its view in the scene and only switches the text off, unlike the
    // button tutorial, whose view is removed.
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->TextBlock()->GetSceneObject().ActiveSelf()) << "and takes its text away";
    // A second look a good while later catches a pointer that comes back after the pass.
    fx.Steps(60);
    EXPECT_FALSE(PointerShown());
    EXPECT_TRUE(Engine::Renderer::Current().Screenshot(output / "Tutorial_passed.png"));
}

// The path is valid from start to home but covers 5 of the 9 cells of a 3 x 3 field, so the level
// must stay Started and the notice must replace the tutorial's text.
TEST_F(TutorialEndToEnd, ACompletePathThatLeavesCellsEmptyShowsTheAllCellsNotice) {
    BootToTheLevel();
    auto& state = fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState");
    fx.Steps(10);
    // Up the left column and along the top row: the bunny reaches home past four
    // empty cells.
    const std::vector<Engine::Vector2Int> shortcut{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}};
    Mouse(SDL_MOUSEBUTTONDOWN, WindowPointOf(shortcut[0]));
    for (std::size_t i = 1; i < shortcut.size(); ++i) Mouse(SDL_MOUSEMOTION, WindowPointOf(shortcut[i]));
    Mouse(SDL_MOUSEBUTTONUP, WindowPointOf(shortcut.back()));
    EXPECT_EQ(state.GetCurrentStatus(), LevelStatus::Started);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->TextBlock()->GetSceneObject().ActiveSelf());
    // Compared with the English wording, so this relies on English being the locale in use after
    // SetUp.
    EXPECT_EQ(view->TextComponent()->GetText(), "Fill every cell with the path!");
    // The notice fades in; its alpha is compared with 1 only after the fade has had time to
    // finish.
    fx.Steps(40);
    EXPECT_FLOAT_EQ(view->TextBack()->Alpha(), 1.f) << "faded in";
    EXPECT_TRUE(Engine::Renderer::Current().Screenshot(output / "Tutorial_all_cells.png"));
}

// Every path tutorial of the level list as the app shows it, in each language at a
// phone's 540 x 960: its text fits the text block, and the block sits clear of the
// field. The pointer's first walk is captured.
TEST_F(TutorialEndToEnd, EveryPathTutorialsTextFitsItsBlockClearOfTheField) {
    BootToTheLevel();
    auto& state = fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState");
    auto& progression = fx.Assets().Get<Quorvel::GameRuntime::LevelProgression>("runtime/LevelProgression");
    auto& localization = Engine::LocalizationSettings::Current();
    const auto& levels = fx.Assets().Get<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig").Levels();
    int taught = 0;
    for (const auto* level : levels) {
        if (!level->Tutorial()) continue;
        const auto& components = level->Tutorial()->Root().at("components");
        // Takes the level's first component of this type. A component without a "type" entry reads
        // as an empty string and is passed over.
        const auto tutorial = std::find_if(components.begin(), components.end(),
                                           [](const auto& c) { return c.value("type", "") == "GenericTutorial"; });
        if (tutorial == components.end()) continue;
        // A tutorial with a missing or empty path list shows text only, and its pointer must stay
        // hidden.
        const bool walks = !tutorial->value("_paths", nlohmann::json::array()).empty();
        ++taught;
        for (const auto& locale : localization.Locales()) {
            // Chosen before the level is loaded, so the tutorial starts with its text in this
            // language.
            localization.SetSelectedLocale(locale);
            progression.LoadLevel(*level);
            for (int i = 0; i < 120 && state.GetCurrentStatus() != LevelStatus::Started; ++i) fx.Step();
            ASSERT_EQ(state.GetCurrentStatus(), LevelStatus::Started) << level->Name();
            auto views = fx.Scenes().ActiveScene().FindObjectsOfType<Quorvel::UI::Gameplay::TutorialView>(true);
            ASSERT_EQ(views.size(), 1u) << level->Name();
            // Each load is checked through its own view and field, because PointerShown and
            // ScreenOfCell read these members.
            view = Engine::Ref<Quorvel::UI::Gameplay::TutorialView>(views[0]);
            auto fields = fx.Scenes().ActiveScene().FindObjectsOfType<Quorvel::Field::FieldView>();
            ASSERT_EQ(fields.size(), 1u);
            field = fields[0];
            // For a tutorial without paths this runs the full 300 frames, which is what gives the
            // check below its weight: the pointer had every chance to appear.
            for (int i = 0; i < 300 && !PointerShown(); ++i) fx.Step();
            EXPECT_EQ(PointerShown(), walks) << level->Name();
            fx.Steps(20);
            // Names both level and language, which identifies a failure and keeps the screenshots
            // from overwriting each other.
            const std::string where = level->Name() + "_" + locale.Code;

            // The text's lines inside the block's own rectangle.
            const auto* text = view->TextComponent();
            ASSERT_TRUE(view->TextBlock()->GetSceneObject().ActiveInHierarchy()) << where;
            const auto rect = text->GetComponent<Engine::RectTransform>()->GetRect();
            const auto lines = text->Layout().Bounds();
            // Both sizes are in the text's own layout units, not screen pixels; half a unit
            // absorbs rounding.
            EXPECT_LE(lines.width, rect.width + 0.5f) << where << ": \"" << text->GetText() << "\"";
            EXPECT_LE(lines.height, rect.height + 0.5f) << where << ": \"" << text->GetText() << "\"";

            // The block's lower edge above the field's top row of cells, on screen.
            auto* canvas = view->GetComponentInParent<Engine::Canvas>();
            // Corner 0 is at the lower edge and corner 1 at the upper one, and the checks below
            // depend on that order.
            const auto corners = view->TextBlock()->WorldCorners();
            const float blockBottom = canvas->WorldToScreen(corners[0]).y;
            // Rows count upwards, so the top row has index Height - 1. The value is the centre of
            // that row, not its edge.
            const float rowTop = ScreenOfCell({0, level->Height() - 1}).y;
            // The cell size on screen is the distance between two neighbouring centres. A field of
            // one row has no row below to measure against, so neighbouring columns are used.
            const float cell = level->Height() > 1 ? rowTop - ScreenOfCell({0, level->Height() - 2}).y
                                                   : ScreenOfCell({1, 0}).x - ScreenOfCell({0, 0}).x;
            // Half a cell above the centre is the row's upper edge: with rowTop at 600 and the
            // next row at 500, a cell is 100 and the block must end at 650 or higher.
            EXPECT_GE(blockBottom, rowTop + cell / 2) << where << ": the text block reaches into the field";
            // Its upper edge below the goals and the colour goals over the field.
            const float blockTop = canvas->WorldToScreen(corners[1]).y;
            for (const char* top : {"GameplayCanvas/Gameplay/Top/Goals", "GameplayCanvas/Gameplay/Top/ColorGoals"}) {
                auto* panel = fx.Scenes().ActiveScene().Find(top);
                ASSERT_NE(panel, nullptr) << top;
                // A panel that this level does not show cannot be covered.
                if (!panel->ActiveInHierarchy()) continue;
                const auto edges = panel->GetComponent<Engine::RectTransform>()->WorldCorners();
                // Converted by the panel's own canvas, which need not be the one the tutorial is
                // drawn on.
                const float panelBottom = panel->GetComponentInParent<Engine::Canvas>()->WorldToScreen(edges[0]).y;
                EXPECT_LE(blockTop, panelBottom) << where << ": the text block runs under " << top;
            }
            EXPECT_TRUE(Engine::Renderer::Current().Screenshot(output / ("Tutorial_" + where + ".png")));
        }
    }
    // Keeps the test from passing without having checked anything, should the search above stop
    // finding tutorials.
    EXPECT_GE(taught, 2);
}

// The index, in the shipped level list, of the first level that grants hints on start.
int FirstHintLevelIndex() {
    // Reads the JSON files directly, because the index is needed to write the save, before the
    // fixture has loaded any assets.
    const auto root = std::filesystem::path(QUORVEL_ASSETS_DIR);
    auto read = [](const std::filesystem::path& file) { return nlohmann::json::parse(std::ifstream(file)); };
    const auto list = read(root / "configs/LevelsConfig.json").at("_levels");
    // List entries are asset paths without their extension. The scan follows the order of play and
    // stops at the first match.
    for (std::size_t i = 0; i < list.size(); ++i)
        for (const auto& gift : read(root / (list[i].get<std::string>() + ".json")).value("BoosterGifts", nlohmann::json::array()))
            if (gift.value("IsGivenOnStart", false)) return static_cast<int>(i);
    // No match; the fixture's check for an index above 0 turns this into a failure.
    return -1;
}

class TutorialEndToEndAtTheHintLevel : public TutorialEndToEnd {
protected:
    void SetUp() override {
        // Must precede the base SetUp, which writes this index into the save.
        progressAt = FirstHintLevelIndex();
        // Index 0 is refused as well, since the base would then write no progress. A fatal failure
        // here skips the base SetUp, and the test body does not run.
        ASSERT_GT(progressAt, 0) << "a level after the first grants hints on start";
        TutorialEndToEnd::SetUp();
    }
};

// Follows the button tutorial through its whole life: it points at the button, keeps the field
// locked against a drag, and ends with its view removed once the button is clicked.
TEST_F(TutorialEndToEndAtTheHintLevel, ItsButtonTutorialWaitsForTheHintButtonsClick) {
    auto& levels = fx.Assets().Get<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig");
    const int index = progressAt;
    ASSERT_NE(levels.GetLevelByIndex(index)->Tutorial(), nullptr) << levels.GetLevelByIndex(index)->Name();
    BootToTheLevel();
    auto& provider = fx.Assets().Get<Quorvel::Tutorial::TutorialProvider>("providers/TutorialProvider");
    ASSERT_NE(dynamic_cast<Quorvel::Tutorial::UITutorial*>(provider.Tutorial()), nullptr);
    auto buttons = fx.Scenes().ActiveScene().FindObjectsOfType<Quorvel::UI::Gameplay::BoosterButtonView>();
    ASSERT_EQ(buttons.size(), 1u);
    auto* hint = buttons[0]->GetComponent<Engine::Button>();
    ASSERT_NE(hint, nullptr);
    auto& interaction = fx.Assets().Get<Quorvel::Input::InteractionProvider>("providers/InteractionProvider");
    // The provider hands out an interface; the cast reaches the concrete service, whose lock count
    // shows whether input is being held back.
    auto* service = dynamic_cast<Quorvel::Input::InteractionService*>(interaction.Get().get());
    ASSERT_NE(service, nullptr);

    // The intro's plates come and go; the tutorial points at the hint button and holds
    // its lock until the click.
    fx.Steps(150);
    // Needed before ScreenOfPointer, which dereferences the view.
    ASSERT_TRUE(PointerShown());
    auto* canvas = hint->GetComponentInParent<Engine::Canvas>();
    auto hintScreen = canvas->WorldToScreen(hint->GetTransform().Position());
    auto tip = ScreenOfPointer();
    // The tolerance is wide because the hand only has to stand at the button, not on its exact
    // centre.
    EXPECT_NEAR(tip.x, hintScreen.x, 60) << "the hand stands at the hint button";
    EXPECT_NEAR(tip.y, hintScreen.y, 60);
    // At least one, not exactly one, so another holder of a lock would not fail the test.
    EXPECT_GE(service->LockCount(), 1);
    auto block = view->TextBlock()->AnchoredPosition();
    EXPECT_EQ(block, Engine::Vector2(0, 0)) << "the text is centred";
    EXPECT_TRUE(Engine::Renderer::Current().Screenshot(output / "Tutorial_hint_button.png"));

    const auto* level = levels.GetLevelByIndex(index);
    const auto& solution = level->Animals().front().Solution;
    // A drag over the first two cells of the real solution, which would draw a path if the field
    // took input. The test with the hidden button makes the same drag and expects cells.
    Mouse(SDL_MOUSEBUTTONDOWN, WindowPointOf(solution[0]));
    Mouse(SDL_MOUSEMOTION, WindowPointOf(solution[1]));
    Mouse(SDL_MOUSEBUTTONUP, WindowPointOf(solution[1]));
    for (const auto& [animal, cells] :
         fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState").LevelField()->GetAllPaths())
        EXPECT_TRUE(cells.empty()) << "drags on the field do nothing while it waits";
    EXPECT_TRUE(provider.Tutorial()) << "still waiting";

    // A real click on the button, through SDL's queue.
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // The same flip of y as in WindowPointOf, for a point that is not a cell.
    SDL_Point at{static_cast<int>(hintScreen.x), h - static_cast<int>(hintScreen.y)};
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    Mouse(SDL_MOUSEBUTTONUP, at);
    fx.Steps(2);
    EXPECT_EQ(provider.Tutorial(), nullptr) << "the button tutorial ends after the click";
    // The reference has turned false, so the view object itself is destroyed.
    EXPECT_FALSE(view) << "and removes the view";
    fx.Steps(30);
    EXPECT_TRUE(Engine::Renderer::Current().Screenshot(output / "Tutorial_hint_clicked.png"));
}

// Sets its flag first and then goes through the parent's SetUp, so the save holds both the hint
// level's index and the damaged booster list.
class TutorialEndToEndAtTheHintLevelWithItsButtonHidden : public TutorialEndToEndAtTheHintLevel {
protected:
    void SetUp() override {
        hintsLost = true;
        TutorialEndToEndAtTheHintLevel::SetUp();
    }
};

TEST_F(TutorialEndToEndAtTheHintLevelWithItsButtonHidden, ItsButtonTutorialEndsAndTheFieldPlays) {
    // No view is expected: the tutorial has already ended and taken it away two frames after the
    // level starts.
    BootToTheLevel(/*withView=*/false);
    auto& provider = fx.Assets().Get<Quorvel::Tutorial::TutorialProvider>("providers/TutorialProvider");
    // The button is inactive here, so the search has to include inactive objects to find it.
    auto buttons = fx.Scenes().ActiveScene().FindObjectsOfType<Quorvel::UI::Gameplay::BoosterButtonView>(true);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_FALSE(buttons[0]->GetSceneObject().ActiveInHierarchy()) << "the hint is locked";
    // As long as the wait in the test with a visible button, so a tutorial that merely started
    // late would be caught.
    fx.Steps(150);
    EXPECT_EQ(provider.Tutorial(), nullptr) << "nothing to point at";
    auto& interaction = fx.Assets().Get<Quorvel::Input::InteractionProvider>("providers/InteractionProvider");
    auto* service = dynamic_cast<Quorvel::Input::InteractionService*>(interaction.Get().get());
    ASSERT_NE(service, nullptr);
    // Exactly zero: a lock left behind by the ended tutorial would keep the field from taking the
    // drag below.
    EXPECT_EQ(service->LockCount(), 0);

    const auto& levels = fx.Assets().Get<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig");
    const auto& solution = levels.GetLevelByIndex(progressAt)->Animals().front().Solution;
    Mouse(SDL_MOUSEBUTTONDOWN, WindowPointOf(solution[0]));
    Mouse(SDL_MOUSEMOTION, WindowPointOf(solution[1]));
    Mouse(SDL_MOUSEBUTTONUP, WindowPointOf(solution[1]));
    std::size_t drawn = 0;
    for (const auto& [animal, cells] :
         fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState").LevelField()->GetAllPaths())
        drawn += cells.size();
    // Adds up the cells over all animals, so it only asks that the drag drew something, not which
    // cells it covered.
    EXPECT_GT(drawn, 0u) << "a drag draws on the field";
}

}  // namespace
