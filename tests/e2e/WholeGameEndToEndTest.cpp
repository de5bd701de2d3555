// The whole game as a player meets it, on the real scenes and assets with SDL's
// offscreen window and SDL's event queue (the left mouse button as one finger), on
// one data directory that starts empty:
//   1. the policy is accepted; the first levels are played by their stored solutions
//      (the first level's path tutorial walks meanwhile), each victory screen is seen
//      and its next button goes on; on the fourth level the pause screen opens, its
//      language button switches to Russian, resume gives the field back and the level
//      is played on; the window's close quits;
//   2. the next launch on the same directory lands on the saved level, in Russian;
//   3. the first timed level runs out, the defeat screen opens and its button restarts
//      the level with a full countdown;
//   4. the first level with a start gift of hints counts the gift up on the hint
//      button; a click there draws one kind's solution by itself and spends a hint,
//      and the level is played on to its victory screen.
// Steps 3 and 4 start from a save file whose progress keys put the player on that
// level, written between launches as the game itself writes them at a pass: playing
// the thirty-odd levels before them would make this test minutes long.
// Screenshots: WholeGame_*.png (test output folder, e2e/).
#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/e2e/GameLaunch.h"
#include "tests/e2e/SdlMouse.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Input/SdlEventPump.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Renderer.h"
#include "engine/Render/SdlRenderBackend.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Data/Entities/BoosterType.h"
#include "game/Boosters/BoostersProvider.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldView.h"
#include "game/Field/FieldViewModel.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"
#include "game/GameRuntime/PauseProvider.h"
#include "game/Input/InteractionProvider.h"
#include "game/Input/InteractionService.h"
#include "game/LevelTimer/LevelTimerProvider.h"
#include "game/Save/SaveService.h"
#include "game/Tutorial/GenericTutorial.h"
#include "game/Tutorial/TutorialProvider.h"
#include "game/UI/Gameplay/BoosterButtonView.h"
#include "game/UI/Gameplay/TutorialView.h"
#include "game/UI/Overlays/LoaderOverlay.h"
#include "game/UI/Overlays/OverlayProvider.h"
#include "game/UI/Overlays/UIOverlayCanvas.h"

namespace {

using Quorvel::GameRuntime::LevelStatus;
using Cells = std::vector<Engine::Vector2Int>;

std::filesystem::path Output() { return std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "e2e"; }
std::filesystem::path DataDir() { return Output() / "data-wholegame"; }

// Scene paths of the level scene's screens.
constexpr std::string_view PauseButton = "GameplayCanvas/Gameplay/PauseButton";
constexpr std::string_view HintButton = "GameplayCanvas/Gameplay/BoosterStrip/HintButton";
constexpr std::string_view LevelBadge = "GameplayCanvas/Gameplay/Top/LevelBadge/Label";
constexpr std::string_view PausePanel = "ScreensCanvas/PauseScreen/Panel";
constexpr std::string_view DefeatPanel = "ScreensCanvas/DefeatScreen/Panel";
constexpr std::string_view VictoryPanel = "ScreensCanvas/VictoryScreen/Panel";

// What the save file holds now: a fresh store reads the file.
template <class T>
T Saved(const std::string& key, T fallback) {
    return Quorvel::Save::SaveService().Read<T>(key, fallback);
}

// Puts the player on the level of that index, as the game's pass before it leaves the
// keys (the language and the consent stay).
void SaveProgressAt(int index) {
    Quorvel::Save::SaveService save;
    save.Write("Level", index);
    save.Write("DisplayedLevel", index + 1);
    save.Write("LastStartedLevel", -1);
    save.Save();
}

std::string Join(std::string_view a, std::string_view b) { return std::string(a) + "/" + std::string(b); }

// One run of the game, with this test's look at it.
struct Launch : Quorvel::Testing::GameLaunch {

