#pragma once
// Our stand-in for the social-network SDK, which the game only starts (see SdkEventLog).
#include "game/Analytics/AnalyticsNetworks/SdkEventLog.h"

namespace Quorvel::Analytics::AnalyticsNetworks {

class SocialNetworkSdk {
public:
    static SocialNetworkSdk& Instance();

    // Starts the SDK with its defaults and no callbacks; recorded as an "init" line.
    void Init();

private:
    SocialNetworkSdk() : _log("SocialNetwork") {}
    SdkEventLog _log;
};

}  // namespace Quorvel::Analytics::AnalyticsNetworks
