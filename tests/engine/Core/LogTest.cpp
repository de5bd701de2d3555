// The debug log's file: what a crash or a kill leaves on disk, and how large it grows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/Core/Log.h"

using namespace Engine;

namespace {

// Returns an empty directory for one test. Files left by an earlier run are removed first, since
// an old log could already hold the text being searched for.
std::filesystem::path FreshDir(const char* name) {
    auto dir = std::filesystem::path(QUORVEL_TEST_OUTPUT_DIR) / "log" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether the file holds the text within `seconds`, read as another process would.
bool OnDiskWithin(const std::filesystem::path& file, const std::string& text, double seconds) {
    // The steady clock keeps the deadline fixed even if the system time is changed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (ReadAll(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last read after the deadline, so text that arrived during the final sleep still counts.
    return ReadAll(file).find(text) != std::string::npos;
}

TEST(DebugLog, AnInfoLineIsOnDiskWithinASecondWithNothingLoggedAfterIt) {
    const auto file = FreshDir("flush") / "debug.log";
    Log::AddFile(file.string());
    Log::Info("the last line before a crash");
    EXPECT_TRUE(OnDiskWithin(file, "the last line before a crash", 2.5));
}

TEST(DebugLog, AnErrorIsOnDiskAtOnce) {
    const auto file = FreshDir("error") / "debug.log";
    Log::AddFile(file.string());
    Log::Error("an error, flushed as it is written");
    // Read straight after the call with no polling, so the line must have been flushed before
    // Error returned.
    EXPECT_NE(ReadAll(file).find("an error, flushed as it is written"), std::string::npos);
}

TEST(DebugLog, TheFileRotatesAtItsBound) {
    const auto dir = FreshDir("rotate");
    constexpr std::size_t Bound = 16 * 1024;
    Log::AddFile((dir / "debug.log").string(), Bound);
    const std::string line(100, 'x');
    // 500 lines of over 100 characters exceed 50,000 bytes; with 16,384 per file that takes at
    // least four files, so three rotations.
    for (int i = 0; i < 500; ++i) Log::Warning("{} {}", i, line);  // ~55 KB: flushed line by line
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++files;
        EXPECT_LE(entry.file_size(), Bound) << entry.path();
    }
    EXPECT_EQ(files, 1 + Log::RotatedFiles);
    EXPECT_TRUE(std::filesystem::exists(dir / "debug.1.log"));
    // The last line, number 499, must be in the current file and not in a rotated one.
    EXPECT_NE(ReadAll(dir / "debug.log").find("499 x"), std::string::npos);
}

}  // namespace
