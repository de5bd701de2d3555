#pragma once
// The log-only twin of the device provider: counts sessions and sends its own events
// on every platform, adds "eventTime" and "sessionNumber" (no "userID") and writes
// each event to the debug log instead of sending it. Nothing in the game builds it.
#include <memory>
#include <string>

#include "game/Abstract/Lifetime.h"
#include "game/Analytics/Abstractions/IAnalyticsProvider.h"
#include "game/Save/Abstract/ISaveService.h"
#include "game/TimeUtil/Abstract/ITimeService.h"

namespace Quorvel::Analytics::AnalyticsProviders {

class EditorAnalyticsProvider : public Quorvel::Abstract::Lifetime, public Abstractions::IAnalyticsProvider {
public:
    EditorAnalyticsProvider(std::shared_ptr<Save::Abstract::ISaveService> saveService,
                            std::shared_ptr<TimeUtil::Abstract::ITimeService> timeService);

    void TrackEvent(const std::string& key, Abstractions::AnalyticsParameters& params,
                    Abstractions::AnalyticsNetworkType networks) override;

    int SessionNumber() const { return _sessionNumber; }

private:
    void Start();

    std::shared_ptr<Save::Abstract::ISaveService> _saveService;
    std::shared_ptr<TimeUtil::Abstract::ITimeService> _timeService;
    int _sessionNumber = 0;
};

}  // namespace Quorvel::Analytics::AnalyticsProviders
