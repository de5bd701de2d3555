#pragma once
// Our stand-in for the AppMetrica SDK's shared instance (see SdkEventLog).
#include <string>

#include <nlohmann/json.hpp>

#include "game/Analytics/AnalyticsNetworks/SdkEventLog.h"

namespace Quorvel::Analytics::AnalyticsNetworks {

class AppMetricaSdk {
public:
    static AppMetricaSdk& Instance();

    // The SDK takes a map of string to object; ours keeps the order it is given.
    void ReportEvent(const std::string& name, const nlohmann::ordered_json& parameters);

private:
    AppMetricaSdk() : _log("AppMetrica") {}
    SdkEventLog _log;
};

}  // namespace Quorvel::Analytics::AnalyticsNetworks
