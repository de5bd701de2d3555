// The boot on the real start scene and assets (no window): the loader waits, the
// policy screen, the consent and the hand-over to the progression, as a table over
// what an earlier run saved.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/UI/Button.h"
#include "game/Abstract/Lifetime.h"
#include "game/Analytics/Abstractions/IAnalyticsProvider.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/Boot/GameLoader.h"
#include "game/Data/Configs/LevelsConfig.h"
#include "game/GameRuntime/CurrentLevel.h"
#include "game/GameRuntime/LevelProgression.h"
#include "game/Save/SaveService.h"
#include "game/UI/Overlays/LoaderOverlay.h"
#include "game/UI/Overlays/UIOverlayCanvas.h"
#include "tests/engine/Platform/TempDataDirectory.h"

namespace {

constexpr double Frame = 1.0 / 64;  // exact in binary: the 0.5 s delay is 32 frames
// Tests step one frame less than this to see that nothing has happened yet, then one more to see
// that it has. It has to match both Frame and the delay set in the start scene.
constexpr int DelayFrames = 32;

// Keeps the event keys in the order they came and drops the parameters and the network type, so
// tests can check only which events were sent and how often.
class RecordingAnalytics : public Quorvel::Abstract::Lifetime, public Quorvel::Analytics::Abstractions::IAnalyticsProvider {
public:
    void TrackEvent(const std::string& key, Quorvel::Analytics::Abstractions::AnalyticsParameters&,
                    Quorvel::Analytics::Abstractions::AnalyticsNetworkType) override {
        events.push_back(key);
    }
    int Count(const std::string& key) const { return static_cast<int>(std::count(events.begin(), events.end(), key)); }
    std::vector<std::string> events;
};

struct Saved {
    // Empty means the key is never written, as on a first launch, which is not the same as a
    // stored false.
    std::optional<bool> acceptedPolicy;
    // 0 writes none of the progress keys.
    int level = 0;
};

// The real start scene over a save file as an earlier run left it.
struct BootScene {
    // Declared first, so it is in place before the constructor writes the save and is destroyed
    // last, after the fixture that runs over it.
    Engine::Testing::TempDataDirectory dir;
    // Optional so that the constructor can write the save file first and only then bring the
    // engine up.
    std::optional<Engine::Testing::EngineFixture> fx;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    Quorvel::GameRuntime::LevelProgression* progression = nullptr;
    // Counts the progression's ResetLevel events, which the tests take as the number of level
    // starts.
    int progressionRuns = 0;
    Engine::Disposable resetWatch;

    // The order matters: the save is on disk before the fixture exists, and the counter is
    // subscribed before the start scene loads, so no level start can slip by uncounted.
    explicit BootScene(Saved saved) {
        {
            Quorvel::Save::SaveService save;
            if (saved.acceptedPolicy) save.Write("AcceptedPolicy", *saved.acceptedPolicy);
            if (saved.level > 0) {
                save.Write("Level", saved.level);
                // The three values differ so that the outcome shows which way the boot went. Level
                // 3 is saved with displayed number 7 and last started -1; continuing must leave
                // the 7 and turn the -1 into 3.
                save.Write("DisplayedLevel", saved.level + 4);
                save.Write("LastStartedLevel", -1);
            }
            save.Save();
        }
        fx.emplace();
        fx->LoadAssets();
        Engine::LocalizationSettings::Current().InitializeFromAssets(fx->Assets());
        progression = &fx->Assets().Get<Quorvel::GameRuntime::LevelProgression>("runtime/LevelProgression");
        resetWatch = progression->ResetLevel().Subscribe([this] { ++progressionRuns; });
        fx->Scenes().LoadScene("Start");
        // The tests count their frames from after this step, so the first delay ends on the 32nd
        // frame they run themselves.
        fx->Step(Frame);  // the scene is created and started: the sequence begins
        // Set before any frame a test steps itself, so the click on the policy screen is recorded
        // here.
        Quorvel::Analytics::AnalyticsController::Instance().SetAnalyticsProviderForTests(analytics);
    }
    ~BootScene() { resetWatch->Dispose(); }

    void Steps(int n) { fx->Steps(n, Frame); }
    // Looked up afresh on each call and dereferenced unchecked: the overlay canvas and its loader
    // must exist.
    Quorvel::UI::Overlays::LoaderOverlay& Loader() {
        return *Quorvel::UI::Overlays::UIOverlayCanvas::Instance()
                    ->GetSceneObject()
                    .GetComponentInChildren<Quorvel::UI::Overlays::LoaderOverlay>();
    }
    bool PolicyShown() { return Loader().Policy()->GetSceneObject().ActiveSelf(); }
    // True between the request and the frame that carries it out, so a test can see the hand-over
    // before the scene changes.
    bool LevelLoadRequested() { return fx->Scenes().IsLoadPending(); }
    // What the store holds in memory, and what the file holds.
    std::optional<bool> FileAccepted() {
        // A new service on each call reads what was really written out; a value that the running
        // game only holds in memory does not show.
        return Quorvel::Save::SaveService().Read<std::optional<bool>>("AcceptedPolicy", std::nullopt);
    }
    // -100 stands for a missing key. It cannot be mistaken for a stored value, since -1 and 0 are
    // both used as real ones here.
    int FileKey(const std::string& key) { return Quorvel::Save::SaveService().Read<int>(key, -100); }
};

}  // namespace

