#pragma once
// The device provider: adds "userID" (the install id), "eventTime" and
// "sessionNumber" to every event and sends it to each chosen network, in the order
// the networks were given. On Android it also sends "firstOpen" once per
// installation, counts a session each time the session minutes publish 0 (so once
// per launch, and after each long break) and sends "playtimeMin" for each counted
// minute. Elsewhere it only completes and sends the events of others.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/Abstract/Lifetime.h"
#include "game/Analytics/Abstractions/IAnalyticsNetwork.h"
#include "game/Analytics/Abstractions/IAnalyticsProvider.h"
#include "game/Save/Abstract/ISaveService.h"
#include "game/TimeUtil/Abstract/ITimeService.h"

namespace Quorvel::Analytics::AnalyticsProviders {

class AndroidAnalyticsProvider : public Quorvel::Abstract::Lifetime, public Abstractions::IAnalyticsProvider {
public:
    // Two networks of one type are an argument error.
    AndroidAnalyticsProvider(std::vector<std::shared_ptr<Abstractions::IAnalyticsNetwork>> networks,
                             std::shared_ptr<Save::Abstract::ISaveService> saveService,
                             std::shared_ptr<TimeUtil::Abstract::ITimeService> timeService);

    void TrackEvent(const std::string& key, Abstractions::AnalyticsParameters& params,
                    Abstractions::AnalyticsNetworkType networks) override;
    // Logs what the log-only twin would, without sending or completing (unused).
    void DebugTrack(const std::string& key, const Abstractions::AnalyticsParameters& params,
                    Abstractions::AnalyticsNetworkType networks) const;

    int SessionNumber() const { return _sessionNumber; }

private:
    void Start();
    void AddCommonData(Abstractions::AnalyticsParameters& params) const;
    void UpdateSessionNumber();
    void SendTime(int minutes);

    std::shared_ptr<Save::Abstract::ISaveService> _saveService;
    std::shared_ptr<TimeUtil::Abstract::ITimeService> _timeService;
    std::vector<std::pair<Abstractions::AnalyticsNetworkType, std::shared_ptr<Abstractions::IAnalyticsNetwork>>>
        _analyticsNetworks;
    std::string _userId;
    int _sessionNumber = 0;
};

}  // namespace Quorvel::Analytics::AnalyticsProviders
