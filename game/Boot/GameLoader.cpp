/*
 * Boots the game: Awake prepares what has to exist before the first level, and Start checks its
 * assets and launches the loading sequence without awaiting it. The sequence is a pair of free
 * coroutines, DisplayAgreement inside LoadGame, that asks for consent if needed and then hands
 * control to the level progression. They work only with the services and the delay passed to them.
 */
#include "game/Boot/GameLoader.h"
#include "game/Abstract/Require.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "engine/Tasks/TimeConversion.h"
#include "engine/Tasks/Waits.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "game/GameRuntime/LevelProgression.h"

ENGINE_REGISTER_COMPONENT(Quorvel::Boot::GameLoader)

namespace Quorvel::Boot {

namespace {

using SaveService = Save::Abstract::ISaveService;
using OverlayService = UI::Overlays::Abstract::IOverlayService;

// The parameters are taken by value because a coroutine keeps its own copies across its waits,
// while a reference could outlive its object. With the default 0.5 s delay, an earlier consent
// returns here at once and leaves only LoadGame's 500 ms, whereas a first launch waits 500 ms
// twice, plus the time on the policy screen.
Engine::Task<> DisplayAgreement(std::shared_ptr<SaveService> save, std::shared_ptr<OverlayService> overlays, int delayMs) {
    if (save->Read<bool>(GameLoader::AcceptedPolicyKey, false)) co_return;
    co_await Engine::Delay(delayMs);
    co_await overlays->ShowPolicy();
    // The consent is recorded whether or not anyone hears of it.
    Analytics::AnalyticsController::TrackIfPresent(Analytics::AnalyticsEvents::LicenceButton, {});
    save->Write(GameLoader::AcceptedPolicyKey, true);
    save->Save();
}

Engine::Task<> LoadGame(std::shared_ptr<SaveService> save, std::shared_ptr<OverlayService> overlays,
                        GameRuntime::LevelProgression* progression, int delayMs) {
    co_await DisplayAgreement(save, overlays, delayMs);
    co_await Engine::Delay(delayMs);
    // Read falls back to 0, so a missing key and a saved level 0 both start anew.
    if (save->Read<int>(GameLoader::LevelKey, 0) != 0)
        progression->Continue();
    else
        progression->StartNew();
}

}  // namespace

void GameLoader::BindFields(Engine::FieldBinder& f) {
    f.Field("_saveProvider", _saveProvider);
    f.Field("_overlayProvider", _overlayProvider);
    f.Field("_levelProgression", _levelProgression);
    f.Field("_eventSystem", _eventSystem);
    f.Field("_audioProvider", _audioProvider);
    f.Field("_loaderDelay", _loaderDelay);
}

float GameLoader::LoaderDelay() const { return std::clamp(_loaderDelay, 0.f, MaxLoaderDelay); }

void GameLoader::Awake() {
    Engine::FrameLoop::Current().SetTargetFrameRate(60);
    if (Engine::SceneObject* eventSystem = _eventSystem.Get()) Engine::DontDestroyOnLoad(*eventSystem);
    InitializeServices();
}

// Get is called only to bring the service up; its result is dropped.
void GameLoader::InitializeServices() {
    if (!_audioProvider) throw std::logic_error("GameLoader: _audioProvider is not set");
    ::Quorvel::Abstract::Require(_audioProvider, "_audioProvider")->Get();
}

void GameLoader::Start() {
    // These checks throw from Start itself; inside the forgotten task a failure would only be
    // logged.
    if (!_saveProvider) throw std::logic_error("GameLoader: _saveProvider is not set");
    if (!_overlayProvider) throw std::logic_error("GameLoader: _overlayProvider is not set");
    if (!_levelProgression) throw std::logic_error("GameLoader: _levelProgression is not set");
    const float delay = LoaderDelay();
    if (delay != _loaderDelay)
        Engine::Log::Warning("GameLoader: _loaderDelay {} is outside 0 to {} s; using {}", _loaderDelay, MaxLoaderDelay, delay);
    LoadGame(::Quorvel::Abstract::Require(_saveProvider, "_saveProvider")->Get(), ::Quorvel::Abstract::Require(_overlayProvider, "_overlayProvider")->Get(), _levelProgression, Engine::SecondsToMilliseconds(delay))
        .Forget();
}

}  // namespace Quorvel::Boot
