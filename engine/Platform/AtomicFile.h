#pragma once
// Whole-file reads and writes for the game's persistent files. A write goes to
// "<file>.tmp" first, is flushed to disk and then renamed over the file, and the
// directory is flushed after the rename, so a crash or power loss mid-write leaves the
// previous file intact and one after it keeps the new one. A directory that cannot be
// flushed is logged as an error (the file has been replaced by then).
//
// ReadBounded is for files that outside hands may have replaced: it reads only a
// regular file (a link is followed) of at most a given size, and names what else it
// found without reading it; a pipe in the file's place does not block it.
#include <cstdint>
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

    struct BoundedRead {
        // The whole content; empty when the file was refused or could not be read.
        std::optional<std::string> text;
        // Why there is no text, in words for the log: "is a directory, not a file",
        // "holds more than 1048576 bytes", "cannot be read: …".
        std::string problem;
    };
    // The content of an existing regular file of at most maxBytes.
    static BoundedRead ReadBounded(const std::filesystem::path& file, std::uintmax_t maxBytes);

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
