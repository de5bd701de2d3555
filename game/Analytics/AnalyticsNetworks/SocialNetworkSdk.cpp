/*
 * Records starts of the SDK: the activation is logged on the first Init only, while each Init
 * appends its own line.
 */
#include "game/Analytics/AnalyticsNetworks/SocialNetworkSdk.h"

namespace Quorvel::Analytics::AnalyticsNetworks {

SocialNetworkSdk& SocialNetworkSdk::Instance() {
    static SocialNetworkSdk instance;
    return instance;
}

void SocialNetworkSdk::Init() {
    _log.LogActivation({"Analytics.SocialNetwork.AppId", "Analytics.SocialNetwork.ClientToken"});
    _log.Append("init", nlohmann::ordered_json::object());
}

}  // namespace Quorvel::Analytics::AnalyticsNetworks