TEST(GameLoader, AsksForConsentUntilGivenThenContinuesOrStartsTheProgression) {
    struct Case {
        Saved saved;
        bool policyShown;
        // Two delays when the policy is shown, one before it and one after the click; otherwise
        // the single delay before the progression.
        int loaderWaits;
        bool continues;  // else StartNew
    } cases[] = {
        {{std::nullopt, 0}, true, 2, false},
        {{true, 0}, false, 1, false},
        {{true, 3}, false, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "AcceptedPolicy " << c.saved.acceptedPolicy.value_or(false) << ", Level "
                                        << c.saved.level);
        BootScene s(c.saved);
        int waits = 0;
        if (c.policyShown) {
            // Frame 31 must still show nothing and frame 32 the policy, which pins the delay to
            // the exact frame.
            s.Steps(DelayFrames - 1);
            EXPECT_FALSE(s.PolicyShown());
            s.Steps(1);
            ++waits;
            ASSERT_TRUE(s.PolicyShown()) << "the policy comes after one loader delay";
            // Nothing goes on while the player reads.
            s.Steps(DelayFrames * 10);
            EXPECT_EQ(s.progressionRuns, 0);
            EXPECT_FALSE(s.LevelLoadRequested());
            EXPECT_EQ(s.analytics->Count("licenceButton"), 0);
            EXPECT_EQ(s.FileAccepted(), std::nullopt);

            s.Loader().AcceptButton()->Click();
            EXPECT_EQ(s.analytics->Count("licenceButton"), 1);
            EXPECT_EQ(s.FileAccepted(), std::optional<bool>(true)) << "saved at the click";
            // The click only records the consent; the progression has to wait for a second full
            // delay, stepped below.
            EXPECT_EQ(s.progressionRuns, 0);
        }
        // Shared by all rows: this is the second delay for a new player and the first for one who
        // had already accepted.
        s.Steps(DelayFrames - 1);
        EXPECT_EQ(s.progressionRuns, 0);
        EXPECT_FALSE(s.LevelLoadRequested());
        s.Steps(1);
        ++waits;
        EXPECT_EQ(waits, c.loaderWaits);
        EXPECT_EQ(s.progressionRuns, 1) << "one level load";
        // The request is seen on the very frame the progression runs, before the level scene has
        // replaced the start scene.
        EXPECT_TRUE(s.LevelLoadRequested());
        if (!c.policyShown) {
            EXPECT_FALSE(s.PolicyShown());
        }
        EXPECT_EQ(s.analytics->Count("licenceButton"), c.policyShown ? 1 : 0);
        // Holds for each row: the click wrote it in the first, and in the others the boot must
        // leave the stored consent alone.
        EXPECT_EQ(s.FileAccepted(), std::optional<bool>(true));

        auto& levels = s.fx->Assets().Get<Quorvel::Data::Configs::LevelsConfig>("configs/LevelsConfig");
        auto& current = s.fx->Assets().Get<Quorvel::GameRuntime::CurrentLevel>("runtime/CurrentLevel");
        if (c.continues) {
            EXPECT_EQ(levels.GetLevelIndex(current.Level()), c.saved.level);
            // Saved as -1, so a 3 here proves that continuing wrote the key.
            EXPECT_EQ(s.FileKey("LastStartedLevel"), c.saved.level);
            EXPECT_EQ(s.FileKey("DisplayedLevel"), c.saved.level + 4) << "Continue keeps the displayed number";
        } else {
            EXPECT_EQ(levels.GetLevelIndex(current.Level()), 0);
            // These rows saved no progress, so the read would give -100 if the new start had not
            // written the key.
            EXPECT_EQ(s.FileKey("Level"), 0);
            EXPECT_EQ(s.FileKey("DisplayedLevel"), 1) << "StartNew writes the keys afresh";
            EXPECT_EQ(s.FileKey("LastStartedLevel"), 0);
        }
    }
}

