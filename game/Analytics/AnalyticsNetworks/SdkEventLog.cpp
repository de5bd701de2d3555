/*
 * Writes analytics calls to one JSON Lines file per SDK name. Append opens and closes the file on
 * each call, so no handle is held between events. LogActivation does not depend on Append and
 * writes only to the engine log.
 */
#include "game/Analytics/AnalyticsNetworks/SdkEventLog.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include <fmt/chrono.h>

#include "engine/Core/Log.h"
#include "engine/Platform/Platform.h"
#include "engine/Platform/Settings.h"

namespace Quorvel::Analytics::AnalyticsNetworks {

SdkEventLog::SdkEventLog(std::string sdkName) : _sdkName(std::move(sdkName)) {}

std::filesystem::path SdkEventLog::FilePath() const {
    return Engine::Platform::DataDirectory() / "analytics" / (_sdkName + ".jsonl");
}

void SdkEventLog::Append(const std::string& event, const nlohmann::ordered_json& params) {
    // UTC, as the "Z" says (fmt formats a time point in local time).
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // A list made up of pairs that each start with a string becomes a JSON object; null parameters
    // are written as {}.
    nlohmann::ordered_json line = {
        {"network", _sdkName},
        {"event", event},
        {"params", params.is_null() ? nlohmann::ordered_json::object() : params},
        {"time", fmt::format("{:%Y-%m-%dT%H:%M:%S}Z", utc)},
    };
    auto file = FilePath();
    std::error_code ec;
    // The error code is not read: without the directory the open fails, and the check below logs
    // that.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    // Line breaks inside strings are escaped, so a record stays on one line; invalid UTF-8 is
    // replaced, where the default handler would throw.
    out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    if (!out) Engine::Log::Error("cannot write the {} event log {}", _sdkName, file.string());
}

void SdkEventLog::LogActivation(std::initializer_list<const char*> settingKeys) {
    if (_activated) return;
    _activated = true;
    bool configured = true;
    // One empty setting is enough for "not configured".
    for (const char* key : settingKeys)
        if (Engine::Settings::Current().GetString(key).empty()) configured = false;
    Engine::Log::Info("{} activated; keys {}", _sdkName, configured ? "configured" : "not configured");
}

}  // namespace Quorvel::Analytics::AnalyticsNetworks
