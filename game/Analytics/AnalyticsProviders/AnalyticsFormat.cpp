/*
 * Helpers that build and describe events, with no state kept between calls.
 */
#include "game/Analytics/AnalyticsProviders/AnalyticsFormat.h"

#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

namespace Quorvel::Analytics::AnalyticsProviders {

using Abstractions::AnalyticsNetworkType;

std::string AnalyticsFormat::EventTime(std::chrono::system_clock::time_point time) {
    std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
#if defined(_WIN32)
    gmtime_s(&utc, &t);
#else
    gmtime_r(&t, &utc);
#endif
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 come out as "2026-12".
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// The list itself would accept a repeated name, hence the search; on a duplicate it throws with
// params unchanged.
void AnalyticsFormat::AddUnique(Abstractions::AnalyticsParameters& params, const std::string& key, std::string value) {
    for (const auto& [name, _] : params)
        if (name == key) throw std::invalid_argument("params: the parameter '" + key + "' is already there");
    params.emplace_back(key, std::move(value));
}

bool AnalyticsFormat::Includes(AnalyticsNetworkType networks, AnalyticsNetworkType type) {
    auto t = static_cast<std::int32_t>(type);
    auto mask = static_cast<std::int32_t>(networks);
    // Keeps the type's bits that the mask lacks: type 2 with mask 1 leaves 2, so false; with mask
    // 3 it leaves 0, so true. All has every bit but the sign bit, so it includes both named
    // networks.
    return (t & ~mask) == 0;
}

std::string AnalyticsFormat::LogText(const std::string& key, const Abstractions::AnalyticsParameters& params,
                                     AnalyticsNetworkType networks) {
    std::string text = "Tracking event: " + key + ": ";
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i > 0) text += ",";
        text += params[i].first + ":" + params[i].second;
    }
    text += "\nIn networks: ";
    // Every named value but All, in ascending order.
    const std::pair<AnalyticsNetworkType, const char*> names[] = {
        {AnalyticsNetworkType::AppMetrica, "AppMetrica"},
        {AnalyticsNetworkType::AppsFlyer, "AppsFlyer"},
    };
    // Each name brings its own blank, so two blanks follow the colon; a mask of 0 adds no names.
    for (const auto& [type, name] : names)
        if (Includes(networks, type)) text += std::string(" ") + name;
    return text;
}

}  // namespace Quorvel::Analytics::AnalyticsProviders
