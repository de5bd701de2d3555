/*
 * Turns the parameter list into a JSON object and appends it to one process-wide log.
 */
#include "game/Analytics/AnalyticsNetworks/AppsFlyerSdk.h"

namespace Quorvel::Analytics::AnalyticsNetworks {

AppsFlyerSdk& AppsFlyerSdk::Instance() {
    static AppsFlyerSdk instance;
    return instance;
}

void AppsFlyerSdk::SendEvent(const std::string& name, const Abstractions::AnalyticsParameters& values) {
    _log.LogActivation({"Analytics.AppsFlyer.DevKey", "Analytics.AppsFlyer.AppId"});
    auto params = nlohmann::ordered_json::object();
    // A repeated name keeps its first place and takes the last value: a=1, b=2, a=3 gives a=3,
    // b=2.
    for (const auto& [key, value] : values) params[key] = value;
    _log.Append(name, params);
}

}  // namespace Quorvel::Analytics::AnalyticsNetworks
