/*
 * Builds the level countdown on demand from five references bound by the asset, and shares it
 * until it is disposed. Get hands the new service to the level lifetime, and the dispose callback
 * empties the cache, so the next Get builds again.
 */
#include "game/LevelTimer/LevelTimerProvider.h"
#include "game/Abstract/Require.h"

#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/TypeRegistry.h"
#include "game/Extensions/DisposableExtensions.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelProgression.h"
#include "game/GameRuntime/LevelState.h"
#include "game/LevelTimer/LevelTimerService.h"

ENGINE_REGISTER_ASSET(Quorvel::LevelTimer::LevelTimerProvider)

namespace Quorvel::LevelTimer {

void LevelTimerProvider::BindFields(Engine::FieldBinder& f) {
    f.Field("_level", _level);
    f.Field("_levelState", _levelState);
    f.Field("_levelProgression", _levelProgression);
    f.Field("_pauseProvider", _pauseProvider);
    f.Field("_boostersProvider", _boostersProvider);
}

std::shared_ptr<Abstract::ILevelTimerService> LevelTimerProvider::Get() {
    if (_service) return _service;
    auto missing = [this](const char* field) {
        return std::logic_error("LevelTimerProvider " + Id() + ": " + field + " is not set");
    };
    if (!_level) throw missing("_level");
    if (!_levelState) throw missing("_levelState");
    if (!_levelProgression) throw missing("_levelProgression");
    if (!_pauseProvider) throw missing("_pauseProvider");
    if (!_boostersProvider) throw missing("_boostersProvider");

    // Nothing is cached until both nested Get calls and the constructor have returned, so if one
    // of them throws, the next request starts afresh.
    auto service =
        std::make_shared<LevelTimerService>(*_level, *_levelState, ::Quorvel::Abstract::Require(_pauseProvider, "_pauseProvider")->Get(), ::Quorvel::Abstract::Require(_boostersProvider, "_boostersProvider")->Get());
    _service = service;
    Quorvel::Extensions::AddTo(service, _levelProgression->LevelLifetime());
    // The callback keeps a raw pointer to this provider, which must therefore still exist when the
    // service is disposed.
    service->AddDisposeCallback([this] { _service.reset(); });
    return service;
}

}  // namespace Quorvel::LevelTimer
