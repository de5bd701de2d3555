#pragma once
// One outside analytics service, reached through its SDK.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Quorvel::Analytics::Abstractions {

// Flags of the services an event goes to; every sender passes All.
enum class AnalyticsNetworkType : std::int32_t {
    AppMetrica = 1,
    AppsFlyer = 2,
    All = 2147483647,
};

// An event's parameters, in insertion order: the sender's, then the common ones.
using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class IAnalyticsNetwork {
public:
    virtual ~IAnalyticsNetwork() = default;
    virtual AnalyticsNetworkType Type() const = 0;
    virtual void TrackEvent(const std::string& key, const AnalyticsParameters& params) = 0;
};

}  // namespace Quorvel::Analytics::Abstractions
