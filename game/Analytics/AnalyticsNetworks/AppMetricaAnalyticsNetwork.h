#pragma once
// Sends events to AppMetrica through its SDK. Stateless.
#include "game/Analytics/Abstractions/IAnalyticsNetwork.h"

namespace Quorvel::Analytics::AnalyticsNetworks {

class AppMetricaAnalyticsNetwork : public Abstractions::IAnalyticsNetwork {
public:
    Abstractions::AnalyticsNetworkType Type() const override { return Abstractions::AnalyticsNetworkType::AppMetrica; }
    void TrackEvent(const std::string& key, const Abstractions::AnalyticsParameters& params) override;
};

}  // namespace Quorvel::Analytics::AnalyticsNetworks
