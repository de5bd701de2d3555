/*
 * Builds a running level scene around the three screens and gives tests short ways to drive and
 * read it. The constructor registers the fake providers, ties the level state to a run-home event
 * the test fires, sets up analytics, picks the first level, and then loads scene text that
 * SceneJson makes from the level file. The fakes have to be registered before that load, since the
 * scene text names them. Afterwards a test clicks by object path, advances time with Run and reads
 * the locks, the pause flag, the resets and the shared log.
 */
#pragma once
// The pause, defeat and victory screens as the level scene has them (the
// "ScreensCanvas" object of assets/scenes/Level.json, read from the file), on the
// game's real assets, in a scene of their own: the pause screen's open button is a
// plain button of the test, the in-level screen is left out, and the audio, the
// overlays and the boosters are the fakes of ScreenFakes.h, so a test decides when
// each fade ends. Progression, the level state, the pause flag, the input lock and
// the save store are the game's own; the analytics events are recorded.
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScreenFakes.h"
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Rx/Subject.h"
#include "engine/UI/Button.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelProgression.h"
#include "game/GameRuntime/LevelState.h"
#include "game/GameRuntime/PauseProvider.h"
#include "game/Input/InteractionProvider.h"
#include "game/Input/InteractionService.h"
#include "game/Save/Abstract/ISaveService.h"
#include "tests/game/Field/PresenterScene.h"

namespace ScreenTesting {

struct ScreensScene {
    // Declared first, so it outlives the fakes that write to it.
    std::vector<std::string> log;   // the fakes' calls and the resets, in order
    Engine::Testing::EngineFixture fx;
    // The asset database in fx owns what these pointers name, so they are good only while fx
    // lives.
    ScreenFakes::AudioProvider* audio = nullptr;
    ScreenFakes::OverlayProvider* overlays = nullptr;
    ScreenFakes::BoostersProvider* boosters = nullptr;
    Quorvel::GameRuntime::LevelProgression* progression = nullptr;
    Quorvel::GameRuntime::LevelState* levelState = nullptr;
    std::shared_ptr<Quorvel::Testing::RecordingAnalytics> analytics =
        std::make_shared<Quorvel::Testing::RecordingAnalytics>();
    // A test fires this to say that the run home is over; the constructor subscribes the level
    // state to it.
    Engine::Subject<Engine::Unit> runHomeEnded;
    int resets = 0;
    Engine::Disposable resetWatch;

    ScreensScene() {
        Engine::Log::ResetCounters();
        fx.LoadAssets();
        Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
        // The three ids must match the ones SceneJson writes into the scene text.
        audio = &fx.Assets().Add("test/Audio", std::make_unique<ScreenFakes::AudioProvider>());
        overlays = &fx.Assets().Add("test/Overlays", std::make_unique<ScreenFakes::OverlayProvider>());
        boosters = &fx.Assets().Add("test/Boosters", std::make_unique<ScreenFakes::BoostersProvider>());
        audio->service->log = &log;
        overlays->service->log = &log;
        progression = &fx.Assets().Get<Quorvel::GameRuntime::LevelProgression>("runtime/LevelProgression");
        levelState = &fx.Assets().Get<Quorvel::GameRuntime::LevelState>("runtime/LevelState");
        levelState->SubscribeOnFinalSequenceEnd(runHomeEnded.AsObservable());

        auto analyticsObject = Engine::SceneObject::Create("Analytics");
        // Inactive while its providers are set, so the component is not active without them.
        analyticsObject->SetActive(false);
        auto& controller = analyticsObject->AddComponent<Quorvel::Analytics::AnalyticsController>();
        controller.SetProviders(&fx.Assets().Get<Quorvel::Analytics::AnalyticsController::SaveProviderType>(
                                    "providers/SaveProvider"),
                                &fx.Assets().Get<Quorvel::Analytics::AnalyticsController::TimeProviderType>(
                                    "providers/TimeProvider"));
        analyticsObject->SetActive(true);
        // Keeps the controller alive through the LoadScene call further down.
        Engine::DontDestroyOnLoad(*analyticsObject);
        controller.SetAnalyticsProviderForTests(analytics);

        auto& levels = fx.Assets().Get<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig");
        // The first level of the config is the one that restart events name as Level01.
        fx.Assets().Get<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel").ChangeLevel(*levels.GetLevelByIndex(0));
        resetWatch = progression->ResetLevel().Subscribe([this](const Engine::Unit&) {
            ++resets;
            // The pause flag is read at the moment of the reset, so a restart that comes before
            // the resume leaves a different line in the log.
            log.push_back(Paused() ? "reset while paused" : "reset");
        });

        if (!fx.Assets().LoadFromString("scenes/ScreensTest", SceneJson()))
            throw std::runtime_error("the screens' test scene did not load");
        fx.Scenes().LoadScene("ScreensTest");
        fx.Step(Dt);   // the scene loads and its components start
        if (!fx.Scenes().ActiveScene().Find("ScreensCanvas")) throw std::runtime_error("no ScreensCanvas");
        // The level runs, as it does when the screens are used.
        levelState->State().SetValue(Quorvel::GameRuntime::LevelStatus::Started);
    }
    ~ScreensScene() {
        // The reset callback writes to members of this object, so it is cut off before the state
        // changes; fx and its assets are still alive here.
        if (resetWatch) resetWatch->Dispose();
        levelState->State().SetValue(Quorvel::GameRuntime::LevelStatus::None);
    }

