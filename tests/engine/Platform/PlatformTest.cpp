/*
 * Checks the platform layer: the data directory, the install id, opening links, the settings store
 * and atomic file writes. Most tests that touch the disk work in a TempDataDirectory.
 * Settings::Current(), the log counts, the test hooks and the environment belong to the whole
 * process, so tests compare counts by difference and undo the overrides they set. Log counts must
 * be read before the call under test.
 */
#include <gtest/gtest.h>

#include <vector>

#include <fstream>
#include <functional>
#include <regex>

#include <unistd.h>

#include "engine/Core/Log.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/Platform.h"
#include "engine/Platform/Settings.h"
#include "TempDataDirectory.h"

using namespace Engine;

TEST(Platform, DataDirectoryFollowsTheSettingAndIsCreated) {
    Testing::TempDataDirectory dir;
    auto nested = dir.Path() / "nested";
    Settings::Current().Set("Platform.DataDirectory", nested.string());
    EXPECT_EQ(Platform::DataDirectory(), nested);
    // Asking for the path was enough to create the directory; the test did not make it.
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

TEST(Platform, InstallIdIsMadeOnceAndKept) {
    Testing::TempDataDirectory dir;
    auto id = Platform::InstallId();
    // The pattern is a version 4 UUID: the third group starts with 4, and the fourth with 8, 9, a
    // or b.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << id;
    EXPECT_EQ(Platform::InstallId(), id);
    // The file holds exactly the id, with no line break or other text around it.
    EXPECT_EQ(AtomicFile::ReadAll(dir.Path() / "install_id").value(), id);
}

TEST(Platform, InstallIdsDifferBetweenInstallationsAndGarbageIsReplaced) {
    std::string first;
    {
        // The inner scope ends the first data directory before the second begins, so the second
        // call cannot find the first id.
        Testing::TempDataDirectory dir;
        first = Platform::InstallId();
    }
    Testing::TempDataDirectory dir;
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the id is read.
    std::ofstream(dir.Path() / "install_id") << "not an id";
    auto second = Platform::InstallId();
    EXPECT_NE(second, first);
    EXPECT_NE(second, "not an id");
    // 32 hex digits and 4 hyphens.
    EXPECT_EQ(second.size(), 36u);
}

// What stands at "install_id" at launch, and what the launch does with it.
TEST(Platform, EachInstallIdFileHasItsOutcome) {
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> place;
        bool kept;           // the new id is written to the file
        Log::Level level;    // how the launch logs what it found
        std::string logged;  // part of that message
    };
    const Case cases[] = {
        {"garbage", [](const std::filesystem::path& p) { std::ofstream(p) << "not an id"; }, true, Log::Level::Warning,
         "is not valid"},
        {"far too large", [](const std::filesystem::path& p) {
             std::ofstream(p) << "";
             // Grows the empty file to 1 << 20 = 1048576 bytes, the number the expected message
             // quotes, without writing them out.
             std::filesystem::resize_file(p, 1 << 20);
         }, true, Log::Level::Warning, "install_id holds 1048576 bytes"},
        {"a directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, false,
         Log::Level::Error, "install_id is a directory, not a regular file; using an id for this run only"},
        {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
         false, Log::Level::Error, "install_id is a link to a device, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::TempDataDirectory dir;
        const auto file = dir.Path() / "install_id";
        c.place(file);
        const int errors = Log::Count(Log::Level::Error), warnings = Log::Count(Log::Level::Warning);
        auto id = Platform::InstallId();
        EXPECT_TRUE(std::regex_match(id, uuid)) << id;
        EXPECT_EQ(Platform::InstallId(), id);  // one id for the run
        // Exactly one message at the expected level; the matching count from before the launch is
        // picked by that level.
        EXPECT_EQ(Log::Count(c.level), (c.level == Log::Level::Error ? errors : warnings) + 1);
        // The other level must not have moved, so a problem is not logged as both a warning and an
        // error.
        EXPECT_EQ(Log::Count(c.level == Log::Level::Error ? Log::Level::Warning : Log::Level::Error),
                  c.level == Log::Level::Error ? warnings : errors);
        EXPECT_NE(Log::LastMessage(c.level).find(c.logged), std::string::npos) << Log::LastMessage(c.level);
        if (c.kept) {
            EXPECT_EQ(AtomicFile::ReadAll(file).value_or(""), id);
        } else {
            EXPECT_NE(Log::LastMessage(c.level).find(file.string()), std::string::npos);
            // symlink_status looks at the link itself and not at its target, so a link that had
            // been replaced by a regular file would be noticed.
            EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));  // left as it was
        }
    }
}

