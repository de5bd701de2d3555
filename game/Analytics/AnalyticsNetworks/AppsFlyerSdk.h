#pragma once
// Our stand-in for the AppsFlyer SDK (see SdkEventLog).
#include <string>

#include "game/Analytics/Abstractions/IAnalyticsNetwork.h"
#include "game/Analytics/AnalyticsNetworks/SdkEventLog.h"

namespace Quorvel::Analytics::AnalyticsNetworks {

class AppsFlyerSdk {
public:
    static AppsFlyerSdk& Instance();

    void SendEvent(const std::string& name, const Abstractions::AnalyticsParameters& values);

private:
    AppsFlyerSdk() : _log("AppsFlyer") {}
    SdkEventLog _log;
};

}  // namespace Quorvel::Analytics::AnalyticsNetworks
