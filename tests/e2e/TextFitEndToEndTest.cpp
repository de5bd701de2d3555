// Every text inside its box: the game runs as the app runs it (SDL's offscreen window
// and event pump, the real scenes and assets) in English and Russian, at the phone's
// 540 x 960 and at a landscape window, and each screen is looked at as it stands: the
// loader, the policy, the first level's path tutorial, the in-level screen with every
// counter at its widest, the intro's goal plates, the pause, defeat and victory
// screens and the hint level's button tutorial. On each, every drawn text must lie
// inside its own rectangle and inside the panel it sits on, clear of that panel's
// edge, and no two texts, nor a text and an icon drawn over its panel, may meet.
// Screenshots of every look go to the test output folder "text-fit".
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/GameLaunch.h"
#include "tests/e2e/SdlMouse.h"

#include "engine/Core/Scene.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "game/Boosters/BoostersProvider.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/Data/Entities/Level.h"
#include "game/Field/FieldView.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Save/SaveService.h"
#include "game/UI/Overlays/LoaderOverlay.h"
#include "game/UI/Overlays/UIOverlayCanvas.h"

namespace {

using Quorvel::GameRuntime::LevelStatus;

// How far, in canvas units, a text keeps from its panel's edge and from an icon.
constexpr float EdgeMargin = 16;
constexpr float IconGap = 16;
// Below this alpha an image is a fading trace that text reads through.
constexpr float Faint = 0.25f;
constexpr double Dt = 1.0 / 32;

std::string Show(const Engine::Rect& r) {
    std::ostringstream s;
    s.precision(4);
    s << "[" << r.x << ".." << r.XMax() << " x " << r.y << ".." << r.YMax() << "]";
    return s.str();
}
bool Inside(const Engine::Rect& inner, const Engine::Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.XMax() <= outer.XMax() + slack && inner.y >= outer.y - slack &&
           inner.YMax() <= outer.YMax() + slack;
}
bool Meet(const Engine::Rect& a, const Engine::Rect& b, float gap) {
    return a.x < b.XMax() + gap && b.x < a.XMax() + gap && a.y < b.YMax() + gap && b.y < a.YMax() + gap;
}
Engine::Rect Inset(const Engine::Rect& r, float d) { return {r.x + d, r.y + d, r.width - 2 * d, r.height - 2 * d}; }
std::string PathOf(const Engine::SceneObject& o, const Engine::SceneObject& root) {
    std::string path = o.Name();
    for (const auto* p = o.Parent(); p && p != &root; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}
bool IsAncestor(const Engine::SceneObject& a, const Engine::SceneObject& of) {
    for (const auto* p = of.Parent(); p; p = p->Parent())
        if (p == &a) return true;
    return false;
}

// The faults seen on one canvas; the same fault seen again on a later frame counts once.
class FitCheck {
public:
    void Canvas(Engine::Canvas& canvas, const std::string& look) {
        struct Drawn {
            Engine::SceneObject* object;
            Engine::Rect rect;
            int order;
        };
        std::vector<Drawn> images;
        std::vector<std::pair<Drawn, Engine::Text*>> texts;
        Engine::SceneObject& root = canvas.GetSceneObject();
        int order = 0;
        std::vector<Engine::SceneObject*> stack{&root};
        while (!stack.empty()) {
            Engine::SceneObject* o = stack.back();
            stack.pop_back();
            if (!o->ActiveInHierarchy()) continue;
            ++order;
            float alpha = Engine::CanvasGroup::EffectiveAlpha(*o);
            if (auto* image = o->GetComponent<Engine::Image>(); image && image->Enabled() && alpha * image->Alpha() > Faint)
                images.push_back({o, canvas.ScreenRect(o->GetTransform(), image->DrawnRect()), order});
            if (auto* text = o->GetComponent<Engine::Text>();
                text && text->Enabled() && !text->GetText().empty() && alpha * text->Alpha() > 0.02f) {
                Engine::Rect ink = canvas.ScreenRect(o->GetTransform(), text->DrawnBounds());
                if (ink.width > 0) texts.push_back({{o, ink, order}, text});
            }
            for (std::size_t k = o->ChildCount(); k-- > 0;) stack.push_back(&o->Child(k));
        }
        // A text under a later image that covers it whole is hidden (the loading text
        // under the policy); an image drawn before a text and holding it whole is its
        // background.
        auto hidden = [&](const Drawn& t) {
            for (const auto& image : images)
                if (image.order > t.order && Inside(t.rect, image.rect, 0)) return true;
            return false;
        };
        std::erase_if(texts, [&](const auto& t) { return hidden(t.first); });
        const float unit = canvas.ScaleFactor();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto& [t, text] = texts[i];
            const std::string name = PathOf(*t.object, root);
            Engine::Rect own = canvas.ScreenRect(t.object->GetTransform(), text->Rect().GetRect());
            if (!Inside(t.rect, own, 0.5f))
                Add(look, name + " outside its rect", "drawn " + Show(t.rect) + ", rect " + Show(own));
            const Drawn* panel = nullptr;
            for (const auto& image : images)
                if (IsAncestor(*image.object, *t.object) && (!panel || image.order > panel->order)) panel = &image;
            if (panel && !Inside(t.rect, Inset(panel->rect, EdgeMargin * unit), 0.5f))
                Add(look, name + " at the edge of " + PathOf(*panel->object, root),
                    "drawn " + Show(t.rect) + ", panel " + Show(panel->rect));
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                if (Meet(t.rect, texts[j].first.rect, 0))
                    Add(look, name + " meets " + PathOf(*texts[j].first.object, root),
                        Show(t.rect) + " and " + Show(texts[j].first.rect));
            for (const auto& image : images) {
                if (image.object == t.object || IsAncestor(*image.object, *t.object)) continue;
                if (passing.contains(PathOf(*image.object, root))) continue;
                if (panel && image.order < panel->order) continue;   // under the panel, hidden by it
                if (image.order < t.order && Inside(t.rect, image.rect, 0)) continue;   // a background
                if (Meet(t.rect, image.rect, IconGap * unit))
                    Add(look, name + " meets the icon " + PathOf(*image.object, root),
                        "drawn " + Show(t.rect) + ", icon " + Show(image.rect));
            }
        }
    }
    // Every drawn image under `mover` stays clear of the image of `fixed`.
    void KeepApart(Engine::Canvas& canvas, const std::string& mover, const std::string& fixed, const std::string& look) {
        Engine::SceneObject& root = canvas.GetSceneObject();
        Engine::SceneObject* a = root.Find(mover);
        Engine::SceneObject* b = root.Find(fixed);
        ASSERT_TRUE(a && b) << mover << ", " << fixed;
        auto* panel = b->GetComponent<Engine::Image>();
        if (!a->ActiveInHierarchy() || !b->ActiveInHierarchy()) return;
        Engine::Rect r = canvas.ScreenRect(b->GetTransform(), panel->DrawnRect());
        std::vector<Engine::SceneObject*> stack{a};
        while (!stack.empty()) {
            Engine::SceneObject* o = stack.back();
            stack.pop_back();
            if (!o->ActiveInHierarchy()) continue;
            auto* image = o->GetComponent<Engine::Image>();
            if (image && Engine::CanvasGroup::EffectiveAlpha(*o) * image->Alpha() > Faint) {
                Engine::Rect drawn = canvas.ScreenRect(o->GetTransform(), image->DrawnRect());
                if (Meet(drawn, r, 0))
                    Add(look, PathOf(*o, root) + " drifts into " + fixed, Show(drawn) + " and " + Show(r));
            }
            for (std::size_t k = 0; k < o->ChildCount(); ++k) stack.push_back(&o->Child(k));
        }
    }
    void Add(const std::string& look, const std::string& what, const std::string& figures) {
        faults.emplace(look + ": " + what, figures);
    }
    std::string Report() const {
        std::string all;
        for (const auto& [what, figures] : faults) all += "  " + what + " (" + figures + ")\n";
        return all;
    }
    std::map<std::string, std::string> faults;   // first figures seen of each fault
    // Icons that pass over everything by design (the tutorial's walking hand and its
    // line), by path under the canvas.
    std::set<std::string> passing;
};

struct Window {
    int width, height;
};
using Case = std::tuple<std::string, Window>;

class TextFitEndToEnd : public ::testing::TestWithParam<Case> {
protected:
    std::string Locale() const { return std::get<0>(GetParam()); }
    Window Size() const { return std::get<1>(GetParam()); }
    std::string Tag() const {
        return Locale() + "_" + std::to_string(Size().width) + "x" + std::to_string(Size().height);
    }