TEST(Platform, RunningPlatformCanBeOverriddenByTests) {
    auto native = Platform::RunningPlatform();
    Platform::SetRunningPlatformForTests(RuntimePlatform::Android);
    EXPECT_EQ(Platform::RunningPlatform(), RuntimePlatform::Android);
    // An empty optional removes the override, and the native platform shows again.
    Platform::SetRunningPlatformForTests(std::nullopt);
    EXPECT_EQ(Platform::RunningPlatform(), native);
#if defined(__linux__) && !defined(__ANDROID__)
    EXPECT_EQ(native, RuntimePlatform::Linux);
#endif
}

TEST(Platform, OnlyPlainWebLinksAreOpened) {
    std::vector<std::string> opened;
    // Stands in for the system's opener, so no browser starts and the test sees which links got
    // through.
    Platform::SetUrlOpenerForTests([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.com/privacy", true},
        {"HTTP://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--x", false},
        {"; rm -rf ~", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Platform::OpenURL(c.url), c.opens) << c.url;
    // The opener holds a reference to the local list, so it must be removed before the test
    // returns.
    Platform::SetUrlOpenerForTests({});
    // Refused links do not reach the opener at all, and the accepted ones arrive unchanged, with
    // the capitals of "HTTP" kept.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy", "HTTP://example.com"}));
}

TEST(Settings, DottedKeysReachIntoSectionsAndWrongTypesGiveTheDefault) {
    Settings s;
    s.LoadText(R"({"Analytics":{"AppsFlyer":{"DevKey":"k"}},"Fps":60})");
    EXPECT_EQ(s.GetString("Analytics.AppsFlyer.DevKey"), "k");
    EXPECT_EQ(s.Get<int>("Fps", 0), 60);
    // The key exists but holds a string, so the int default 7 comes back and nothing is converted.
    EXPECT_EQ(s.Get<int>("Analytics.AppsFlyer.DevKey", 7), 7);
    EXPECT_FALSE(s.Has("Analytics.Missing"));
    // Fps is a number, not a section, so a path that goes through it counts as missing.
    EXPECT_EQ(s.GetString("Fps.Deeper", "d"), "d");
    s.Set("A.B.C", 3);
    // Set made the sections A and B on the way, as neither was in the loaded text.
    EXPECT_EQ(s.Get<int>("A.B.C", 0), 3);
}

TEST(Settings, ABrokenFileIsLoggedAndReadsAsEmpty) {
    Settings s;
    int errors = Log::Count(Log::Level::Error);
    // The text stops in the middle of an object, so parsing fails, and the key "a" must not be
    // left half loaded.
    s.LoadText("{\"a\": ");
    EXPECT_EQ(Log::Count(Log::Level::Error), errors + 1);
    EXPECT_FALSE(s.Has("a"));
}

TEST(Settings, TheShippedSettingsFileLoads) {
    Settings s;
    int errors = Log::Count(Log::Level::Error);
    // Reads the real settings file from the assets directory, so a syntax error there fails this
    // test.
    s.LoadFile(std::filesystem::path(QUORVEL_ASSETS_DIR) / "settings.json");
    EXPECT_EQ(Log::Count(Log::Level::Error), errors);
    EXPECT_TRUE(s.Has("Platform"));
}

TEST(AtomicFile, AFailureBeforeTheRenameKeepsThePreviousContent) {
    Testing::TempDataDirectory dir;
    auto file = dir.Path() / "f.txt";
    AtomicFile::Write(file, "old");
    // Throws at the point where the temporary file is written but has not yet taken the real
    // file's name, as a crash there would.
    AtomicFile::SetBeforeRenameHookForTests([](const std::filesystem::path&) { throw std::runtime_error("crash"); });
    EXPECT_THROW(AtomicFile::Write(file, "new"), std::runtime_error);
    AtomicFile::SetBeforeRenameHookForTests({});
    EXPECT_EQ(AtomicFile::ReadAll(file).value(), "old");
    // The interrupted write leaves its temporary file behind; the next successful write replaces
    // it and leaves none.
    EXPECT_EQ(AtomicFile::ReadAll(AtomicFile::TempPathOf(file)).value(), "new");
    AtomicFile::Write(file, "newer");
    EXPECT_EQ(AtomicFile::ReadAll(file).value(), "newer");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathOf(file)));
}

