#pragma once
// The one analytics entry point: a persistent single-instance component of the start
// scene, reached by every sender through Instance(). When created it makes itself
// the instance (a later copy destroys its own object), keeps its object across scene
// loads, starts the play-time tracker and builds the device provider, which it
// disposes when its object is destroyed.
//
//   AnalyticsParameters params{{"sequentialLevel", "3"}, {"trueLevel", "Level03"}};
//   AnalyticsController::Instance().TrackEvent("levelStart", std::move(params), AnalyticsNetworkType::All);
#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "game/Abstract/BaseProvider.h"
#include "game/Analytics/Abstractions/IAnalyticsNetwork.h"
#include "game/Analytics/Abstractions/IAnalyticsProvider.h"
#include "game/Save/Abstract/ISaveService.h"
#include "game/TimeUtil/Abstract/ITimeService.h"

namespace Quorvel::Analytics {

class AnalyticsController : public Engine::Component {
public:
    using SaveProviderType = Quorvel::Abstract::BaseProvider<Save::Abstract::ISaveService>;
    using TimeProviderType = Quorvel::Abstract::BaseProvider<TimeUtil::Abstract::ITimeService>;

    // The live controller; throws std::logic_error when there is none (it must be
    // created before any event is sent).
    static AnalyticsController& Instance();
    static bool HasInstance();
    // For senders whose work must go on without analytics (a test scene, a controller
    // destroyed first): sends through the live controller, or logs an error naming the
    // event and returns.
    static void TrackIfPresent(const std::string& key, Abstractions::AnalyticsParameters params);

    // Completes the parameters with "userID", "eventTime" and "sessionNumber" and
    // sends the event to the networks in the mask. Senders pass All.
    void TrackEvent(const std::string& key, Abstractions::AnalyticsParameters params,
                    Abstractions::AnalyticsNetworkType networks = Abstractions::AnalyticsNetworkType::All);

    void BindFields(Engine::FieldBinder& f) override;

    // For controllers made in code (tests): set before the component is created.
    void SetProviders(SaveProviderType* saveProvider, TimeProviderType* timeProvider) {
        _saveProvider = saveProvider;
        _timeProvider = timeProvider;
    }
    // Tests may capture events with a provider of their own (disposes the current one).
    void SetAnalyticsProviderForTests(std::shared_ptr<Abstractions::IAnalyticsProvider> provider);
    Abstractions::IAnalyticsProvider* AnalyticsProvider() const { return _analyticsProvider.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    SaveProviderType* _saveProvider = nullptr;
    TimeProviderType* _timeProvider = nullptr;
    std::shared_ptr<Abstractions::IAnalyticsProvider> _analyticsProvider;
    static Engine::Ref<AnalyticsController> s_instance;
};

}  // namespace Quorvel::Analytics
