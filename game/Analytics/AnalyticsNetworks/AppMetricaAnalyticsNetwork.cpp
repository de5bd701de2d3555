#include "game/Analytics/AnalyticsNetworks/AppMetricaAnalyticsNetwork.h"

#include "game/Analytics/AnalyticsNetworks/AppMetricaSdk.h"

namespace Quorvel::Analytics::AnalyticsNetworks {

void AppMetricaAnalyticsNetwork::TrackEvent(const std::string& key, const Abstractions::AnalyticsParameters& params) {
    // The SDK wants a map of string to object: each value is the same string, in the same order.
    auto objects = nlohmann::ordered_json::object();
    for (const auto& [name, value] : params) objects[name] = value;
    AppMetricaSdk::Instance().ReportEvent(key, objects);
}

}  // namespace Quorvel::Analytics::AnalyticsNetworks
