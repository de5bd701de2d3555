#pragma once
// Whole-file reads and writes for the game's persistent files. A write goes to
// "<file>.tmp" first, is flushed to disk and then renamed over the file, and the
// directory is flushed after the rename, so a crash or power loss mid-write leaves the
// previous file intact and one after it keeps the new one. A directory that cannot be
// flushed is logged as an error (the file has been replaced by then).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class AtomicFile {
public:
    // The whole content, or nothing when the file is missing or unreadable.
    static std::optional<std::string> ReadAll(const std::filesystem::path& file);

    // Creates the parent directories. Throws std::runtime_error naming the file on
    // failure; the previous content is kept then.
    static void Write(const std::filesystem::path& file, std::string_view content);

    static std::filesystem::path TempPathOf(const std::filesystem::path& file);

    // Tests simulate a crash between the temporary write and the rename: the hook runs
    // right before the rename and may throw.
    static void SetBeforeRenameHookForTests(std::function<void(const std::filesystem::path& temp)> hook);
    // Runs after the directory of a written file has been flushed.
    static void SetDirectorySyncedHookForTests(std::function<void(const std::filesystem::path& directory)> hook);
};

}  // namespace Engine