    // Boots a player at the level of `levelIndex` (a new player with -1) in the case's language.
    void Boot(int levelIndex, int displayedLevel) {
        output = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "text-fit";
        // One data directory per case: ctest runs them side by side.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        auto data = output / ("data-" + name);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        setenv("QUORVEL_DATA_DIR", data.c_str(), 1);
        {
            Quorvel::Save::SaveService save;
            save.Write("Locale", Locale());
            if (levelIndex >= 0) {
                save.Write("AcceptedPolicy", true);
                save.Write("Level", levelIndex);
                save.Write("LastStartedLevel", levelIndex);
            }
            save.Write("DisplayedLevel", displayedLevel);
            save.Save();
        }
        app = std::make_unique<Quorvel::Testing::GameLaunch>(Size().width, Size().height);
        state = &app->fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState");
    }
    void WaitForLevel() {
        WaitFor([&] { return Scene().Name() == "Level" && state->GetCurrentStatus() == LevelStatus::Started; }, 20);
        ASSERT_EQ(state->GetCurrentStatus(), LevelStatus::Started);
    }
    Engine::Scene& Scene() { return app->fx.Scenes().ActiveScene(); }
    const Quorvel::Data::Entities::Level& Level() {
        return *app->fx.Assets().Get<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel").Level();
    }
    Engine::SceneObject& Object(const std::string& path) {
        auto* o = Scene().Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    Engine::Canvas& CanvasOf(const std::string& path) { return *Object(path).GetComponent<Engine::Canvas>(); }
    void SetText(const std::string& path, const std::string& text) {
        Engine::SceneObject& o = Object(path);
        o.SetActive(true);
        o.GetComponent<Engine::Text>()->SetText(text);
    }

    template <class F>
    void WaitFor(F done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += Dt) app->fx.Step(Dt);
    }
    // Steps `seconds`, looking at the canvases after every fourth frame.
    void Watch(double seconds, const std::vector<std::string>& canvases, const std::string& look) {
        int frame = 0;
        for (double t = 0; t < seconds - 1e-9; t += Dt) {
            app->fx.Step(Dt);
            if (++frame % 4 == 0) Look(canvases, look);
        }
    }
    void Look(const std::vector<std::string>& canvases, const std::string& look) {
        for (const auto& canvas : canvases) check.Canvas(CanvasOf(canvas), look);
    }
    void Shot(const std::string& look) {
        EXPECT_TRUE(Engine::Renderer::Current().Screenshot(output / (look + "_" + Tag() + ".png")));
    }

