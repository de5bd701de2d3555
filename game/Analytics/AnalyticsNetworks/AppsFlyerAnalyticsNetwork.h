#pragma once
// Sends events to AppsFlyer through its SDK. Stateless.
#include "game/Analytics/Abstractions/IAnalyticsNetwork.h"

namespace Quorvel::Analytics::AnalyticsNetworks {

class AppsFlyerAnalyticsNetwork : public Abstractions::IAnalyticsNetwork {
public:
    Abstractions::AnalyticsNetworkType Type() const override { return Abstractions::AnalyticsNetworkType::AppsFlyer; }
    void TrackEvent(const std::string& key, const Abstractions::AnalyticsParameters& params) override;
};

}  // namespace Quorvel::Analytics::AnalyticsNetworks
