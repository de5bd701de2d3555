/*
 * Sends each message to one shared spdlog logger and keeps, for each level, a count and the latest
 * text. The shared state is built by whichever call comes first, so no set-up call is needed
 * before logging. Exceptions, whether caught or carried by pointer, are turned into text and take
 * the same path as ordinary errors.
 */
#include "engine/Core/Log.h"

#include <array>
#include <chrono>
#include <memory>
#include <mutex>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Engine::Log {
namespace {

struct State {
    std::shared_ptr<spdlog::logger> logger;
    // Both arrays are indexed by the numeric value of Level, so their size must follow the number
    // of levels.
    std::array<int, 4> counts{};
    std::array<std::string, 4> last;
    std::string filePath;
};

State& GetState() {
    static State state = [] {
        State s;
        s.logger = std::make_shared<spdlog::logger>("engine", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        s.logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        s.logger->set_level(spdlog::level::debug);
        s.logger->flush_on(spdlog::level::warn);
        // Registered so that the periodic flush reaches it: after a crash or a kill the
        // file holds the run up to the last second.
        spdlog::register_logger(s.logger);
        spdlog::flush_every(std::chrono::seconds(1));
        return s;
    }();
    return state;
}

spdlog::level::level_enum ToSpd(Level l) {
    switch (l) {
        case Level::Debug: return spdlog::level::debug;
        case Level::Info: return spdlog::level::info;
        case Level::Warning: return spdlog::level::warn;
        default: return spdlog::level::err;
    }
}

}  // namespace

void Write(Level level, std::string_view message) {
    auto& s = GetState();
    auto i = static_cast<std::size_t>(level);
    s.counts[i]++;
    s.last[i] = std::string(message);
    // The message is passed as an argument, not as the format, so braces inside it are printed as
    // they stand.
    s.logger->log(ToSpd(level), "{}", message);
}

void AddFile(const std::string& path, std::size_t maxBytes) {
    auto& s = GetState();
    // A second sink on the same path would write every line twice.
    if (s.filePath == path) return;
    try {
        s.logger->sinks().push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, maxBytes, RotatedFiles));
        // Set only after the sink has opened, so a path that failed can be tried again.
        s.filePath = path;
    } catch (const std::exception& e) {
        Write(Level::Error, fmt::format("cannot open log file {}: {}", path, e.what()));
    }
}

int Count(Level level) { return GetState().counts[static_cast<std::size_t>(level)]; }
std::string LastMessage(Level level) { return GetState().last[static_cast<std::size_t>(level)]; }
void ResetCounters() {
    auto& s = GetState();
    s.counts = {};
    s.last = {};
}

void Exception(std::string_view where, const std::exception& e) {
    Write(Level::Error, fmt::format("exception in {}: {}", where, e.what()));
}

void Exception(std::string_view where, std::exception_ptr e) {
    // Rethrowing is the way to look inside an exception_ptr. A null pointer logs nothing, and a
    // type not derived from std::exception is logged without its text.
    try {
        if (e) std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Exception(where, ex);
    } catch (...) {
        Write(Level::Error, fmt::format("unknown exception in {}", where));
    }
}

}  // namespace Engine::Log
