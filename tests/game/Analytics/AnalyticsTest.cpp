/*
 * Drives the analytics providers and their controller against a temporary data directory, checking
 * which networks receive an event, with which parameters, and how the first-open event, playtime
 * reports and session count behave on Android and elsewhere. Most provider tests launch with two
 * recording networks that append to one shared list, so an event for both networks shows up as two
 * entries in network order. Saved state passes from one launch to the next through the store on
 * disk, which is why tests write and save their starting values before launching. The controller
 * tests go through the SDK layer instead and read back the JSON lines it writes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <regex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"
#include "engine/Core/SceneAsset.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Platform/Platform.h"
#include "engine/Platform/Settings.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/Analytics/AnalyticsNetworks/SdkEventLog.h"
#include "game/Analytics/AnalyticsProviders/AnalyticsFormat.h"
#include "game/Analytics/AnalyticsProviders/AndroidAnalyticsProvider.h"
#include "game/Analytics/AnalyticsProviders/EditorAnalyticsProvider.h"
#include "game/Save/SaveProvider.h"
#include "game/Save/SaveService.h"
#include "game/TimeUtil/TimeProvider.h"
#include "game/TimeUtil/TimeService.h"
#include "tests/engine/Platform/TempDataDirectory.h"

using namespace Quorvel::Analytics;
using Abstractions::AnalyticsNetworkType;
using Abstractions::AnalyticsParameters;
using AnalyticsProviders::AndroidAnalyticsProvider;
using Quorvel::Save::SaveService;
using Quorvel::TimeUtil::TimeService;

namespace {

// One delivery to one network. The parameters are a copy taken at the time of the call, so later
// changes to the sender's list do not show here.
struct Sent {
    AnalyticsNetworkType network;
    std::string key;
    AnalyticsParameters params;
};

// Records calls instead of sending them. It holds the log by reference, so the vector must outlive
// the network; the fixture's member does, because the providers are locals of the test body.
struct FakeNetwork : Abstractions::IAnalyticsNetwork {
    AnalyticsNetworkType type;
    std::vector<Sent>& log;
    FakeNetwork(AnalyticsNetworkType t, std::vector<Sent>& l) : type(t), log(l) {}
    AnalyticsNetworkType Type() const override { return type; }
    void TrackEvent(const std::string& key, const AnalyticsParameters& params) override { log.push_back({type, key, params}); }
};

// Returns the first match. A missing key gives a placeholder text rather than an error, so a
// failed comparison shows plainly that the parameter was absent.
std::string Param(const AnalyticsParameters& params, const std::string& key) {
    for (const auto& [k, v] : params)
        if (k == key) return v;
    return "<none>";
}

// Keeps the list's own order and any duplicates, so comparing the result checks the position of
// the parameters as well as their presence.
std::vector<std::string> Keys(const AnalyticsParameters& params) {
    std::vector<std::string> keys;
    for (const auto& [k, _] : params) keys.push_back(k);
    return keys;
}

// Member order matters: the directory is constructed before the engine and the save service and
// destroyed after them, so neither exists without it.
struct AnalyticsTest : ::testing::Test {
    Engine::Testing::TempDataDirectory dir;
    Engine::Testing::EngineFixture engine;
    std::vector<Sent> sent;
    std::shared_ptr<SaveService> save = std::make_shared<SaveService>();
    // Wall clock of the launched time service. It stands still until a test moves it, so stepping
    // frames adds play time but no wall time.
    std::chrono::system_clock::time_point wall = std::chrono::system_clock::time_point{} + std::chrono::hours(1000);
    std::shared_ptr<TimeService> time;

    // Both locales are registered before Initialize runs. The first-open event later reports the
    // current language by its name, as in "English".
    AnalyticsTest() {
        auto& localization = Engine::LocalizationSettings::Current();
        localization.AddLocale({"en", "English"});
        localization.AddLocale({"ru", "Русский"});
        localization.Initialize();
    }
    // The platform override is process-wide and would otherwise carry over into the next test.
    ~AnalyticsTest() override { Engine::Platform::SetRunningPlatformForTests(std::nullopt); }

    // One launch: a store read from the file, a started tracker and the device provider.
    std::shared_ptr<AndroidAnalyticsProvider> Launch() {
        // Replaces the fixture's store, so a value written to the old one but not saved to disk is
        // lost to this launch.
        save = std::make_shared<SaveService>();
        // The clock reads the member on every call, so a test can change the wall time after the
        // launch and the service sees it.
        time = std::make_shared<TimeService>(save, 10.f, [this] { return wall; });
        time->Start();
        return std::make_shared<AndroidAnalyticsProvider>(
            std::vector<std::shared_ptr<Abstractions::IAnalyticsNetwork>>{
                std::make_shared<FakeNetwork>(AnalyticsNetworkType::AppMetrica, sent),
                std::make_shared<FakeNetwork>(AnalyticsNetworkType::AppsFlyer, sent)},
            save, time);
    }
    // Play time is fed in frames of a third of a second, the most game time one frame may add; a
    // longer step would be cut short. For example, 61 seconds gives 183.5, truncated to 183
    // frames, which is exactly 61 seconds.
    void PlaySeconds(double seconds) { engine.Steps(static_cast<int>(seconds * 3 + 0.5), 1.0 / 3); }
    // The scene is added under the "scenes/" path but loaded by its bare name. Two frames are then
    // stepped so that the load has gone through before the caller goes on.
    void StartUpNotice() {
        engine.Assets().Add("scenes/Empty", std::make_unique<Engine::SceneAsset>());
        engine.Scenes().LoadScene("Empty");
        engine.Steps(2);
    }
};

}  // namespace

// The two clock readings bracket the call, so the event time can be checked without a fake clock.
// Comparing them as text works because the fixed-width form, year first, sorts in time order.
TEST_F(AnalyticsTest, EventsAreCompletedWithUserTimeAndSessionAfterTheSendersParameters) {
    save->Write("SessionNumber", 7);
    save->Save();
    auto provider = Launch();  // not on Android: the count stays as saved
    AnalyticsParameters params{{"sequentialLevel", "3"}, {"trueLevel", "Level03"}};
    auto before = std::chrono::system_clock::now();
    provider->TrackEvent("levelStart", params, AnalyticsNetworkType::All);
    auto after = std::chrono::system_clock::now();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(Keys(sent[0].params),
              (std::vector<std::string>{"sequentialLevel", "trueLevel", "userID", "eventTime", "sessionNumber"}));
    EXPECT_EQ(Param(sent[0].params, "userID"), Engine::Platform::InstallId());
    EXPECT_EQ(Param(sent[0].params, "sessionNumber"), "7");
    auto eventTime = Param(sent[0].params, "eventTime");
    EXPECT_TRUE(std::regex_match(eventTime, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}Z)"))) << eventTime;
    auto low = AnalyticsProviders::AnalyticsFormat::EventTime(before);
    auto high = AnalyticsProviders::AnalyticsFormat::EventTime(after);
    EXPECT_TRUE(low <= eventTime && eventTime <= high) << low << " " << eventTime << " " << high;
    // The provider appends to the caller's own list, so a list that has been sent once already
    // holds the reserved names.
    EXPECT_EQ(params, sent[0].params);  // completed in place
    EXPECT_EQ(sent[1].params, sent[0].params);
    provider->Dispose();
}

TEST(AnalyticsFormat, EventTimeIsUtcInTheUniversalSortableForm) {
    using namespace std::chrono;
    // The 999 milliseconds show that fractions are dropped and not rounded: 9.999 seconds must
    // print as 09, not 10.
    auto t = sys_days{year{2026} / 3 / 7} + hours{4} + minutes{5} + seconds{9} + milliseconds{999};
    EXPECT_EQ(AnalyticsProviders::AnalyticsFormat::EventTime(t), "2026-03-07 04:05:09Z");
}

// Bit 1 selects AppMetrica and bit 2 AppsFlyer, so 3 selects both. The value 2147483647 has all
// the low 31 bits set and also reaches both, while 4 matches neither network and sends nothing,
// without an error.
TEST_F(AnalyticsTest, TheMaskChoosesTheNetworksInTheirOrder) {
    auto provider = Launch();
    struct Case {
        std::int32_t mask;
        std::vector<AnalyticsNetworkType> expected;
    } cases[] = {
        {0, {}},
        {2, {AnalyticsNetworkType::AppsFlyer}},
        {1, {AnalyticsNetworkType::AppMetrica}},
        {3, {AnalyticsNetworkType::AppMetrica, AnalyticsNetworkType::AppsFlyer}},
        {2147483647, {AnalyticsNetworkType::AppMetrica, AnalyticsNetworkType::AppsFlyer}},
        {4, {}},
    };
    for (const auto& c : cases) {
        sent.clear();
        // A fresh list for each case: the previous call added userID to its list, and sending that
        // list again would be rejected as using a reserved name.
        AnalyticsParameters params;
        provider->TrackEvent("startGame", params, static_cast<AnalyticsNetworkType>(c.mask));
        std::vector<AnalyticsNetworkType> got;
        for (const auto& s : sent) got.push_back(s.network);
        EXPECT_EQ(got, c.expected) << c.mask;
    }
    provider->Dispose();
}

TEST_F(AnalyticsTest, DuplicateNetworksAndReservedParametersAreArgumentErrors) {
    // The fixture has no time service until a launch, and this constructor call is made without
    // one.
    time = std::make_shared<TimeService>(save, 10.f);
    EXPECT_THROW(AndroidAnalyticsProvider(
                     {std::make_shared<FakeNetwork>(AnalyticsNetworkType::AppsFlyer, sent),
                      std::make_shared<FakeNetwork>(AnalyticsNetworkType::AppsFlyer, sent)},
                     save, time),
                 std::invalid_argument);
    auto provider = Launch();
    AnalyticsParameters params{{"userID", "mine"}};
    EXPECT_THROW(provider->TrackEvent("startGame", params, AnalyticsNetworkType::All), std::invalid_argument);
    // The reserved name is found before the first network is called, so there is no partial
    // delivery.
    EXPECT_TRUE(sent.empty());
    provider->Dispose();
}

// The first-open event goes out from inside the launch, before the session count is raised. That
// is why it carries session 0 although the provider reports 1 straight afterwards.
TEST_F(AnalyticsTest, AFreshAndroidInstallSendsFirstOpenWithSessionZeroThenCountsEachLaunch) {
    Engine::Platform::SetRunningPlatformForTests(Engine::RuntimePlatform::Android);
    auto first = Launch();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].key, "firstOpen");
    EXPECT_EQ(Keys(sent[0].params), (std::vector<std::string>{"language", "userID", "eventTime", "sessionNumber"}));
    EXPECT_EQ(Param(sent[0].params, "language"), "English");
    EXPECT_EQ(Param(sent[0].params, "sessionNumber"), "0");
    EXPECT_EQ(first->SessionNumber(), 1);
    // A newly built store reads the file, so this proves that the count reached the disk and not
    // just the memory of the running service.
    EXPECT_EQ(SaveService().Read("SessionNumber", 0), 1);
    EXPECT_TRUE(SaveService().Read("FirstTimeOpen", false));
    // Ends the first launch's provider and tracker before the next launch puts new ones in their
    // place.
    first->Dispose();
    time->Dispose();

    sent.clear();
    auto second = Launch();
    EXPECT_TRUE(sent.empty());  // no second firstOpen
    EXPECT_EQ(second->SessionNumber(), 2);
    EXPECT_EQ(SaveService().Read("SessionNumber", 0), 2);
    AnalyticsParameters params;
    second->TrackEvent("startGame", params, AnalyticsNetworkType::All);
    EXPECT_EQ(Param(sent.back().params, "sessionNumber"), "2");
    second->Dispose();
}

// The saved count of 4 must stay untouched both in the provider and on disk, and more than a
// minute of play must produce no report.
TEST_F(AnalyticsTest, OffAndroidThereIsNoFirstOpenNoPlaytimeAndNoSessionCount) {
    Engine::Platform::SetRunningPlatformForTests(Engine::RuntimePlatform::Linux);
    save->Write("SessionNumber", 4);
    save->Save();
    auto provider = Launch();
    PlaySeconds(61);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(provider->SessionNumber(), 4);
    EXPECT_EQ(SaveService().Read("SessionNumber", 0), 4);
    EXPECT_FALSE(SaveService().Read("FirstTimeOpen", false));
    provider->Dispose();
}

TEST_F(AnalyticsTest, OnAndroidEachMinuteIsReportedAndALongBreakStartsANewSession) {
    Engine::Platform::SetRunningPlatformForTests(Engine::RuntimePlatform::Android);
    // Marks the first open as already reported, so the list holds nothing but playtime events.
    save->Write("FirstTimeOpen", true);
    save->Save();
    auto provider = Launch();
    StartUpNotice();
    PlaySeconds(61);
    // One report for each of the two networks after the first full minute; the 61st second adds
    // nothing.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].key, "playtimeMin");
    EXPECT_EQ(Keys(sent[0].params), (std::vector<std::string>{"minutes", "total", "userID", "eventTime", "sessionNumber"}));
    EXPECT_EQ(Param(sent[0].params, "minutes"), "1");
    EXPECT_EQ(Param(sent[0].params, "total"), "1");
    EXPECT_EQ(Param(sent[0].params, "sessionNumber"), "1");
    PlaySeconds(60);
    EXPECT_EQ(Param(sent.back().params, "minutes"), "2");

    // The break exists in wall time alone: no frame is stepped between pause and resume, so the 11
    // minutes do not count as play time.
    Engine::Platform::NotifyApplicationPause(true);
    wall += std::chrono::minutes(11);
    Engine::Platform::NotifyApplicationPause(false);
    EXPECT_EQ(provider->SessionNumber(), 2);
    EXPECT_EQ(SaveService().Read("SessionNumber", 0), 2);
    sent.clear();
    PlaySeconds(60);
    ASSERT_FALSE(sent.empty());
    // A new session restarts its own minutes at 1, while the total runs on: two minutes before the
    // break and one after it make 3.
    EXPECT_EQ(Param(sent[0].params, "minutes"), "1");
    EXPECT_EQ(Param(sent[0].params, "total"), "3");
    EXPECT_EQ(Param(sent[0].params, "sessionNumber"), "2");
    provider->Dispose();
}

TEST_F(AnalyticsTest, TheLogOnlyTwinWritesTheEventAndItsNetworks) {
    time = std::make_shared<TimeService>(save, 10.f);
    time->Start();
    AnalyticsProviders::EditorAnalyticsProvider twin(save, time);  // counts on every platform
    EXPECT_EQ(twin.SessionNumber(), 1);
    // Searching backwards from position 0 is a starts-with test. The text goes straight from the
    // event name to eventTime, so this provider adds neither a language nor a userID.
    EXPECT_EQ(Engine::Log::LastMessage(Engine::Log::Level::Info).rfind("Tracking event: firstOpen: eventTime:", 0), 0u);
    AnalyticsParameters params{{"a", "1"}, {"b", "2"}};
    twin.TrackEvent("levelStart", params, AnalyticsNetworkType::All);
    auto text = Engine::Log::LastMessage(Engine::Log::Level::Info);
    EXPECT_TRUE(std::regex_match(
        text, std::regex("Tracking event: levelStart: a:1,b:2,eventTime:[0-9: -]+Z,sessionNumber:1\nIn networks:  AppMetrica AppsFlyer")))
        << text;
    EXPECT_EQ(Keys(params), (std::vector<std::string>{"a", "b", "eventTime", "sessionNumber"}));
    // The assignment empties the list before it is passed, since the previous call left eventTime
    // and sessionNumber in it.
    twin.TrackEvent("x", params = {}, AnalyticsNetworkType::AppsFlyer);
    EXPECT_NE(Engine::Log::LastMessage(Engine::Log::Level::Info).find("\nIn networks:  AppsFlyer"), std::string::npos);
    twin.Dispose();
}

namespace {

// Adds save and time provider assets to the engine. The engine's asset store owns them, and the
// raw pointers are for handing to controllers.
struct ControllerTest : AnalyticsTest {
    Quorvel::Save::SaveProvider* saveProvider;
    Quorvel::TimeUtil::TimeProvider* timeProvider;
    ControllerTest() {
        saveProvider = &engine.Assets().Add("providers/SaveProvider", std::make_unique<Quorvel::Save::SaveProvider>());
        // This local hides the fixture's time service of the same name. Its save provider is set
        // before ownership moves to the asset store.
        auto time = std::make_unique<Quorvel::TimeUtil::TimeProvider>();
        time->SetSaveProvider(saveProvider);
        timeProvider = &engine.Assets().Add("providers/TimeProvider", std::move(time));
    }
    Engine::Ref<Engine::SceneObject> MakeController() {
        auto object = Engine::SceneObject::Create("Analytics");
        // The object stays inactive until the providers are set, so the controller already has
        // them when it is activated.
        object->SetActive(false);
        object->AddComponent<AnalyticsController>().SetProviders(saveProvider, timeProvider);
        object->SetActive(true);
        return object;
    }
    // Each line is parsed as a JSON document of its own, and the ordered type keeps the keys as
    // written, which the key order check relies on. A file that cannot be opened gives an empty
    // list; a malformed line throws.
    static std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& file) {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
};

}  // namespace

TEST_F(ControllerTest, TheSdkLogStampsItsTimeInUtc) {
    // Far from UTC (a POSIX zone needs no zone database), so a local stamp would show.
    const char* oldZone = std::getenv("TZ");
    // Copied before setenv, which may invalidate the text that getenv returned. The pointer is
    // afterwards tested only for null, to tell an unset variable from an empty one.
    const std::string restore = oldZone ? oldZone : "";
    // POSIX counts offsets westwards, so -14 means 14 hours ahead of UTC: noon UTC would be 02:00
    // the next day in local time.
    setenv("TZ", "XYZ-14", 1);
    tzset();
    const auto before = std::chrono::system_clock::now();
    Quorvel::Analytics::AnalyticsNetworks::SdkEventLog log("Probe");
    log.Append("probe", nullptr);
    const auto after = std::chrono::system_clock::now();
    if (oldZone) setenv("TZ", restore.c_str(), 1);
    else unsetenv("TZ");
    // The zone is restored before the assertions, because a failing ASSERT returns from the test
    // at once.
    tzset();

    auto lines = Lines(log.FilePath());
    ASSERT_EQ(lines.size(), 1u);
    auto utc = [](std::chrono::system_clock::time_point t) {
        const std::time_t tt = std::chrono::system_clock::to_time_t(t);
        std::tm tm{};
        gmtime_r(&tt, &tm);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
        return std::string(text);
    };
    const std::string stamp = lines[0]["time"];
    // The second may change while the event is being written, so the stamp may match the reading
    // from either side.
    EXPECT_TRUE(stamp == utc(before) || stamp == utc(after)) << stamp << " vs " << utc(before);
}

TEST_F(ControllerTest, TheFirstControllerIsTheOnePersistentInstanceAndSendsThroughTheSdkLayer) {
    Engine::Settings::Current().Set("Analytics.AppsFlyer.DevKey", "s3cret-dev-key");
    auto first = MakeController();
    auto second = MakeController();
    EXPECT_EQ(&AnalyticsController::Instance(), first->GetComponent<AnalyticsController>());
    StartUpNotice();  // a scene load: the first controller survives it, the copy is gone
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);

    AnalyticsController::Instance().TrackEvent("levelStart", {{"sequentialLevel", "1"}, {"trueLevel", "Level01"}});
    for (const char* sdk : {"AppMetrica", "AppsFlyer"}) {
        auto lines = Lines(dir.Path() / "analytics" / (std::string(sdk) + ".jsonl"));
        ASSERT_EQ(lines.size(), 1u) << sdk;
        EXPECT_EQ(lines[0]["network"], sdk);
        EXPECT_EQ(lines[0]["event"], "levelStart");
        std::vector<std::string> keys;
        for (auto& [k, _] : lines[0]["params"].items()) keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<std::string>{"sequentialLevel", "trueLevel", "userID", "eventTime", "sessionNumber"}));
        EXPECT_EQ(lines[0]["params"]["userID"], Engine::Platform::InstallId());
        // The key configured above must not leak into the event log, in the parameters or
        // elsewhere on the line.
        EXPECT_EQ(lines[0].dump().find("s3cret"), std::string::npos);
    }
    EXPECT_EQ(Lines(dir.Path() / "analytics" / "SocialNetwork.jsonl").size(), 1u);  // started once
    Engine::Settings::Current().Set("Analytics.AppsFlyer.DevKey", "");

    // The token is taken while the provider is alive and remains usable after it, so it can show
    // the disposal that follows the controller's destruction.
    auto token = AnalyticsController::Instance().AnalyticsProvider()->GetLifetimeToken();
    Engine::Destroy(*first);
    // Destruction is deferred, so a frame has to pass before its effects can be checked.
    engine.Step();
    EXPECT_TRUE(token.IsCancellationRequested());  // the provider was disposed
    EXPECT_FALSE(AnalyticsController::HasInstance());
    EXPECT_THROW(AnalyticsController::Instance(), std::logic_error);
}