    template <class T>
    T& Asset(const std::string& id) { return fx.Assets().Get<T>(id); }
    Quorvel::GameRuntime::LevelState& State() { return Asset<Quorvel::GameRuntime::LevelState>("runtime/LevelState"); }
    const Quorvel::Data::Entities::Level* Current() {
        return Asset<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel").Level();
    }
    int CurrentIndex() {
        const auto* level = Current();
        return level ? Asset<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig").GetLevelIndex(level) : -1;
    }
    std::string Locale() { return Engine::LocalizationSettings::Current().SelectedLocale().Code; }
    bool InputLocked() {
        auto service = Asset<Quorvel::Input::InteractionProvider>("providers/InteractionProvider").Get();
        return dynamic_cast<Quorvel::Input::InteractionService&>(*service).IsLocked();
    }
    bool Paused() { return Asset<Quorvel::GameRuntime::PauseProvider>("providers/PauseProvider").Get()->IsPaused().Value(); }
    int Hints() {
        auto service = Asset<Quorvel::Boosters::BoostersProvider>("providers/BoostersProvider").Get();
        return service->BoosterCounts().at(Quorvel::Boosters::BoosterType::Hint)->Value();
    }

    Engine::SceneObject* Object(std::string_view path) { return fx.Scenes().ActiveScene().Find(path); }
    Engine::SceneObject* LoaderObject() {
        auto* canvas = Quorvel::UI::Overlays::UIOverlayCanvas::Instance();
        return canvas ? canvas->GetSceneObject().Find("Loader") : nullptr;
    }
    Engine::SceneObject& Policy() {
        return LoaderObject()->GetComponent<Quorvel::UI::Overlays::LoaderOverlay>()->Policy()->GetSceneObject();
    }
    bool Shown(std::string_view path) {
        auto* o = Object(path);
        return o && o->ActiveInHierarchy();
    }
    // Shown and taking clicks (every canvas group above lets it).
    bool Live(Engine::SceneObject* o) {
        auto* button = o ? o->GetComponent<Engine::Button>() : nullptr;
        return o && o->ActiveInHierarchy() && button && button->IsInteractable();
    }
    bool Live(std::string_view path) { return Live(Object(path)); }
    // Live and fully faded in: what a player sees and can tap.
    bool Up(std::string_view path) {
        auto* o = Object(path);
        return Live(o) && Engine::CanvasGroup::EffectiveAlpha(*o) > 0.99f;
    }
    std::string TextOf(Engine::SceneObject* o) {
        auto* text = o ? o->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : "<no text>";
    }
    std::string TextOf(std::string_view path) { return TextOf(Object(path)); }