    // 1/64 is exact in binary, so summed frame times carry no rounding error.
    static constexpr double Dt = 1.0 / 64;

    // Returns the text of a scene with a camera, the canvas from the level file and the Open
    // button. Throws when the file cannot be parsed or has no such canvas.
    static std::string SceneJson() {
        std::ifstream file(std::string(QUORVEL_ASSETS_DIR) + "/scenes/Level.json");
        nlohmann::json level = nlohmann::json::parse(file);
        nlohmann::json canvas;
        for (auto& o : level["objects"])
            if (o["name"] == "ScreensCanvas") canvas = o;
        if (canvas.is_null()) throw std::runtime_error("Level.json has no ScreensCanvas");
        std::string text = canvas.dump();
        // Works on the dumped text, so a reference is swapped at whatever depth and under whatever
        // field name it stands; the quotes in the patterns limit it to whole strings. The search
        // goes on behind the inserted text, so an insertion is not scanned again.
        auto replace = [&text](const std::string& from, const std::string& to) {
            for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
                text.replace(at, from.size(), to);
        };
        replace("\"providers/AudioProvider\"", "\"test/Audio\"");
        replace("\"providers/OverlayProvider\"", "\"test/Overlays\"");
        replace("\"providers/BoostersProvider\"", "\"test/Boosters\"");
        // The in-level screen is not part of this scene.
        nlohmann::json patched = nlohmann::json::parse(text);
        // Visits the canvas and its descendants without recursion. The stacked pointers stay valid
        // because the loop changes fields inside components and leaves the children arrays at
        // their size.
        std::vector<nlohmann::json*> stack{&patched};
        while (!stack.empty()) {
            nlohmann::json* node = stack.back();
            stack.pop_back();
            if (node->contains("components"))
                for (auto& c : (*node)["components"]) {
                    // Erasing by key throws on a value that is not an object.
                    if (!c.is_object()) continue;
                    c.erase("_gameplayUi");
                    // Refers to the object named Open that is appended below.
                    if (c["type"] == "PauseView") c["_openBtn"] = "#Open";
                }
            if (node->contains("children"))
                for (auto& child : (*node)["children"]) stack.push_back(&child);
        }
        nlohmann::json scene = {{"type", "Scene"}, {"objects", nlohmann::json::array()}};
        // The extra braces make "components" an array of one object. The screenshot tests reach
        // this camera through Camera::Main().
        scene["objects"].push_back({{"name", "Camera"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}});
        scene["objects"].push_back(patched);
        scene["objects"].push_back(nlohmann::json::parse(R"({"name": "Open", "components": [
            {"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]})"));
        return scene.dump();
    }

    // Throws with the path instead of returning null, so an object renamed in the level file fails
    // the test by name.
    Engine::SceneObject& Object(const std::string& path) {
        auto* o = fx.Scenes().ActiveScene().Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& Get(const std::string& path) {
        auto* c = Object(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
    // Calls the button directly, with no pointer or hit test, and no frame passes.
    void Click(const std::string& path) { Get<Engine::Button>(path).Click(); }

    // Counts the locks of every holder, not just the screens' own. The count is read from the
    // concrete service, hence the cast.
    int Locks() {
        auto service = fx.Assets().Get<Quorvel::Input::InteractionProvider>("providers/InteractionProvider").Get();
        return std::dynamic_pointer_cast<Quorvel::Input::InteractionService>(service)->LockCount();
    }
    bool Paused() {
        return fx.Assets().Get<Quorvel::GameRuntime::PauseProvider>("providers/PauseProvider").Get()->IsPaused().Value();
    }
    Quorvel::Save::Abstract::ISaveService& Save() {
        return *fx.Assets().Get<Quorvel::Analytics::AnalyticsController::SaveProviderType>("providers/SaveProvider").Get();
    }

    // Advances whole frames and rounds up: 0.5 s is 32 steps, 0.1 s is 7 (about 0.109 s). The 1e-9
    // stops a rounding error just above a whole frame from adding a step.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += Dt) fx.Step(Dt);
    }
};

}  // namespace ScreenTesting