    SDL_Point WindowPoint(Engine::Vector2 screen) const { return {static_cast<int>(screen.x), Size().height - static_cast<int>(screen.y)}; }
    void Mouse(Uint32 type, SDL_Point p) {
        Quorvel::Testing::PushMouse(app->window, type, p);
        app->fx.Step(Dt);
    }
    void Click(Engine::SceneObject& element) {
        auto* rect = element.GetComponent<Engine::RectTransform>();
        Engine::Rect r = element.GetComponentInParent<Engine::Canvas>()->ScreenRect(element.GetTransform(), rect->GetRect());
        SDL_Point p = WindowPoint(r.Center());
        Mouse(SDL_MOUSEBUTTONDOWN, p);
        Mouse(SDL_MOUSEBUTTONUP, p);
    }
    void Draw(const std::vector<Engine::Vector2Int>& cells) {
        auto* field = Scene().FindObjectsOfType<Quorvel::Field::FieldView>().at(0);
        auto at = [&](Engine::Vector2Int cell) {
            return WindowPoint(Engine::Camera::Main()->WorldToScreenPoint(field->GetPosition(cell)).XY());
        };
        Mouse(SDL_MOUSEBUTTONDOWN, at(cells[0]));
        for (std::size_t i = 1; i < cells.size(); ++i) Mouse(SDL_MOUSEMOTION, at(cells[i]));
        Mouse(SDL_MOUSEBUTTONUP, at(cells.back()));
    }