    // Steps until the condition holds, at most `frames` frames; returns whether it did.
    template <class F>
    bool StepUntil(F condition, int frames, double dt = 1.0 / 60) {
        for (int i = 0; i < frames && !condition(); ++i) fx.Step(dt);
        return condition();
    }
    bool OverlayUp() {
        return Asset<Quorvel::UI::Overlays::OverlayProvider>("providers/OverlayProvider").Get()->IsOverlayEnabled().Value();
    }
    // Until the level of that index has started in the level scene, the loader or the
    // last screen's background has faded out (it takes taps until then) and the field
    // takes touches (the in-level intro holds them for a moment).
    bool WaitForLevel(int index, bool withInput = true) {
        return StepUntil([&] { return fx.Scenes().ActiveScene().Name() == "Level" && CurrentIndex() == index &&
                                      State().GetCurrentStatus() == LevelStatus::Started && !OverlayUp() &&
                                      (!withInput || !InputLocked()); },
                         600);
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
    SDL_Point WindowPointOfCell(Engine::Vector2Int cell) {
        auto* field = fx.Scenes().ActiveScene().FindObjectOfType<Quorvel::Field::FieldView>();
        return WindowPoint(Engine::Camera::Main()->WorldToScreenPoint(field->GetPosition(cell)).XY());
    }

    void Mouse(Uint32 type, SDL_Point p) {
        Quorvel::Testing::PushMouse(window, type, p);
        fx.Step();
    }
    void Click(Engine::SceneObject* o, std::string_view what) {
        ASSERT_TRUE(Live(o)) << what << " is not there to click";
        SDL_Point p = WindowPointOf(*o);
        Mouse(SDL_MOUSEBUTTONDOWN, p);
        Mouse(SDL_MOUSEBUTTONUP, p);
    }
    void Click(std::string_view path) { Click(Object(path), path); }
    void Draw(const Cells& cells) {
        Mouse(SDL_MOUSEBUTTONDOWN, WindowPointOfCell(cells.front()));
        for (std::size_t i = 1; i < cells.size(); ++i) Mouse(SDL_MOUSEMOTION, WindowPointOfCell(cells[i]));
        Mouse(SDL_MOUSEBUTTONUP, WindowPointOfCell(cells.back()));
    }
    int SolvedKinds() {
        int n = 0;
        for (const auto& animal : Current()->Animals())
            n += State().LevelField()->IsAnimalPathSame(animal.Animal, animal.Solution) ? 1 : 0;
        return n;
    }
    // Every kind's stored solution, drawn with the mouse, skipping kinds already home.
    void Solve() {
        for (const auto& animal : Current()->Animals()) {
            if (State().GetCurrentStatus() != LevelStatus::Started) break;
            if (State().LevelField()->IsAnimalPathSame(animal.Animal, animal.Solution)) continue;
            Draw(animal.Solution);
        }
    }
    void Quit() {
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
        fx.Step();
    }
    void Shot(const std::string& name) {
        EXPECT_TRUE(Engine::Renderer::Current().Screenshot(Output() / ("WholeGame_" + name + ".png")));
    }

    // After a pass: the victory screen shows the level just passed; its next button
    // goes on to the following level.
    void PassVictory(int passedIndex, const std::string& title, const std::string& shot) {
        ASSERT_EQ(State().GetCurrentStatus(), LevelStatus::Passed) << "level " << passedIndex + 1;
        EXPECT_EQ(Saved<int>("Level", -1), passedIndex + 1) << "saved at the pass";
        EXPECT_EQ(Saved<int>("DisplayedLevel", -1), passedIndex + 2);
        const std::string next = Join(VictoryPanel, "Next");
        ASSERT_TRUE(StepUntil([&] { return Up(next); }, 900)) << "the victory screen after the run home";
        EXPECT_EQ(TextOf(Join(VictoryPanel, "Title/Text")), title);
        EXPECT_EQ(TextOf(Join(VictoryPanel, "Level/Number")), std::to_string(passedIndex + 1));
        EXPECT_FALSE(Shown(PauseButton) && Live(PauseButton)) << "the in-level screen is hidden behind it";
        if (!shot.empty()) Shot(shot);
        Click(next);
        ASSERT_TRUE(WaitForLevel(passedIndex + 1)) << "the next button goes on to level " << passedIndex + 2;
        EXPECT_FALSE(Shown(VictoryPanel));
    }
};

TEST(WholeGameEndToEnd, APlayerAcceptsPlaysPausesSwitchesLanguageQuitsFailsRestartsUsesAHintAndComesBack) {
    std::filesystem::remove_all(DataDir());
    std::filesystem::create_directories(DataDir());
    setenv("QUORVEL_DATA_DIR", DataDir().c_str(), 1);

    int firstTimed = -1, firstHints = -1;
    // 1. A fresh data directory: the policy, the first levels, a pause, Russian, quit.
    {
        Launch app;
        ASSERT_TRUE(app.StepUntil([&] { return app.LoaderObject() && app.Policy().ActiveSelf(); }, 120))
            << "a fresh data directory asks for consent";
        app.fx.Steps(30);  // its show ends
        EXPECT_EQ(app.Locale(), "en");
        EXPECT_EQ(app.fx.Scenes().ActiveScene().Name(), "Start");
        app.Shot("01_policy");
        app.Click(app.Policy().Find("Panel/Accept"), "Accept");
        EXPECT_TRUE(Saved<bool>("AcceptedPolicy", false)) << "saved at the click";

        // The first level, with its path tutorial: a pointer walks the bunny's path.
        ASSERT_TRUE(app.WaitForLevel(0)) << "a new progression starts at the first level";
        EXPECT_EQ(Saved<int>("LastStartedLevel", -9), 0);
        EXPECT_TRUE(app.StepUntil([&] { return !app.LoaderObject()->ActiveSelf(); }, 60)) << "the loader has gone";
        EXPECT_EQ(app.TextOf(LevelBadge).substr(0, 2), "1\n");
        auto& tutorials = app.Asset<Quorvel::Tutorial::TutorialProvider>("providers/TutorialProvider");
        ASSERT_NE(dynamic_cast<Quorvel::Tutorial::GenericTutorial*>(tutorials.Tutorial()), nullptr);
        auto* view = app.fx.Scenes().ActiveScene().FindObjectOfType<Quorvel::UI::Gameplay::TutorialView>(true);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(app.StepUntil([&] { return view->Pointer()->GetSceneObject().ActiveInHierarchy(); }, 120));
        EXPECT_EQ(view->TextComponent()->GetText(), "Drag your finger from the bunny to its home through every cell");
        app.fx.Steps(30);
        app.Shot("02_level1_tutorial");
        app.Solve();
        app.fx.Steps(2);
        EXPECT_EQ(tutorials.Tutorial(), nullptr) << "the pass ends the path tutorial";
        app.PassVictory(0, "Well done!", "03_victory_level1");

        // The second and third levels.
        for (int index : {1, 2}) {
            EXPECT_EQ(app.TextOf(LevelBadge).substr(0, 2), std::to_string(index + 1) + "\n");
            if (index == 1) app.Shot("04_level2");
            app.Solve();
            app.PassVictory(index, "Well done!", "");
        }

        // The fourth: the pause screen, its language button, resume, and the level played on.
        ASSERT_EQ(app.CurrentIndex(), 3);
        app.Click(PauseButton);
        ASSERT_TRUE(app.StepUntil([&] { return app.Up(Join(PausePanel, "Resume")); }, 120)) << "the pause screen";
        EXPECT_TRUE(app.Paused());
        EXPECT_TRUE(app.InputLocked()) << "no path under the pause screen";
        EXPECT_EQ(app.TextOf(Join(PausePanel, "Title/Text")), "Paused");
        EXPECT_EQ(app.TextOf(Join(PausePanel, "Language/Label")), "English");
        app.Shot("05_pause_en");
        app.Click(Join(PausePanel, "Language"));
        EXPECT_EQ(app.Locale(), "ru");
        EXPECT_EQ(Saved<std::string>("Locale", ""), "ru") << "saved at the click";
        app.fx.Steps(2);
        EXPECT_EQ(app.TextOf(Join(PausePanel, "Title/Text")), "Пауза");
        EXPECT_EQ(app.TextOf(Join(PausePanel, "Resume/Label")), "Продолжить");
        EXPECT_EQ(app.TextOf(Join(PausePanel, "Language/Label")), "Русский");
        app.Shot("06_pause_ru");
        app.Click(Join(PausePanel, "Resume"));
        ASSERT_TRUE(app.StepUntil([&] { return !app.Shown(PausePanel) && !app.Paused() && !app.InputLocked(); }, 120))
            << "resume gives the field back";
        EXPECT_TRUE(app.Live(PauseButton));
        app.Solve();
        app.PassVictory(3, "Отлично!", "07_victory_ru");

        // The window's close quits the run.
        app.Quit();
        EXPECT_TRUE(app.fx.loop.QuitRequested());

        const auto& levels = app.Asset<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig").Levels();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (firstTimed < 0 && levels[i]->UseTimer()) firstTimed = static_cast<int>(i);
            for (const auto& gift : levels[i]->BoosterGifts())
                if (firstHints < 0 && gift.IsGivenOnStart() && gift.Type() == Quorvel::Boosters::BoosterType::Hint &&
                    gift.Amount() > 1)
                    firstHints = static_cast<int>(i);
        }
    }
    EXPECT_EQ(Saved<int>("Level", -1), 4);
    EXPECT_EQ(Saved<int>("LastStartedLevel", -9), 4) << "the fifth level had started";

