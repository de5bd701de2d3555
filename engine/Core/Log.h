#pragma once
// The debug log: spdlog to standard error, and to a file once the platform layer
// names one. Everything that the engine swallows (exceptions from callbacks,
// subscribers, tweens, fire-and-forget tasks) ends up here.
//
// Flushed at every warning and error, and by a thread of spdlog's at least once a
// second, so that the last lines before a crash or a kill are on disk. The file
// rotates: past maxBytes it becomes "<name>.1<ext>" (the older ones move up to
// RotatedFiles), so a run that logs a lot fills the disk no further.
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace Engine::Log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view message);

inline constexpr std::size_t MaxFileBytes = 4 * 1024 * 1024;
inline constexpr std::size_t RotatedFiles = 2;

// Also writes the log to this file (appending); safe to call more than once.
void AddFile(const std::string& path, std::size_t maxBytes = MaxFileBytes);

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
