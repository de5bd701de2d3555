/*
 * Hands each event to one process-wide log, noting the activation first; the instance is made on
 * first use, not at start-up.
 */
#include "game/Analytics/AnalyticsNetworks/AppMetricaSdk.h"

namespace Quorvel::Analytics::AnalyticsNetworks {

AppMetricaSdk& AppMetricaSdk::Instance() {
    static AppMetricaSdk instance;
    return instance;
}

void AppMetricaSdk::ReportEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
    _log.LogActivation({"Analytics.AppMetrica.ApiKey"});
    _log.Append(name, parameters);
}

}  // namespace Quorvel::Analytics::AnalyticsNetworks