    // 2. The next launch lands on the saved level, in Russian, with no policy.
    {
        Launch app;
        ASSERT_TRUE(app.WaitForLevel(4)) << "continues at the saved level";
        EXPECT_EQ(app.Locale(), "ru") << "the language chosen last time";
        EXPECT_FALSE(app.Policy().ActiveSelf()) << "no policy once accepted";
        EXPECT_EQ(app.TextOf(LevelBadge).substr(0, 2), "5\n");
        app.fx.Steps(20);
        app.Shot("08_second_launch");
        app.Quit();
        EXPECT_TRUE(app.fx.loop.QuitRequested());
    }

    // 3. The first timed level: the countdown runs out, the defeat screen restarts it.
    ASSERT_GT(firstTimed, 4) << "a timed level comes later in the curve";
    SaveProgressAt(firstTimed);
    {
        Launch app;
        ASSERT_TRUE(app.WaitForLevel(firstTimed));
        const int seconds = app.Current()->Timer();
        auto timer = app.Asset<Quorvel::LevelTimer::LevelTimerProvider>("providers/LevelTimerProvider").Get();
        ASSERT_TRUE(timer->HasTimer());
        EXPECT_EQ(timer->Time().Value(), seconds);
        // Frames of a third of a second, the longest the engine lets one frame be.
        ASSERT_TRUE(app.StepUntil([&] { return app.State().GetCurrentStatus() == LevelStatus::Failed; }, (seconds + 10) * 3,
                                  1.0 / 3.0))
            << "the countdown runs out";
        EXPECT_TRUE(timer->IsTimerExpired().Value());
        const std::string restart = Join(DefeatPanel, "Restart");
        ASSERT_TRUE(app.StepUntil([&] { return app.Up(restart); }, 240)) << "the defeat screen";
        EXPECT_EQ(app.TextOf(Join(DefeatPanel, "Title/Text")), "Время вышло!");
        EXPECT_EQ(app.TextOf(Join(restart, "Label")), "Ещё раз");
        EXPECT_EQ(Saved<int>("Level", -1), firstTimed) << "no progress from a failed level";
        app.Shot("09_defeat");
        app.Click(restart);
        ASSERT_TRUE(app.StepUntil([&] { return app.State().GetCurrentStatus() != LevelStatus::Failed; }, 240));
        ASSERT_TRUE(app.WaitForLevel(firstTimed)) << "the same level again";
        EXPECT_FALSE(app.Shown(DefeatPanel));
        auto again = app.Asset<Quorvel::LevelTimer::LevelTimerProvider>("providers/LevelTimerProvider").Get();
        EXPECT_NE(again, timer) << "a new attempt has its own countdown";
        EXPECT_EQ(again->Time().Value(), seconds) << "the full time again";
        EXPECT_FALSE(again->IsTimerExpired().Value());
        EXPECT_EQ(Saved<int>("LastStartedLevel", -9), firstTimed);
        app.fx.Steps(20);
        app.Shot("10_restarted");
        app.Quit();
    }

