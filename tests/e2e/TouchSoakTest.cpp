// The whole-game soak: one long random session of the real game with SDL's offscreen
// window, fed through SDL's event queue and the game's own pump. Random presses,
// drags, releases and second fingers land on and beside the field's cells, anywhere
// on the screen and on every button that is shown (pause, resume, restart, close,
// language, the hint, the speed-up, victory's next and defeat's try again); now and
// then the console's "Win", "Lose" and "Add Hint" bring victory, defeat and hints
// round often. The game goes wherever the taps take it: each frame the soak finds the
// level's field anew, and a scene change is a normal outcome, counted by its cause.
//
// After every frame it checks what must always hold (SoakChecks below) and stops with
// the frame, the level and the last events when something breaks. It prints the
// resident memory after the first 10,000 events and at the end; over a million events
// without the sanitizers (whose quarantine grows by design) it asks that the growth
// between the two stays within 2 MB: lists and caches that grow with every level,
// click or size of text are leaks that no leak checker sees. The frames are not drawn
// (GameLaunch's Frames::Undrawn), which keeps a million events within minutes; the
// input path, the UI and the text layout run as in the game.
//
// QUORVEL_SOAK_EVENTS sets the number of events (default 20,000; `make soak` runs a
// million, then 200,000 under the sanitizers).
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/e2e/GameLaunch.h"

#include "engine/Console/Console.h"
#include "engine/Core/Random.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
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
#include "game/Tutorial/TutorialProvider.h"
#include "game/Tutorial/UITutorial.h"
#include "game/UI/Gameplay/GameplayView.h"
#include "game/UI/Gameplay/PauseView.h"

namespace {

using Quorvel::GameRuntime::LevelStatus;

long SoakEvents() {
    const char* env = std::getenv("QUORVEL_SOAK_EVENTS");
    const long n = env && *env ? std::atol(env) : 20000;
    return n > 0 ? n : 20000;
}

bool Sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

long ResidentKb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Scene paths of the level scene's screens and buttons.
constexpr std::string_view Gameplay = "GameplayCanvas/Gameplay";
constexpr std::string_view PauseScreen = "ScreensCanvas/PauseScreen";
constexpr std::string_view PausePanel = "ScreensCanvas/PauseScreen/Panel";
constexpr std::string_view PauseButtons[] = {"ScreensCanvas/PauseScreen/Panel/Resume", "ScreensCanvas/PauseScreen/Panel/Restart",
                                             "ScreensCanvas/PauseScreen/Panel/Language", "ScreensCanvas/PauseScreen/Panel/Close"};
constexpr std::string_view DefeatRestart = "ScreensCanvas/DefeatScreen/Panel/Restart";
constexpr std::string_view VictoryNext = "ScreensCanvas/VictoryScreen/Panel/Next";
constexpr std::string_view Buttons[] = {"GameplayCanvas/Gameplay/PauseButton",
                                        "GameplayCanvas/Gameplay/BoosterStrip/HintButton",
                                        "GameplayCanvas/Gameplay/SpeedUp",
                                        PauseButtons[0],
                                        PauseButtons[1],
                                        PauseButtons[2],
                                        PauseButtons[3],
                                        DefeatRestart,
                                        VictoryNext};

// The game under the soak, with the soak's look at it.
struct Game : Quorvel::Testing::GameLaunch {
    Game() : GameLaunch(540, 960, Quorvel::Testing::Frames::Undrawn) {}

