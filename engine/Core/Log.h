#pragma once
// The debug log: spdlog to standard error, and to a file once the platform layer
// names one. Everything that the engine swallows (exceptions from callbacks,
// subscribers, tweens, fire-and-forget tasks) ends up here.
#include <exception>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace Engine::Log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view message);

// Also writes the log to this file (appending); safe to call more than once.
void AddFile(const std::string& path);

// Tests can count what was logged at a level and read the last error.
int Count(Level level);
std::string LastMessage(Level level);
void ResetCounters();

template <typename... Args>
void Debug(fmt::format_string<Args...> f, Args&&... args) { Write(Level::Debug, fmt::format(f, std::forward<Args>(args)...)); }
template <typename... Args>
void Info(fmt::format_string<Args...> f, Args&&... args) { Write(Level::Info, fmt::format(f, std::forward<Args>(args)...)); }
template <typename... Args>
void Warning(fmt::format_string<Args...> f, Args&&... args) { Write(Level::Warning, fmt::format(f, std::forward<Args>(args)...)); }
template <typename... Args>
void Error(fmt::format_string<Args...> f, Args&&... args) { Write(Level::Error, fmt::format(f, std::forward<Args>(args)...)); }

// Logs an exception that escaped a callback; `where` names the callback.
void Exception(std::string_view where, const std::exception& e);
void Exception(std::string_view where, std::exception_ptr e);

}  // namespace Engine::Log