    // 4. The first level with a start gift of hints: the hint button counts the gift
    //    up, and a click spends one hint on one kind.
    ASSERT_GT(firstHints, firstTimed);
    SaveProgressAt(firstHints);
    {
        Launch app;
        ASSERT_TRUE(app.WaitForLevel(firstHints, false)) << "its tutorial may hold the field";
        auto* button = app.Object(HintButton);
        ASSERT_NE(button, nullptr);
        auto* hint = button->GetComponent<Quorvel::UI::Gameplay::BoosterButtonView>();
        ASSERT_TRUE(app.StepUntil([&] { return hint->IsLive(); }, 600)) << "the count-up ends";
        EXPECT_EQ(app.Hints(), 2);
        EXPECT_EQ(app.TextOf(Join(HintButton, "Badge/Count")), "2");
        app.fx.Steps(20);
        app.Shot("11_hint_button");
        EXPECT_EQ(app.SolvedKinds(), 0);
        app.Click(HintButton);
        EXPECT_EQ(app.Hints(), 1) << "one hint spent";
        EXPECT_TRUE(app.InputLocked()) << "the hint's drag holds the field";
        app.fx.Steps(40);
        EXPECT_EQ(app.TextOf(Join(HintButton, "Badge/Count")), "1");
        app.Shot("12_hint_running");
        ASSERT_TRUE(app.StepUntil([&] { return !app.InputLocked(); }, 900)) << "the hint gives the field back";
        EXPECT_EQ(app.SolvedKinds(), 1) << "the hint drew one kind's solution";
        app.Solve();
        app.PassVictory(firstHints, "Отлично!", "13_victory_after_hint");
        EXPECT_EQ(Saved<int>("BoosterHint", -1), 1) << "the spent hint reaches the file with the pass";
    }
}

}  // namespace
