/*
 * Builds the world that the overlay tests run in and gives them exact control over frames.
 * OverlayScene registers the assets, loads the animations and one JSON layout under two scene
 * names, sets up an English locale and creates a persistent FrameCaller. A test hands an action to
 * InFrame, which runs it inside one frame's update, then counts further frames with Step or Steps.
 * Tests load a scene themselves, since the constructor only registers the layouts.
 */
#pragma once
// A small start scene for the overlay tests: the loader canvas with its loader and
// policy screen, the background canvas with its background, the run-long assets they
// use (level state, overlay provider) and a 0.25 s show and hide on every overlay.
// Frames are 1/64 s, exact in binary, so a transition ends on a known frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Localization/LocalizationSettings.h"
#include "game/GameRuntime/LevelProgression.h"
#include "game/GameRuntime/LevelState.h"
#include "game/UI/Overlays/OverlayProvider.h"

namespace Quorvel::Testing {

// Runs an action in its next Update, so that calls happen inside a frame as in the game
// (a trigger set there has entered its state when the transition's wait reads it).
class FrameCaller : public Engine::Component {
public:
    std::function<void()> action;

protected:
    // The action is moved out and the member cleared before the call, so it runs once, and an
    // action that sets a new one leaves it in place for the next Update instead of having it wiped
    // afterwards.
    void Update() override {
        if (auto a = std::move(action)) {
            action = nullptr;
            a();
        }
    }
};

// 0.25 s * 64 frames per second gives 16 whole frames. With a step such as 0.01 s the sum would be
// rounded, and the end of a transition could slip by a frame.
inline constexpr double OverlayFrame = 1.0 / 64;
// One frame to the transition's yield, then 0.25 s: 16 frames.
inline constexpr int TransitionFrames = 1 + 16;

// References of the form "#A/B" are paths of object names within this layout, so renaming an
// object means changing the paths that point to it. The loader starts active, while the policy and
// the background start inactive, the background also at alpha 0. The tests depend on these
// starting states.
inline const char* OverlayCanvasesJson = R"({
  "type": "Scene",
  "objects": [
    { "name": "Camera", "tag": "MainCamera", "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
    { "name": "LoaderCanvas",
      "components": [ { "type": "RectTransform" }, { "type": "Canvas", "sortingOrder": 100 },
                      { "type": "UIOverlayCanvas", "_overlayProvider": "providers/OverlayProvider",
                        "_loaderOverlay": "#LoaderCanvas/Loader" } ],
      "children": [
        { "name": "Loader",
          "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "CanvasGroup" }, { "type": "Animator", "controller": "animators/Overlay" },
            { "type": "LoaderOverlay", "_policy": "#LoaderCanvas/Loader/Policy",
              "_acceptButton": "#LoaderCanvas/Loader/Policy/Accept", "_text": "#LoaderCanvas/Loader/Text",
              "_localizedText": { "TableReference": "UI", "EntryReference": "Loading" }, "_dotsDelay": 0.25 } ],
          "children": [
            { "name": "Text", "components": [ { "type": "RectTransform", "sizeDelta": [600, 100] }, { "type": "Text" } ] },
            { "name": "Policy", "active": false,
              "components": [ { "type": "RectTransform", "sizeDelta": [800, 1000] }, { "type": "CanvasGroup" },
                              { "type": "Animator", "controller": "animators/Overlay" }, { "type": "View" } ],
              "children": [
                { "name": "Accept", "components": [ { "type": "RectTransform", "sizeDelta": [300, 100] },
                                                    { "type": "Image" }, { "type": "Button" } ] } ] } ] } ] },
    { "name": "BackgroundCanvas",
      "components": [ { "type": "RectTransform" }, { "type": "Canvas", "renderMode": 1, "sortingOrder": 10 },
                      { "type": "BackgroundOverlayCanvas", "_canvas": "#BackgroundCanvas",
                        "_overlayProvider": "providers/OverlayProvider",
                        "_backgroundOverlay": "#BackgroundCanvas/Background" } ],
      "children": [
        { "name": "Background", "active": false,
          "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                          { "type": "Image" }, { "type": "CanvasGroup", "alpha": 0 },
                          { "type": "Animator", "controller": "animators/Overlay" },
                          { "type": "BackgroundOverlay" } ] } ] }
  ]
})";

