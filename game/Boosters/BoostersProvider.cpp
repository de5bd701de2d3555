/*
 * Keeps one booster service in a cache and builds another when the cache is empty or holds a
 * disposed one. Get checks the bound assets, copies the definition rows into a list, constructs
 * the service and hands its ownership to the level lifetime as well. Disposal then empties the
 * cache through a callback, which sends the next Get down the building path.
 */
#include "game/Boosters/BoostersProvider.h"
#include "game/Abstract/Require.h"

#include <stdexcept>
#include <string>

#include "engine/Core/TypeRegistry.h"
#include "game/Boosters/BoostersService.h"
#include "game/Extensions/DisposableExtensions.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelProgression.h"
#include "game/GameRuntime/LevelState.h"

ENGINE_REGISTER_ASSET(Quorvel::Boosters::BoostersProvider)

namespace Quorvel::Boosters {

void BoostersProvider::BindFields(Engine::FieldBinder& f) {
    f.Field("_boosters", _boosters);
    f.Field("_levelProgression", _levelProgression);
    f.Field("_levelState", _levelState);
    f.Field("_currentLevel", _currentLevel);
    f.Field("_pauseProvider", _pauseProvider);
    f.Field("_saveProvider", _saveProvider);
}

std::shared_ptr<Abstract::IBoostersService> BoostersProvider::Get() {
    if (_service && !_service->LifetimeDisposable().IsDisposed()) return _service;
    auto missing = [this](const char* field) {
        return std::logic_error("BoostersProvider " + Id() + ": " + field + " is not set");
    };
    if (!_levelProgression) throw missing("_levelProgression");
    if (!_levelState) throw missing("_levelState");
    if (!_currentLevel) throw missing("_currentLevel");
    if (!_pauseProvider) throw missing("_pauseProvider");
    if (!_saveProvider) throw missing("_saveProvider");

    BoostersService::BoosterList boosters;
    // Each row is compared with those already copied, so Hint, AddTime, Hint throws at the third
    // row, before the pause and save providers are asked for a service. A null booster passes
    // through here and is refused by the service's constructor.
    for (const auto& row : _boosters) {
        for (const auto& [type, booster] : boosters)
            if (type == row.Type)
                throw std::invalid_argument("BoostersProvider " + Id() + ": " + std::string(BoosterTypeName(row.Type)) +
                                            " is defined twice");
        boosters.emplace_back(row.Type, row.Booster);
    }
    auto service = std::make_shared<BoostersService>(std::move(boosters), ::Quorvel::Abstract::Require(_pauseProvider, "_pauseProvider")->Get(), ::Quorvel::Abstract::Require(_saveProvider, "_saveProvider")->Get(),
                                                     *_levelState, *_currentLevel);
    _service = service;
    Quorvel::Extensions::AddTo(service, _levelProgression->LevelLifetime());
    // The callback holds a plain this, so the provider must outlive the service. Capturing the
    // shared pointer instead would make the service own itself.
    service->AddDisposeCallback([this] { _service.reset(); });
    return service;
}

}  // namespace Quorvel::Boosters
