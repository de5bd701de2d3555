#pragma once
// Texts shared by the two providers: the event time and the log lines.
#include <chrono>
#include <string>

#include "game/Analytics/Abstractions/IAnalyticsNetwork.h"

namespace Quorvel::Analytics::AnalyticsProviders {

class AnalyticsFormat {
public:
    // UTC as "2026-12-26 09:55:01Z" (year-month-day, a blank, 24-hour time, "Z").
    static std::string EventTime(std::chrono::system_clock::time_point time);
    // Appends a parameter; one that is already there is an argument error naming it.
    static void AddUnique(Abstractions::AnalyticsParameters& params, const std::string& key, std::string value);
    // "Tracking event: <key>: a:1,b:2\nIn networks:  AppMetrica AppsFlyer"
    static std::string LogText(const std::string& key, const Abstractions::AnalyticsParameters& params,
                               Abstractions::AnalyticsNetworkType networks);
    // Whether every bit of the network's type lies inside the mask.
    static bool Includes(Abstractions::AnalyticsNetworkType networks, Abstractions::AnalyticsNetworkType type);
};

}  // namespace Quorvel::Analytics::AnalyticsProviders