// Member order matters here: members are initialized from top to bottom, and each initializer uses
// what stands above it. The fixture owns the asset database, the level state's JSON names the
// progression by id, and the provider's JSON names the level state.
struct OverlayScene {
    Engine::Testing::EngineFixture fx;
    GameRuntime::LevelProgression& progression =
        fx.Assets().Add("runtime/LevelProgression", std::make_unique<GameRuntime::LevelProgression>());
    GameRuntime::LevelState& levelState = Load<GameRuntime::LevelState>(
        "runtime/LevelState", R"({"type": "LevelState", "_levelProgression": "runtime/LevelProgression"})");
    UI::Overlays::OverlayProvider& provider = Load<UI::Overlays::OverlayProvider>(
        "providers/OverlayProvider", R"({"type": "OverlayProvider", "_levelState": "runtime/LevelState"})");

    OverlayScene() {
        // Both clips animate the alpha of the CanvasGroup on the animated object itself, as the
        // path is empty. They are loaded before the controller that names them.
        fx.Assets().LoadFromString("animators/clips/Show",
                                   R"({"type": "AnimationClip", "length": 0.25, "tracks": [
                                       {"path": "", "property": "CanvasGroup.alpha",
                                        "keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1}]}]})");
        fx.Assets().LoadFromString("animators/clips/Hide",
                                   R"({"type": "AnimationClip", "length": 0.25, "tracks": [
                                       {"path": "", "property": "CanvasGroup.alpha",
                                        "keys": [{"time": 0, "value": 1}, {"time": 0.25, "value": 0}]}]})");
        // Both transitions start from Any, so a Hide can cut into a running Showing and a Show
        // into a running Hiding, without passing through Idle. The loader, the policy and the
        // background all use this one controller.
        fx.Assets().LoadFromString("animators/Overlay", R"({
            "type": "AnimatorController",
            "parameters": [ { "name": "Show", "type": "Trigger" }, { "name": "Hide", "type": "Trigger" } ],
            "defaultState": "Idle",
            "states": [ { "name": "Idle" }, { "name": "Showing", "clip": "animators/clips/Show" },
                        { "name": "Hiding", "clip": "animators/clips/Hide" } ],
            "transitions": [
              { "from": "Any", "to": "Hiding", "conditions": [ { "parameter": "Hide", "mode": "If" } ] },
              { "from": "Any", "to": "Showing", "conditions": [ { "parameter": "Show", "mode": "If" } ] } ] })");
        // Both names get the same layout, so loading Other after Start brings a second copy of
        // each canvas, which the duplicate-canvas test needs.
        fx.Assets().LoadFromString("scenes/Start", OverlayCanvasesJson);
        fx.Assets().LoadFromString("scenes/Other", OverlayCanvasesJson);
        auto& locales = Engine::LocalizationSettings::Current();
        locales.AddLocale({"en", "English"});
        // The loader's text looks up this table and entry, so the English word has to exist before
        // a scene is loaded.
        locales.AddString("en", "UI", "Loading", "Loading");
        locales.Initialize();
        auto object = Engine::SceneObject::Create("Caller");
        // The caller has to survive scene loads, because the caller pointer is kept for the whole
        // test and InFrame is used after a second scene is loaded too.
        Engine::DontDestroyOnLoad(*object);
        caller = &object->AddComponent<FrameCaller>();
    }

    // Runs f inside the next frame's update.
    void InFrame(std::function<void()> f) {
        caller->action = std::move(f);
        Step();
    }
    UI::Overlays::Abstract::IOverlayService& Service() { return *provider.Get(); }

    // The JSON's type must be T or derive from it, because the result of the cast is dereferenced
    // straight away. The member initializers above call this during construction, so it may use
    // nothing but the fixture.
    template <class T>
    T& Load(const std::string& id, const char* json) {
        return *dynamic_cast<T*>(fx.Assets().LoadFromString(id, json));
    }

    FrameCaller* caller = nullptr;

    void Step() { fx.Step(OverlayFrame); }
    void Steps(int n) { fx.Steps(n, OverlayFrame); }
};

}  // namespace Quorvel::Testing