TEST(GameLoader, SetsTheFrameRateAndKeepsTheEventSystemAcrossLoads) {
    BootScene s({true, 0});
    EXPECT_EQ(s.fx->loop.TargetFrameRate(), 60);
    Engine::SceneObject* eventSystem = s.fx->Scenes().PersistentScene().Find("EventSystem");
    ASSERT_NE(eventSystem, nullptr);
    // 32 frames of delay and two more for the requested scene to load and become active.
    s.Steps(DelayFrames + 2);
    ASSERT_EQ(s.fx->Scenes().ActiveScene().Name(), "Level");
    // Compares addresses: an equal name is not enough, as a second event system created by the
    // load would have that too.
    EXPECT_EQ(s.fx->Scenes().PersistentScene().Find("EventSystem"), eventSystem);
}

// A player who has accepted the policy before.
void SaveAcceptedPolicy() {
    Quorvel::Save::SaveService save;
    save.Write("AcceptedPolicy", true);
    save.Save();
}

// A scene "Boot" holding only a game loader over the given progression and delay.
void LoadBootScene(Engine::Testing::EngineFixture& fx, const std::string& progression, const std::string& delay) {
    fx.Assets().LoadFromString("scenes/Boot", R"({"type": "Scene", "objects": [
        {"name": "GameLoader", "components": [{"type": "GameLoader", "_saveProvider": "providers/SaveProvider",
          "_overlayProvider": "providers/OverlayProvider", "_levelProgression": ")" +
                                                  progression + R"(",
          "_audioProvider": "providers/AudioProvider", "_loaderDelay": )" + delay + "}]}]}");
    fx.Scenes().LoadScene("Boot");
}

TEST(GameLoader, AnErrorFromTheProgressionIsLoggedWithItsMessage) {
    Engine::Testing::TempDataDirectory dir;
    SaveAcceptedPolicy();
    Engine::Testing::EngineFixture fx;
    fx.LoadAssets();
    Engine::LocalizationSettings::Current().InitializeFromAssets(fx.Assets());
    // A progression that cannot reach the save store.
    fx.Assets().LoadFromString("test/BrokenProgression", R"({"type": "LevelProgression", "_levels": "configs/LevelsConfig"})");
    // Reset only after the assets are in, so that nothing logged while loading counts towards the
    // single error expected below.
    Engine::Log::ResetCounters();
    LoadBootScene(fx, "test/BrokenProgression", "0");
    fx.Steps(3, Frame);
    EXPECT_EQ(Engine::Log::Count(Engine::Log::Level::Error), 1);
    EXPECT_NE(Engine::Log::LastMessage(Engine::Log::Level::Error).find("_saveProvider is not set"), std::string::npos)
        << Engine::Log::LastMessage(Engine::Log::Level::Error);
}

// Consent is the player's: it is recorded even when no analytics controller is there
// to hear of it, and the missing controller is a logged error.
TEST(GameLoader, ConsentIsRecordedWithoutAnAnalyticsController) {
    BootScene s({std::nullopt, 0});
    s.Steps(DelayFrames);
    ASSERT_TRUE(s.PolicyShown());
    Engine::Destroy(Quorvel::Analytics::AnalyticsController::Instance().GetSceneObject());
    // The destruction takes effect in this frame, not at the call. The policy is already up and
    // waits for a click, so the extra frame does not shorten the second delay.
    s.Steps(1);
    ASSERT_FALSE(Quorvel::Analytics::AnalyticsController::HasInstance());
    // The counters are not reset in this test, so the check is for one error more than before the
    // click.
    const int errors = Engine::Log::Count(Engine::Log::Level::Error);
    s.Loader().AcceptButton()->Click();
    EXPECT_EQ(s.FileAccepted(), std::optional<bool>(true));
    EXPECT_EQ(Engine::Log::Count(Engine::Log::Level::Error), errors + 1);
    EXPECT_NE(Engine::Log::LastMessage(Engine::Log::Level::Error).find("licenceButton"), std::string::npos)
        << Engine::Log::LastMessage(Engine::Log::Level::Error);
    s.Steps(DelayFrames);
    EXPECT_EQ(s.progressionRuns, 1) << "the boot goes on";
}

TEST(GameLoader, TheLoaderDelayIsClampedToItsRange) {
    // Shows a range of 0 to 3: 5 comes down to 3, -1 goes up to 0 and 1.25 is kept. 1.25 is exact
    // in binary and survives the trip through text, so equality can be used.
    for (auto [set, clamped] : {std::pair{5.f, 3.f}, std::pair{-1.f, 0.f}, std::pair{1.25f, 1.25f}}) {
        Engine::Testing::TempDataDirectory dir;
        SaveAcceptedPolicy();
        Engine::Testing::EngineFixture fx;
        fx.LoadAssets();
        LoadBootScene(fx, "runtime/LevelProgression", std::to_string(set));
        fx.Step(Frame);
        auto* loader = fx.Scenes().ActiveScene().Find("GameLoader")->GetComponent<Quorvel::Boot::GameLoader>();
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->LoaderDelay(), clamped) << set;
    }
}