    template <class T>
    T& Asset(const std::string& id) { return fx.Assets().Get<T>(id); }
    Quorvel::GameRuntime::LevelState& State() { return Asset<Quorvel::GameRuntime::LevelState>("runtime/LevelState"); }
    const Quorvel::Data::Entities::Level* Current() { return Asset<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel").Level(); }
    int LevelCount() { return static_cast<int>(Asset<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig").Levels().size()); }
    bool InLevel() { return fx.Scenes().ActiveScene().Name() == "Level"; }
    Engine::SceneObject* Object(std::string_view path) { return fx.Scenes().ActiveScene().Find(path); }
    template <class T>
    T* Component(std::string_view path) {
        auto* o = Object(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    bool Shown(std::string_view path) {
        auto* o = Object(path);
        return o && o->ActiveInHierarchy();
    }
    // Shown and taking clicks (every canvas group above lets it).
    bool Live(std::string_view path) {
        auto* o = Object(path);
        auto* button = o ? o->GetComponent<Engine::Button>() : nullptr;
        return o && o->ActiveInHierarchy() && button && button->IsInteractable();
    }
    Quorvel::Input::InteractionService& Interaction() {
        auto service = Asset<Quorvel::Input::InteractionProvider>("providers/InteractionProvider").Get();
        return dynamic_cast<Quorvel::Input::InteractionService&>(*service);
    }
    bool Paused() { return Asset<Quorvel::GameRuntime::PauseProvider>("providers/PauseProvider").Get()->IsPaused().Value(); }
    // The per-level services: asked for only while the level is Started, when the level's
    // own components have built them, so the soak never builds one early.
    bool UsingBooster() { return Asset<Quorvel::Boosters::BoostersProvider>("providers/BoostersProvider").Get()->IsUsingBooster().Value(); }
    std::shared_ptr<Quorvel::LevelTimer::Abstract::ILevelTimerService> Timer() {
        return Asset<Quorvel::LevelTimer::LevelTimerProvider>("providers/LevelTimerProvider").Get();
    }
    bool ButtonTutorialRuns() {
        return dynamic_cast<Quorvel::Tutorial::UITutorial*>(Asset<Quorvel::Tutorial::TutorialProvider>("providers/TutorialProvider").Tutorial());
    }

    // The state that the checks read, for a report.
    std::string Describe() {
        static const char* const statuses[] = {"None", "Started", "Passed", "Failed"};
        std::string live;
        for (auto path : Buttons)
            if (Live(path)) live += " " + std::string(path.substr(path.rfind('/') + 1));
        return std::string("status ") + statuses[static_cast<int>(State().GetCurrentStatus())] + (Paused() ? ", paused" : "") +
               (Shown(PausePanel) ? ", pause panel shown" : "") + ", input locks " + std::to_string(Interaction().LockCount()) +
               ", live buttons:" + live;
    }

    // A point in the window's pixels (lower-left origin) as SDL's normalised finger position.
    void Finger(Uint32 type, int finger, Engine::Vector2 pixel) {
        int w = 1, h = 1;
        SDL_GetWindowSizeInPixels(window, &w, &h);
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = SDL_GetWindowID(window);
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = pixel.x / static_cast<float>(w);
        e.tfinger.y = 1.f - pixel.y / static_cast<float>(h);
        SDL_PushEvent(&e);
    }
    // The centre of a UI element, in pixels.
    Engine::Vector2 PixelOf(Engine::SceneObject& element) {
        auto c = element.GetComponent<Engine::RectTransform>()->WorldCorners();
        Engine::Vector3 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, c[0].z};
        return element.GetComponentInParent<Engine::Canvas>()->WorldToScreen(centre);
    }
};

// Reads the save file again after each save (its time or size changed) and checks
// that it parses and that the progress keys stay in their ranges.
class SaveFileCheck {
public:
    SaveFileCheck(std::filesystem::path file, int levels) : _file(std::move(file)), _levels(levels) {}

    // "" while all holds; `passed`: the current level is Passed and nothing has left it.
    std::string Problem(bool passed) {
        std::error_code ec;
        const auto time = std::filesystem::last_write_time(_file, ec);
        const auto size = std::filesystem::file_size(_file, ec);
        if (ec) return "the save file is gone: " + ec.message();
        if (time != _time || size != _size) {
            _time = time, _size = size, ++_reads;
            std::ifstream in(_file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const auto json = nlohmann::json::parse(text.str(), nullptr, false);
            if (json.is_discarded() || !json.is_object()) return "the save file does not parse: " + text.str();
            _keys.clear();
            for (const auto& [key, value] : json.items()) {
                if (!value.is_string()) continue;
                const auto inner = nlohmann::json::parse(value.get<std::string>(), nullptr, false);
                if (inner.is_number_integer()) _keys[key] = inner.get<long long>();
            }
            if (auto problem = RangeProblem(); !problem.empty()) return problem + " in " + text.str();
        }
        if (passed && Key("LastStartedLevel", -1) != -1) return "\"LastStartedLevel\" is not -1 after a pass";
        return "";
    }
    long Reads() const { return _reads; }

private:
    long long Key(const std::string& key, long long fallback) const {
        auto it = _keys.find(key);
        return it == _keys.end() ? fallback : it->second;
    }
    std::string RangeProblem() const {
        const auto out = [](const std::string& key, long long value) {
            return "\"" + key + "\" out of range (" + std::to_string(value) + ")";
        };
        if (auto v = Key("Level", 0); v < 0 || v > _levels) return out("Level", v);
        if (auto v = Key("LastStartedLevel", 0); v < -1 || v >= _levels) return out("LastStartedLevel", v);
        if (auto v = Key("LastGiftLevel", -1); v < -1 || v >= _levels) return out("LastGiftLevel", v);
        for (const auto& [key, value] : _keys)
            if (key != "LastStartedLevel" && key != "LastGiftLevel" && value < 0) return out(key, value);
        return "";
    }

    std::filesystem::path _file;
    int _levels;
    std::filesystem::file_time_type _time{};
    std::uintmax_t _size = 0;
    std::map<std::string, long long> _keys;
    long _reads = 0;
};

// What must hold after every frame, with the little it remembers from the frame before.
class SoakChecks {
public:
    explicit SoakChecks(Game& game) : _game(game) {}

    std::string Problem() {
        if (!_game.InLevel()) return "";
        auto& state = _game.State();
        const auto status = state.GetCurrentStatus();
        auto* pause = _game.Component<Quorvel::UI::Gameplay::PauseView>(PauseScreen);
        const bool paused = _game.Paused();

        // A level chosen for the next load is current already while the old field stays to the load.
        if (const auto* level = _game.Current(); level && state.LevelField() && !_game.fx.Scenes().IsLoadPending())
            if (auto problem = PathProblem(*level, *state.LevelField()); !problem.empty()) return problem;

        const bool pauseShown = pause && (_game.Shown(PausePanel) || pause->HoldsInputLock() || pause->IsRestarting());
        if (paused && !pauseShown) return "paused with no pause screen shown or showing";

        const bool started = status == LevelStatus::Started;
        if (started && _game.Interaction().IsLocked()) {
            auto* intro = _game.Component<Quorvel::UI::Gameplay::GameplayView>(Gameplay);
            const bool introRuns = intro && intro->Plates() && intro->Plates()->GetSceneObject().ActiveInHierarchy();
            if (!pauseShown && !introRuns && !_game.UsingBooster() && !_game.ButtonTutorialRuns())
                return "the input is locked with no holder (lock count " + std::to_string(_game.Interaction().LockCount()) + ")";
        }

        if (started) {
            auto timer = _game.Timer();
            const int time = timer->Time().Value();
            if (paused && _wasPaused && timer == _timer && time != _time)
                return "the countdown moved while paused (" + std::to_string(_time) + " to " + std::to_string(time) + ")";
            _timer = timer, _time = time;
        } else {
            _timer.reset();
        }
        _wasPaused = paused;

        // The pause screen takes clicks while it holds the game paused: once it starts
        // hiding (the game runs again) its buttons ignore clicks until it is opened again.
        int live = 0;
        live += paused && (_game.Live(PauseButtons[0]) || _game.Live(PauseButtons[1]) || _game.Live(PauseButtons[3])) ? 1 : 0;
        live += _game.Live(DefeatRestart) ? 1 : 0;
        live += _game.Live(VictoryNext) ? 1 : 0;
        if (live > 1) return std::to_string(live) + " of the pause, defeat and victory screens take clicks";
        return "";
    }

private:
    // The first broken rule of the level's paths, or "".
    static std::string PathProblem(const Quorvel::Data::Entities::Level& level, const Quorvel::Field::FieldViewModel& presenter) {
        std::map<Engine::Vector2Int, int> uses;
        for (const auto& [kind, cells] : presenter.GetAllPaths())
            for (auto cell : cells)
                if (!presenter._state().IsBridge(cell) && ++uses[cell] > 1)
                    return "two paths share the cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
        for (const auto& la : level.Animals())
            if (la.Goal > 0 && presenter.GetAnimalPathLength(la.Animal) > la.Goal + presenter.GetCollectablesBonus(la.Animal))
                return "a path grew past its goal plus bonus";
        return "";
    }

    Game& _game;
    bool _wasPaused = false;
    std::shared_ptr<Quorvel::LevelTimer::Abstract::ILevelTimerService> _timer;
    int _time = 0;
};

// Why the scene is being changed, read from the frame before the load was asked for.
class SceneChanges {
public:
    explicit SceneChanges(Game& game) : _game(game) {}

    // After every frame: counts a load asked for in it.
    void AfterFrame() {
        const bool pending = _game.fx.Scenes().IsLoadPending();
        if (pending && !_pending) ++_counts[_cause];
        _pending = pending;
        _cause = Cause();
    }
    const std::map<std::string, long>& Counts() const { return _counts; }

private:
    std::string Cause() {
        if (!_game.InLevel()) return "boot";
        auto* pause = _game.Component<Quorvel::UI::Gameplay::PauseView>(PauseScreen);
        if (pause && pause->IsRestarting()) return "pause restart";
        switch (_game.State().GetCurrentStatus()) {
            case LevelStatus::Passed: return "victory next";
            case LevelStatus::Failed: return "defeat try again";
            default: return "other";
        }
    }

    Game& _game;
    bool _pending = false;
    std::string _cause = "boot";
    std::map<std::string, long> _counts;
};

TEST(TouchSoak, RandomTouchesButtonsAndConsoleAcrossTheWholeGameKeepItsRules) {
    // A directory of this run's own: runs side by side (both builds) never share a file.
    const auto data = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / ("soak-data-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    setenv("QUORVEL_DATA_DIR", data.c_str(), 1);
    {
        Quorvel::Save::SaveService save;  // the policy accepted: the start scene goes straight on
        save.Write("AcceptedPolicy", true);
        save.Save();
    }
    Game game;
    auto& fx = game.fx;
    for (int i = 0; i < 240 && !(game.InLevel() && game.State().LevelField()); ++i) fx.Step();
    ASSERT_TRUE(game.InLevel());

    Engine::Random::Seed(20261230);
    std::mt19937 random(20270101);
    const auto chance = [&](int oneIn) { return std::uniform_int_distribution<int>(0, oneIn - 1)(random) == 0; };
    const auto range = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    int width = 1, height = 1;
    SDL_GetWindowSizeInPixels(game.window, &width, &height);

    // A point on a cell or beside it, anywhere on the screen, or on a shown button.
    std::string aim;
    const auto where = [&]() -> Engine::Vector2 {
        auto* field = game.InLevel() ? fx.Scenes().ActiveScene().FindObjectOfType<Quorvel::Field::FieldView>() : nullptr;
        const auto* level = game.Current();
        if (!field || !level || chance(10)) {
            aim = "anywhere";
            return {range(-20.f, width + 20.f), range(-20.f, height + 20.f)};
        }
        const Engine::Vector2Int cell{std::uniform_int_distribution<int>(-1, level->Width())(random),
                                      std::uniform_int_distribution<int>(-1, level->Height())(random)};
        Engine::Vector3 p = field->GetPosition(cell);
        p.x += range(-0.6f, 0.6f);
        p.y += range(-0.6f, 0.6f);
        aim = "cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
        return Engine::Camera::Main()->WorldToScreenPoint(p).XY();
    };
    const auto button = [&]() -> std::optional<Engine::Vector2> {
        if (!game.InLevel()) return std::nullopt;
        std::vector<std::string_view> shown;
        for (auto path : Buttons)
            if (game.Shown(path)) shown.push_back(path);
        if (shown.empty()) return std::nullopt;
        const auto path = shown[std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(random)];
        aim = std::string(path.substr(path.rfind('/') + 1));
        return game.PixelOf(*game.Object(path));
    };

    SoakChecks checks(game);
    SceneChanges changes(game);
    SaveFileCheck saveFile(data / Quorvel::Save::SaveService::FileName, game.LevelCount());
    std::deque<std::string> last;
    const auto note = [&](std::string what) {
        last.push_back(std::move(what));
        if (last.size() > 24) last.pop_front();
    };
    const auto stop = [&](long frame, const std::string& problem) {
        std::string events;
        for (const auto& e : last) events += "\n  " + e;
        const auto* level = game.Current();
        return "frame " + std::to_string(frame) + ", level " + (level ? level->Name() : "<none>") + " in scene " +
               fx.Scenes().ActiveScene().Name() + ": " + problem + "\n" + game.Describe() + "\nlast events:" + events;
    };

    // A developer finishes the level being played: "Win" and "Lose" only while it is
    // Started and not paused, as the countdown or a hint can end it (also while the
    // pause screen hides). A finished level given a second end, or one ended under the
    // open pause screen, puts two screens up by design of the console.
    const auto playing = [&] {
        return game.InLevel() && game.State().GetCurrentStatus() == LevelStatus::Started && !game.Paused();
    };

    const long total = SoakEvents();
    bool down[2] = {false, false};
    std::optional<Engine::Vector2> tapUp;  // a tap's release, the event after its press
    long drawing = 0, playable = 0, residentAfter10k = 0;
    std::map<std::string, long> console;
    for (long e = 0; e < total; ++e) {
        const int finger = chance(10) ? 1 : 0;
        const auto press = [&](int f, Engine::Vector2 p, const char* how) {
            game.Finger(SDL_FINGERDOWN, f, p), down[f] = true;
            note(std::string(how) + " " + std::to_string(f) + " on " + aim);
        };
        if (tapUp) {
            game.Finger(SDL_FINGERUP, 0, *tapUp), down[0] = false;
            note("lift 0 (tap)");
            tapUp.reset();
        } else if (const char* action = chance(3000) ? "Win" : chance(5000) ? "Lose" : chance(3000) ? "Add Hint" : nullptr;
                   action && Engine::Console::Instance().Contains(action) &&
                   (std::string_view(action) == "Add Hint" || playing())) {
            note(std::string("console ") + action), ++console[action];
            Engine::Console::Instance().Invoke(action);
        } else if (!down[0] && chance(300)) {
            if (auto p = button()) press(0, *p, "tap"), tapUp = *p;
        } else {
            switch (std::uniform_int_distribution<int>(0, 8)(random)) {
                case 0:
                case 1: {
                    const auto p = where();
                    if (!down[finger]) press(finger, p, "press");
                    else game.Finger(SDL_FINGERMOTION, finger, p), note("move " + std::to_string(finger) + " to " + aim);
                    break;
                }
                case 2:
                case 3:
                case 4:
                    if (down[finger]) {
                        const auto p = where();
                        game.Finger(SDL_FINGERMOTION, finger, p);
                        note("move " + std::to_string(finger) + " to " + aim);
                    }
                    break;
                case 5:
                case 6:
                case 7:
                    if (down[finger]) {
                        const auto p = where();
                        game.Finger(SDL_FINGERUP, finger, p), down[finger] = false;
                        note("lift " + std::to_string(finger) + " on " + aim);
                    }
                    break;
                default: break;
            }
        }
        fx.Step();
        changes.AfterFrame();
        if (auto problem = checks.Problem(); !problem.empty()) {
            FAIL() << stop(e, problem);
        }
        const bool passed = game.InLevel() && game.State().GetCurrentStatus() == LevelStatus::Passed && !fx.Scenes().IsLoadPending();
        if (auto problem = saveFile.Problem(passed); !problem.empty()) {
            FAIL() << stop(e, problem);
        }
        if (game.InLevel() && game.State().GetCurrentStatus() == LevelStatus::Started && !game.Interaction().IsLocked()) ++playable;
        if (auto* presenter = game.InLevel() ? game.State().LevelField() : nullptr)
            for (const auto& [kind, cells] : presenter->GetAllPaths())
                if (cells.size() >= 2) {
                    ++drawing;
                    break;
                }
        if (e + 1 == std::min(total, 10000L)) residentAfter10k = ResidentKb();
    }
    const long residentAtEnd = ResidentKb();

    std::string causes;
    for (const auto& [cause, n] : changes.Counts()) causes += " " + cause + " " + std::to_string(n) + ";";
    std::string actions;
    for (const auto& [name, n] : console) actions += " " + name + " " + std::to_string(n) + ";";
    std::printf("[soak] %ld events; resident memory after 10,000: %ld KB, at the end: %ld KB (%+ld KB)\n", total,
                residentAfter10k, residentAtEnd, residentAtEnd - residentAfter10k);
    std::printf("[soak] scene changes by cause:%s console:%s save file read back %ld times; %ld frames playable, %ld drawn on\n",
                causes.c_str(), actions.c_str(), saveFile.Reads(), playable, drawing);

    EXPECT_EQ(changes.Counts().count("other"), 0u) << "a scene change with no cause the soak knows";
    // The touches really drew: some path held two cells or more on many frames.
    EXPECT_GT(drawing, total / 40);
    if (total >= 1000000 && !Sanitized()) {
        EXPECT_LE(residentAtEnd - residentAfter10k, 2048) << "resident memory grew";
    }
    if (!HasFailure()) std::filesystem::remove_all(data);
}

}  // namespace