TEST(AtomicFile, TheDirectoryIsFlushedAfterTheRenameAndAFailedWriteFlushesNothing) {
    Testing::TempDataDirectory dir;
    // The "saves" directory does not exist yet; Write has to create it.
    auto file = dir.Path() / "saves" / "f.txt";
    std::vector<std::filesystem::path> synced;
    AtomicFile::SetDirectorySyncedHookForTests([&](const std::filesystem::path& d) {
        // The new content is in place by the time its directory is flushed.
        EXPECT_EQ(AtomicFile::ReadAll(file).value_or(""), "new");
        synced.push_back(d);
    });
    AtomicFile::Write(file, "new");
    // One successful write flushes one directory, the one that holds the file.
    EXPECT_EQ(synced, (std::vector<std::filesystem::path>{file.parent_path()}));
    AtomicFile::SetBeforeRenameHookForTests([](const std::filesystem::path&) { throw std::runtime_error("crash"); });
    EXPECT_THROW(AtomicFile::Write(file, "newer"), std::runtime_error);
    AtomicFile::SetBeforeRenameHookForTests({});
    // Both hooks outlive the test unless cleared, and this one refers to local variables.
    AtomicFile::SetDirectorySyncedHookForTests({});
    // Still 1 from the first write: the second failed before its rename and had nothing to flush.
    EXPECT_EQ(synced.size(), 1u);
}

TEST(Platform, InitializeLoadsTheSettingsAndWritesTheDebugLogInTheDataDirectory) {
    Testing::TempDataDirectory dir;
    ::setenv("QUORVEL_DATA_DIR", dir.Path().c_str(), 1);  // the settings file would otherwise name none
    Platform::Initialize(QUORVEL_ASSETS_DIR);
    // The path comes from the environment variable set above, which has to be in place before
    // Initialize runs.
    EXPECT_EQ(Platform::DataDirectory(), dir.Path());
    EXPECT_TRUE(Settings::Current().Has("Platform.Organization"));
    Log::Info("a line for the log file");
    ::unsetenv("QUORVEL_DATA_DIR");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "debug.log"));
    // Initialize filled the shared settings, so they are emptied for the tests that follow.
    Settings::Current().Clear();
}

TEST(Platform, TheEnvironmentGivesEachProcessItsOwnDirectoryUnlessASettingNamesOne) {
    Testing::TempDataDirectory dir;
    auto root = dir.Path() / "by-process";
    ::setenv("QUORVEL_DATA_DIR", (root.string() + "/{pid}").c_str(), 1);
    EXPECT_EQ(Platform::DataDirectory(), dir.Path());  // the test's setting wins
    Settings::Current().Set("Platform.DataDirectory", "");
    // "{pid}" is replaced by the id of the running process: process 1234 would get
    // by-process/1234.
    EXPECT_EQ(Platform::DataDirectory(), root / std::to_string(::getpid()));
    ::unsetenv("QUORVEL_DATA_DIR");
}
