/*
 * Keeps one live controller and routes events from senders to the provider that it builds. Awake
 * claims the static instance first, then starts the time service and creates the provider;
 * TrackEvent throws until a provider is in place. Senders come in through Instance, which throws
 * when there is no controller, or through TrackIfPresent, which logs and carries on. OnDestroy
 * disposes the provider and gives up the claim.
 */
#include "game/Analytics/AnalyticsController.h"
#include "game/Abstract/Require.h"

#include <stdexcept>

#include "engine/Core/FieldBinder.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TypeRegistry.h"
#include "game/Analytics/AnalyticsNetworks/AppMetricaAnalyticsNetwork.h"
#include "game/Analytics/AnalyticsNetworks/AppsFlyerAnalyticsNetwork.h"
#include "game/Analytics/AnalyticsProviders/AndroidAnalyticsProvider.h"

namespace Quorvel::Analytics {

ENGINE_REGISTER_COMPONENT(Quorvel::Analytics::AnalyticsController)

Engine::Ref<AnalyticsController> AnalyticsController::s_instance;

AnalyticsController& AnalyticsController::Instance() {
    if (!s_instance) throw std::logic_error("no analytics controller: it must exist before any event is sent");
    return *s_instance;
}

bool AnalyticsController::HasInstance() { return static_cast<bool>(s_instance); }

void AnalyticsController::TrackIfPresent(const std::string& key, Abstractions::AnalyticsParameters params) {
    if (!s_instance) {
        Engine::Log::Error("{} not sent: there is no analytics controller", key);
        return;
    }
    s_instance->TrackEvent(key, std::move(params), Abstractions::AnalyticsNetworkType::All);
}

void AnalyticsController::Awake() {
    // A second controller stops here, before it builds a provider or touches the time service.
    if (s_instance && s_instance.Get() != this) {
        Engine::Destroy(GetSceneObject());
        return;
    }
    s_instance = Engine::Ref<AnalyticsController>(this);
    Engine::DontDestroyOnLoad(GetSceneObject());

    std::vector<std::shared_ptr<Abstractions::IAnalyticsNetwork>> networks{
        std::make_shared<AnalyticsNetworks::AppMetricaAnalyticsNetwork>(),
        std::make_shared<AnalyticsNetworks::AppsFlyerAnalyticsNetwork>(),
    };
    if (!_saveProvider) throw std::logic_error("AnalyticsController: _saveProvider is not set");
    if (!_timeProvider) throw std::logic_error("AnalyticsController: _timeProvider is not set");
    auto saveService = ::Quorvel::Abstract::Require(_saveProvider, "_saveProvider")->Get();
    auto timeService = ::Quorvel::Abstract::Require(_timeProvider, "_timeProvider")->Get();
    // The provider below receives this same service, so it is started first.
    timeService->Start();
    _analyticsProvider =
        std::make_shared<AnalyticsProviders::AndroidAnalyticsProvider>(std::move(networks), saveService, timeService);
}

// A duplicate that Awake turned away arrives here without having built a provider, and the
// comparison keeps it from clearing the first controller's claim.
void AnalyticsController::OnDestroy() {
    if (_analyticsProvider) _analyticsProvider->Dispose();
    if (s_instance.Get() == this) s_instance.Reset();
}

// params is this call's own copy, so the provider can complete it in place without changing
// anything the sender holds.
void AnalyticsController::TrackEvent(const std::string& key, Abstractions::AnalyticsParameters params,
                                     Abstractions::AnalyticsNetworkType networks) {
    if (!_analyticsProvider) throw std::logic_error("the analytics controller has no provider");
    _analyticsProvider->TrackEvent(key, params, networks);
}

// The old provider is disposed before it is replaced; passing null leaves none, and TrackEvent
// then throws.
void AnalyticsController::SetAnalyticsProviderForTests(std::shared_ptr<Abstractions::IAnalyticsProvider> provider) {
    if (_analyticsProvider) _analyticsProvider->Dispose();
    _analyticsProvider = std::move(provider);
}

void AnalyticsController::BindFields(Engine::FieldBinder& f) {
    f.Field("_saveProvider", _saveProvider);
    f.Field("_timeProvider", _timeProvider);
}

}  // namespace Quorvel::Analytics
