/*
 * Reads whole files and replaces them by way of a temporary file. Write creates the directories,
 * writes and flushes the temporary file, renames it over the target and then flushes the
 * directory. That order matters: renaming before the flush could publish a name whose data is not
 * yet on disk. ReadBounded checks kind and size before opening, while ReadAll has no limit. The
 * two test hooks are process-wide and stay set until replaced.
 */
#include "engine/Platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/Core/Log.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Engine {
namespace {

// Built on first use, so it does not depend on the initialisation order of statics. An empty
// function means no hook.
std::function<void(const std::filesystem::path&)>& BeforeRenameHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

// Writes and flushes to the device, so the rename never publishes a half-written file.
void WriteDurably(const std::filesystem::path& path, std::string_view content) {
#if defined(__unix__) || defined(__APPLE__)
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path.string() + ": " + std::strerror(errno));
    const char* p = content.data();
    std::size_t left = content.size();
    // write may accept fewer bytes than asked: if it takes 4 of 10, p moves on by 4 and the next
    // pass offers the other 6.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same range is
            // tried again.
            if (errno == EINTR) continue;
            // Saved because close may overwrite errno.
            int err = errno;
            ::close(fd);
            throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(err));
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        throw std::runtime_error("cannot flush " + path.string() + ": " + std::strerror(errno));
#else
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + path.string());
#endif
}

std::function<void(const std::filesystem::path&)>& DirectorySyncedHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

// Flushes the directory entry of a rename: without it a power loss after the rename can
// bring back the old file, or none, on file systems that journal names apart from data.
void SyncDirectory(const std::filesystem::path& dir) {
#if defined(__unix__) || defined(__APPLE__)
    // A bare file name has an empty parent path, which means the current directory.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Error("cannot open {} to flush it: {}", dir.string(), std::strerror(errno));
        return;
    }
    int rc = ::fsync(fd);
    int err = errno;
    ::close(fd);
    if (rc != 0) {
        Log::Error("cannot flush the directory {}: {}", dir.string(), std::strerror(err));
        return;
    }
#endif
    // Reached only when no flush failed, as the failures above return early.
    if (auto& hook = DirectorySyncedHook()) hook(dir);
}

// What stands where a regular file was expected, as the log names it.
const char* KindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory: return "a directory";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block: return "a device";
        case std::filesystem::file_type::fifo: return "a pipe";
        case std::filesystem::file_type::socket: return "a socket";
        default: return "something other than a file";
    }
}

}  // namespace

AtomicFile::BoundedRead AtomicFile::ReadBounded(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    std::error_code ec;
    // status follows links, so a link to a regular file passes and the type reported is that of
    // its target.
    auto status = std::filesystem::status(file, ec);
    if (ec) return {std::nullopt, "cannot be read: " + ec.message()};
    if (status.type() == std::filesystem::file_type::not_found) return {std::nullopt, "does not exist"};
    if (!std::filesystem::is_regular_file(status)) {
        // Decided from the entry alone: a device or a pipe is never opened.
        bool link = std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec));
        return {std::nullopt, std::string(link ? "is a link to " : "is ") + KindOf(status.type()) + ", not a regular file"};
    }
    // A failed size query does not refuse the file; the loop below enforces the limit anyway.
    if (auto size = std::filesystem::file_size(file, ec); !ec && size > maxBytes)
        return {std::nullopt, "holds " + std::to_string(size) + " bytes, more than the limit of " + std::to_string(maxBytes)};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, std::string("cannot be opened: ") + std::strerror(errno)};
    // The size can change after it was asked: the read itself stops past the limit.
    std::string text;
    char chunk[1 << 16];
    while (in) {
        // The last read usually comes up short and ends the loop, and gcount tells how much of the
        // chunk is real. With a limit of 100000 and a file that has grown to 150000, the first
        // 65536 bytes pass and the second chunk makes 131072, which is refused. Text thus exceeds
        // the limit by at most one chunk, and a file of exactly maxBytes is accepted.
        in.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes)
            return {std::nullopt, "holds more than the limit of " + std::to_string(maxBytes) + " bytes"};
    }
    // Reaching the end sets eof and fail too, so only bad() separates a read error from a normal
    // finish.
    if (in.bad()) return {std::nullopt, "cannot be read"};
    return {std::move(text), {}};
}

std::optional<std::string> AtomicFile::ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    // For an empty file this sets the fail state on text, not on in, so the result is an empty
    // string rather than nothing.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

std::filesystem::path AtomicFile::TempPathOf(const std::filesystem::path& file) {
    auto temp = file;
    // Appends to the name, so "save.json" gives "save.json.tmp" in the same directory, and the
    // rename does not have to cross file systems.
    temp += ".tmp";
    return temp;
}

void AtomicFile::Write(const std::filesystem::path& file, std::string_view content) {
    std::error_code ec;
    // The error code is not checked here: if the directory is still missing, creating the
    // temporary file throws.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto temp = TempPathOf(file);
    WriteDurably(temp, content);
    // If the hook throws, the temporary file stays behind and the target is untouched, as after a
    // crash at this point.
    if (auto& hook = BeforeRenameHook()) hook(temp);
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message is copied first because remove reuses ec.
        auto why = ec.message();
        std::filesystem::remove(temp, ec);
        throw std::runtime_error("cannot replace " + file.string() + ": " + why);
    }
    // A failed flush is logged, not thrown, since the target already holds the new content.
    SyncDirectory(file.parent_path());
}

void AtomicFile::SetDirectorySyncedHookForTests(std::function<void(const std::filesystem::path&)> hook) {
    DirectorySyncedHook() = std::move(hook);
}

void AtomicFile::SetBeforeRenameHookForTests(std::function<void(const std::filesystem::path&)> hook) {
    BeforeRenameHook() = std::move(hook);
}

}  // namespace Engine
