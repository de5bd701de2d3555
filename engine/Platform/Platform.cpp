/*
 * Works out where this run keeps its files and builds the log file and the install id on that
 * answer. DataDirectory reads the settings each time it is called, so Initialize loads them before
 * asking for it. InstallId then reads or creates its file inside that directory. The platform
 * override and the URL opener live in function-local statics: the test setters replace them, and
 * RunningPlatform and OpenURL consult them before the real platform.
 */
#include "engine/Platform/Platform.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <random>
#include <system_error>
#include <utility>

#if defined(_WIN32)
#include <process.h>
// DataDirectory calls ::getpid(); the macro lets that one spelling work with the Windows runtime,
// whose function is _getpid.
#define getpid _getpid
#else
#include <unistd.h>
#endif

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#include "engine/Core/Log.h"
#include "engine/Platform/ApplicationPause.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/SdlPlatform.h"
#include "engine/Platform/Settings.h"

namespace Engine {

std::string_view ToString(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Linux: return "Linux";
        case RuntimePlatform::Windows: return "Windows";
        case RuntimePlatform::MacOS: return "MacOS";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhone: return "IPhone";
        default: return "Unknown";
    }
}

namespace Platform {
namespace {

constexpr const char* InstallIdFile = "install_id";
// An id is 36 characters; anything far larger is not one and is not read.
constexpr std::uintmax_t MaxInstallIdFileBytes = 4096;

// An empty optional means no override, so RunningPlatform falls through to the compile-time
// choice.
std::optional<RuntimePlatform>& PlatformOverride() {
    static std::optional<RuntimePlatform> value;
    return value;
}

std::function<bool(const std::string&)>& UrlOpener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

std::string ProgramName() {
#if defined(__GLIBC__)
    // glibc keeps the part of argv[0] after the last slash here, so "/opt/demo/run" gives "run".
    if (program_invocation_short_name && *program_invocation_short_name) return program_invocation_short_name;
#endif
    return "game";
}

// The preference path only depends on the two names; SDL allocates on each call.
std::filesystem::path PrefPathCached(const std::string& organization, const std::string& application) {
    static std::map<std::pair<std::string, std::string>, std::filesystem::path> cache;
    auto key = std::make_pair(organization, application);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto path = SdlPlatform::PrefPath(organization, application);
    // When SDL gives no path, the data goes under the system's temporary directory. That answer is
    // cached too, so the same two names do not ask SDL again in this run.
    std::filesystem::path result = path ? std::filesystem::path(*path) : std::filesystem::temp_directory_path() / application;
    cache.emplace(key, result);
    return result;
}

// 32 hex digits and 4 dashes make 36 characters. Upper-case digits are refused, and the version
// and variant digits are not checked.
bool IsValidInstallId(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = id[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// A random version-4 UUID in lower-case hex.
std::string NewInstallId() {
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    static const char* hex = "0123456789abcdef";
    std::string id;
    // i counts hex digits, not string positions. The dashes after digits 7, 11, 15 and 19 land at
    // indexes 8, 13, 18 and 23, where IsValidInstallId expects them.
    for (int i = 0; i < 32; ++i) {
        int v = nibble(device);
        if (i == 12) v = 4;
        // Keeps the two low random bits and sets the variant bits 10 above them, giving 8, 9, a or
        // b: 13 (1101) becomes 8 | 1 = 9.
        if (i == 16) v = 8 | (v & 3);
        id += hex[v];
        if (i == 7 || i == 11 || i == 15 || i == 19) id += '-';
    }
    return id;
}

}  // namespace

void Initialize(const std::filesystem::path& assetsRoot) {
    Settings::Current().LoadFile(assetsRoot / "settings.json");
    auto dir = DataDirectory();
    Log::AddFile((dir / "debug.log").string());
    Log::Info("data directory: {}", dir.string());
    // Pause notifications need a current frame loop, so a run without one skips them.
    if (FrameLoop::HasCurrent()) ApplicationPause::Current();
}

void NotifyApplicationPause(bool paused) { ApplicationPause::Notify(paused); }

Observable<bool> OnApplicationPause() { return ApplicationPause::OnApplicationPause(); }

std::filesystem::path DataDirectory() {
    std::filesystem::path dir;
    // An empty string counts as not set, here and for the environment variable, and falls to the
    // next source.
    if (auto setting = Settings::Current().GetString("Platform.DataDirectory"); !setting.empty()) {
        dir = setting;
    } else if (const char* env = std::getenv("QUORVEL_DATA_DIR"); env && *env) {
        // "{pid}" gives each process a directory of its own (tests run in parallel).
        std::string text = env;
        // Only the first "{pid}" is replaced, and 5 is its length: with process id 412,
        // "/tmp/run-{pid}" becomes "/tmp/run-412".
        if (auto at = text.find("{pid}"); at != std::string::npos) text.replace(at, 5, std::to_string(::getpid()));
        dir = text;
    } else {
        auto& settings = Settings::Current();
        std::string application = settings.GetString("Platform.Application");
        if (application.empty()) {
            // Without the game's name the program's own keeps the data in one place.
            application = ProgramName();
            // DataDirectory runs many times in one process; the flag limits this error to the
            // first.
            static bool reported = false;
            if (!std::exchange(reported, true))
                Log::Error("settings: Platform.Application is not set; the data directory is named after the program, '{}'",
                           application);
        }
        dir = PrefPathCached(settings.GetString("Platform.Organization"), application);
    }
    std::error_code ec;
    // The error_code overload reports failure without throwing, and a directory that already
    // exists is no error. The path is returned even when creation failed, so callers meet the
    // problem when they open a file in it.
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("cannot create the data directory {}: {}", dir.string(), ec.message());
    return dir;
}

std::string InstallId() {
    // Keyed by the full file path, so a changed data directory gets its own id, while one path
    // keeps its id for the whole run even if the file could not be written.
    static std::map<std::filesystem::path, std::string> cache;
    auto file = DataDirectory() / InstallIdFile;
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::string id;
    bool keep = true;
    std::error_code ec;
    auto read = AtomicFile::ReadBounded(file, MaxInstallIdFileBytes);
    if (read.text) {
        id = *read.text;
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        if (!IsValidInstallId(id)) {
            Log::Warning("the install id in {} is not valid; making a new one", file.string());
            // An empty id is the signal to the block below to make a new one. A missing file
            // arrives there the same way, without a log line.
            id.clear();
        }
    } else if (std::filesystem::is_regular_file(file, ec)) {
        Log::Warning("the install id file {} {}; making a new one", file.string(), read.problem);
    } else if (std::filesystem::exists(file, ec)) {
        // Not ours to replace (and a rename over a directory fails anyway): the id of
        // this run is not kept, so each launch counts as a new installation until the
        // entry is removed.
        Log::Error("the install id file {} {}; using an id for this run only", file.string(), read.problem);
        keep = false;
    }
    if (id.empty()) {
        id = NewInstallId();
        if (keep) {
            try {
                // A failed write is only logged: the run goes on with the new id, and the next
                // launch makes another.
                AtomicFile::Write(file, id);
            } catch (const std::exception& e) {
                Log::Error("cannot keep the install id: {}", e.what());
            }
        }
    }
    cache[file] = id;
    return id;
}

RuntimePlatform RunningPlatform() {
    if (PlatformOverride()) return *PlatformOverride();
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return RuntimePlatform::IPhone;
#else
    return RuntimePlatform::MacOS;
#endif
#elif defined(_WIN32)
    return RuntimePlatform::Windows;
#elif defined(__linux__)
    return RuntimePlatform::Linux;
#else
    return RuntimePlatform::Unknown;
#endif
}

void SetRunningPlatformForTests(std::optional<RuntimePlatform> platform) { PlatformOverride() = platform; }

bool IsOpenableUrl(std::string_view url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!starts("https://") && !starts("http://")) return false;
    // The unsigned type matters: as signed chars, UTF-8 bytes above 0x7f would be negative and
    // count as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("refusing to open a link that is not a plain web address");
        return false;
    }
    // The replacement sits behind the URL check, so it sees only links that passed. An empty
    // function tests false and brings SDL back.
    if (auto& opener = UrlOpener()) return opener(url);
    return SdlPlatform::OpenURL(url);
}

void SetUrlOpenerForTests(std::function<bool(const std::string&)> opener) { UrlOpener() = std::move(opener); }

}  // namespace Platform
}  // namespace Engine
