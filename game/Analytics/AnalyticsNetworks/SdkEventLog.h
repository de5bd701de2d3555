#pragma once
// Stands in for the outside analytics SDKs, which do not exist on this platform:
// every call is appended as one JSON line to analytics/<sdk>.jsonl in the data
// directory, with the event name, its parameters in order and the time of the call.
// Keys and identifiers come from the "Analytics" section of the settings; whether
// one is configured is logged, never its value.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace Quorvel::Analytics::AnalyticsNetworks {

class SdkEventLog {
public:
    explicit SdkEventLog(std::string sdkName);

    // Appends {"network", "event", "params", "time"}; a failed write is logged.
    void Append(const std::string& event, const nlohmann::ordered_json& params);

    // Logs once per run whether every listed setting of this SDK holds a value.
    void LogActivation(std::initializer_list<const char*> settingKeys);

    std::filesystem::path FilePath() const;
    const std::string& SdkName() const { return _sdkName; }

private:
    std::string _sdkName;
    bool _activated = false;
};

}  // namespace Quorvel::Analytics::AnalyticsNetworks