    void TearDown() override {
        EXPECT_TRUE(check.faults.empty()) << Tag() << ":\n" << check.Report();
        app.reset();
    }

    std::unique_ptr<Quorvel::Testing::GameLaunch> app;
    Quorvel::GameRuntime::LevelState* state = nullptr;
    std::filesystem::path output;
    FitCheck check;
};

constexpr const char* Gameplay = "GameplayCanvas";
constexpr const char* Screens = "ScreensCanvas";
constexpr const char* Tutorial = "TutorialCanvas";

Quorvel::UI::Overlays::LoaderOverlay* Loader() {
    auto* canvas = Quorvel::UI::Overlays::UIOverlayCanvas::Instance();
    Engine::SceneObject* loader = canvas ? canvas->GetSceneObject().Find("Loader") : nullptr;
    return loader ? loader->GetComponent<Quorvel::UI::Overlays::LoaderOverlay>() : nullptr;
}

// A new player: the loader at its longest text, the policy, and the first level's
// path tutorial once the policy is accepted.
TEST_P(TextFitEndToEnd, LoaderPolicyAndThePathTutorial) {
    Boot(-1, 0);
    app->fx.Step(Dt);
    ASSERT_NE(Loader(), nullptr);
    auto& overlayCanvas = *Quorvel::UI::Overlays::UIOverlayCanvas::Instance()->GetSceneObject().GetComponent<Engine::Canvas>();
    WaitFor([&] { return Loader()->LoadingText()->GetText().ends_with("..."); }, 5);
    ASSERT_TRUE(Loader()->LoadingText()->GetText().ends_with("..."));
    check.Canvas(overlayCanvas, "loader");
    Shot("loader");
    Engine::SceneObject& policy = Loader()->Policy()->GetSceneObject();
    WaitFor([&] { return policy.ActiveSelf(); }, 20);
    ASSERT_TRUE(policy.ActiveSelf());
    WaitFor([] { return false; }, 1.0);   // the show transition
    check.Canvas(overlayCanvas, "policy");
    Shot("policy");
    Click(*policy.Find("Panel/Accept"));
    ASSERT_NO_FATAL_FAILURE(WaitForLevel());
    WaitFor([] { return false; }, 2.0);   // the loader goes, the pointer walks
    check.passing = {"View/Pointer", "View/Line"};
    Look({Tutorial, Gameplay}, "path-tutorial");
    Shot("path-tutorial");
}

// The in-level screen of a timed level with colour goals at its widest (level 60, a
// full cells counter, two-digit goals with their bonus, ten minutes), the intro's
// plates, then the pause screen while the mascot snores and the defeat screen.
TEST_P(TextFitEndToEnd, InLevelPauseAndDefeat) {
    Boot(38, 60);   // Level39: a countdown and colour goals
    ASSERT_NO_FATAL_FAILURE(WaitForLevel());
    ASSERT_TRUE(Level().UseTimer() && Level().UseAnimalsGoals()) << Level().Name();
    WaitFor([] { return false; }, 1.25);   // the plates rest on screen
    Engine::SceneObject& plateGoals = Object("GameplayCanvas/Gameplay/Plates/AnimalGoalPlate/Goals");
    for (std::size_t k = 0; k < plateGoals.ChildCount(); ++k)
        if (plateGoals.Child(k).ActiveSelf()) plateGoals.Child(k).Find("Label")->GetComponent<Engine::Text>()->SetText("13/13");
    app->fx.Step(Dt);
    Look({Gameplay}, "plates");
    Shot("plates");

    WaitFor([&] { return !Object("GameplayCanvas/Gameplay/Plates").ActiveSelf(); }, 5);
    WaitFor([] { return false; }, 0.6);
    const std::string top = "GameplayCanvas/Gameplay/Top/";
    Object(top + "Goals/Content/Cells").SetActive(true);
    for (const char* counter : {"Goals/Content/Main", "Goals/Content/Cells"}) Object(top + counter + "/Check").SetActive(false);
    SetText(top + "Goals/Content/Main/Label", "10/10");
    SetText(top + "Goals/Content/Cells/Label", "100/100");
    Engine::SceneObject& colorGoals = Object(top + "ColorGoals");
    for (std::size_t k = 0; k < colorGoals.ChildCount(); ++k)
        if (Engine::SceneObject& kind = colorGoals.Child(k); kind.ActiveSelf()) {
            kind.Find("Check")->SetActive(false);
            kind.Find("Label")->SetActive(true);
            kind.Find("Label")->GetComponent<Engine::Text>()->SetText("13/<color=#5ff53d>13");
        }
    SetText(top + "Timer/Text", "10:00");
    app->fx.Step(Dt);
    EXPECT_EQ(Object(top + "LevelBadge/Label").GetComponent<Engine::Text>()->GetText(),
              Locale() == "ru" ? "60\nУр." : "60\nLvl");
    Look({Gameplay}, "in-level");
    Shot("in-level");

    Click(Object("GameplayCanvas/Gameplay/PauseButton"));
    for (double t = 0; t < 5; t += 4 * Dt) {
        WaitFor([] { return false; }, 4 * Dt);
        if (t < 1) continue;   // the show transition
        check.Canvas(CanvasOf(Screens), "pause");
        check.KeepApart(CanvasOf(Screens), "PauseScreen/Panel/Pug/Body/Zzz", "PauseScreen/Panel/Title", "pause");
    }
    Shot("pause");
    Click(Object("ScreensCanvas/PauseScreen/Panel/Resume"));
    WaitFor([] { return false; }, 1.0);

    state->FinishLevel(false);   // as the console's lose action does
    WaitFor([] { return false; }, 1.0);   // the show; the saucer comes down
    Watch(1.0, {Screens}, "defeat");      // it hovers over the mascot
    Shot("defeat");
}

// A passed level's victory screen with a gift of hints flying onto its counter.
TEST_P(TextFitEndToEnd, VictoryWithRewards) {
    Boot(1, 60);
    ASSERT_NO_FATAL_FAILURE(WaitForLevel());
    WaitFor([] { return false; }, 1.0);
    auto& boosters = app->fx.Assets().Get<Quorvel::Boosters::BoostersProvider>("providers/BoostersProvider");
    boosters.Get()->RegisterBoosterGift(Quorvel::Boosters::BoosterType::Hint, 3);
    for (const auto& animal : Level().Animals()) Draw(animal.Solution);
    ASSERT_EQ(state->GetCurrentStatus(), LevelStatus::Passed);
    WaitFor([&] { return Object("ScreensCanvas/VictoryScreen/Panel").ActiveInHierarchy(); }, 30);
    ASSERT_TRUE(Object("ScreensCanvas/VictoryScreen/Panel").ActiveInHierarchy());
    WaitFor([] { return false; }, 3.0);   // the show and the flights
    Look({Screens}, "victory");
    Shot("victory");
}

// The hint level's button tutorial, its text centred, the hand at the hint button.
TEST_P(TextFitEndToEnd, TheButtonTutorial) {
    Boot(40, 41);
    ASSERT_NO_FATAL_FAILURE(WaitForLevel());
    ASSERT_NE(Level().Tutorial(), nullptr) << Level().Name();
    WaitFor([] { return false; }, 4.5);   // the intro's plates come and go
    Look({Tutorial, Gameplay}, "button-tutorial");
    Shot("button-tutorial");
}

INSTANTIATE_TEST_SUITE_P(, TextFitEndToEnd,
                         ::testing::Combine(::testing::Values("en", "ru"),
                                            ::testing::Values(Window{540, 960}, Window{960, 540})),
                         [](const auto& info) {
                             const Window size = std::get<1>(info.param);
                             return std::get<0>(info.param) + "_" + std::to_string(size.width) + "x" +
                                    std::to_string(size.height);
                         });

}  // namespace
