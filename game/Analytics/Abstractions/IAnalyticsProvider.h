#pragma once
// Completes an event with the common parameters and hands it to the chosen services.
#include <string>

#include "game/Abstract/ILifetime.h"
#include "game/Analytics/Abstractions/IAnalyticsNetwork.h"

namespace Quorvel::Analytics::Abstractions {

class IAnalyticsProvider : public virtual Quorvel::Abstract::ILifetime {
public:
    // `params` is the caller's own map; it is completed in place.
    virtual void TrackEvent(const std::string& key, AnalyticsParameters& params, AnalyticsNetworkType networks) = 0;
};

}  // namespace Quorvel::Analytics::Abstractions
