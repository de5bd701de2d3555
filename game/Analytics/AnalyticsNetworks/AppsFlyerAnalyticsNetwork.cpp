/*
 * Passes the key and parameters on unchanged to the shared SDK object, which does the conversion
 * to JSON itself.
 */
#include "game/Analytics/AnalyticsNetworks/AppsFlyerAnalyticsNetwork.h"

#include "game/Analytics/AnalyticsNetworks/AppsFlyerSdk.h"

namespace Quorvel::Analytics::AnalyticsNetworks {

void AppsFlyerAnalyticsNetwork::TrackEvent(const std::string& key, const Abstractions::AnalyticsParameters& params) {
    AppsFlyerSdk::Instance().SendEvent(key, params);
}

}  // namespace Quorvel::Analytics::AnalyticsNetworks
