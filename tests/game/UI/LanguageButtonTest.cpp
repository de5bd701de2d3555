/*
 * Drives the language button through real clicks and checks the selected locale, the stored code
 * and the analytics event that follow. LanguageScene builds the chain: a save provider that counts
 * its saves, an analytics controller that reports into a recording provider, the locales, and the
 * button made from a JSON template. Because the store writes real files, each test first opens a
 * temporary data directory. The last test ends one scene and starts a second fixture on the same
 * directory to act as the next launch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/SceneObject.h"  // before the fixture, which needs it complete
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Template.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/UI/Button.h"
#include "game/Abstract/Lifetime.h"
#include "game/Analytics/Abstractions/IAnalyticsProvider.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/Localization/SavedLanguageSelector.h"
#include "game/Save/SaveProvider.h"
#include "game/Save/SaveService.h"
#include "game/UI/LanguageButton.h"
#include "tests/engine/Platform/TempDataDirectory.h"

namespace {

// Events as "name k=v k=v".
class RecordingAnalytics : public Quorvel::Abstract::Lifetime, public Quorvel::Analytics::Abstractions::IAnalyticsProvider {
public:
    // Parameters are appended in the container's own order, so the expected strings in the tests
    // fix that order as well as the values. The network type is ignored.
    void TrackEvent(const std::string& key, Quorvel::Analytics::Abstractions::AnalyticsParameters& params,
                    Quorvel::Analytics::Abstractions::AnalyticsNetworkType) override {
        std::string line = key;
        for (const auto& [k, v] : params) line += " " + k + "=" + v;
        events.push_back(line);
    }
    // Hands over the recorded events and leaves the list empty, so the next call returns just what
    // was sent since this one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    std::vector<std::string> events;
};

// Counts the whole-file saves of the real store.
class CountingSaveProvider : public Quorvel::Abstract::BaseProvider<Quorvel::Save::Abstract::ISaveService> {
public:
    class Store : public Quorvel::Save::SaveService {
    public:
        // Counts first and then calls the real save, so the file is still written and a fresh
        // store can read it back.
        void Save() override {
            ++saves;
            SaveService::Save();
        }
        int saves = 0;
    };
    std::shared_ptr<Quorvel::Save::Abstract::ISaveService> Get() override { return store; }
    // Get() hands out this one store, so the tests read the same object that the button writes to.
    std::shared_ptr<Store> store = std::make_shared<Store>();
};

// The fixture is declared first because the initializer of save already uses its asset database,
// and because members are destroyed in reverse order, which makes it the last to go.
struct LanguageScene {
    Engine::Testing::EngineFixture fx;
    CountingSaveProvider& save = fx.Assets().Add("test/SaveProvider", std::make_unique<CountingSaveProvider>());
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    Engine::Button* button = nullptr;

    // The selected argument is an index into locales; at() throws if it is out of range, an empty
    // list included.
    explicit LanguageScene(const std::vector<Engine::Locale>& locales, std::size_t selected) {
        fx.Assets().LoadFromString("test/TimeProvider", R"({"type": "TimeProvider", "_saveProvider": "test/SaveProvider"})");
        auto analyticsObject = Engine::SceneObject::Create("Analytics");
        // The object stays inactive until both providers are set, so the controller is not
        // activated without them.
        analyticsObject->SetActive(false);
        auto& controller = analyticsObject->AddComponent<Quorvel::Analytics::AnalyticsController>();
        controller.SetProviders(&save, &fx.Assets().Get<Quorvel::Analytics::AnalyticsController::TimeProviderType>("test/TimeProvider"));
        analyticsObject->SetActive(true);
        controller.SetAnalyticsProviderForTests(analytics);

        auto& settings = Engine::LocalizationSettings::Current();
        for (const auto& l : locales) settings.AddLocale(l);
        settings.Initialize();
        // Selecting comes after Initialize, so the test's choice replaces whatever locale the
        // start-up picked.
        settings.SetSelectedLocale(locales.at(selected));

        auto* t = dynamic_cast<Engine::Template*>(fx.Assets().LoadFromString("test/LanguageButton", R"({
            "type": "Template", "root": { "name": "Language", "components": [
              { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" },
              { "type": "LanguageButton", "_button": "#", "_saveProvider": "test/SaveProvider" } ] } })"));
        button = Engine::Instantiate(*t)->GetComponent<Engine::Button>();
        fx.Step();  // its first frame adds the listener
        analytics->Take();  // what the start-up sent
    }
    std::string Selected() const { return Engine::LocalizationSettings::Current().SelectedLocale().Code; }
};

const Engine::Locale English{"en", "English"}, Russian{"ru", "Русский"}, German{"de", "Deutsch"};

}  // namespace

TEST(LanguageButton, EachClickSelectsTheNextLocaleSavesItOnceAndReportsTheChange) {
    // Declared before the scene, so the directory outlives the store that writes into it.
    Engine::Testing::TempDataDirectory dir;
    // Starts at index 1, Russian, so the three clicks go to German, wrap round to English and
    // return to Russian, covering the whole cycle.
    LanguageScene s({English, Russian, German}, 1);
    struct Step {
        std::string selected;
        std::string event;
    } steps[] = {
        {"de", "changeLanguage oldLanguage=Русский newLanguage=Deutsch"},
        {"en", "changeLanguage oldLanguage=Deutsch newLanguage=English"},
        {"ru", "changeLanguage oldLanguage=English newLanguage=Русский"},
    };
    // Taken after the scene is built, so saves made during set-up do not count. The ++saves below
    // then raises the expected total by one for each click.
    int saves = s.save.store->saves;
    for (const auto& step : steps) {
        s.button->Click();
        EXPECT_EQ(s.Selected(), step.selected);
        EXPECT_EQ(s.save.store->ReadString("Locale"), step.selected);
        EXPECT_EQ(s.save.store->saves, ++saves) << "one save per click";
        EXPECT_EQ(s.analytics->Take(), std::vector<std::string>{step.event});
        // Saved whole to the file at once.
        EXPECT_EQ(Quorvel::Save::SaveService().ReadString("Locale"), step.selected);
    }
}

TEST(LanguageButton, ASingleLocaleIsSelectedAgainSavedAndReportedWithTheSameName) {
    Engine::Testing::TempDataDirectory dir;
    LanguageScene s({English}, 0);
    // With one locale the next one is the current one. The click still has to store the code and
    // send an event, whose old and new names are equal.
    s.button->Click();
    EXPECT_EQ(s.Selected(), "en");
    EXPECT_EQ(s.save.store->ReadString("Locale"), "en");
    EXPECT_EQ(s.analytics->Take(), std::vector<std::string>{"changeLanguage oldLanguage=English newLanguage=English"});
}

TEST(LanguageButton, TheNextLaunchStartsInTheChosenLanguage) {
    Engine::Testing::TempDataDirectory dir;
    {
        LanguageScene s({English, Russian}, 0);
        s.button->Click();
        ASSERT_EQ(s.Selected(), "ru");
    }
    // A new run: a new store reads the file, and the game's start-up chain asks it first.
    Engine::Testing::EngineFixture next;
    Quorvel::Save::SaveProvider provider;
    Quorvel::Localization::SavedLanguageSelector selector;
    selector.SetSaveProvider(&provider);
    auto& settings = Engine::LocalizationSettings::Current();
    settings.AddLocale(English);
    settings.AddLocale(Russian);
    // The selector has to be added before Initialize, which is where the starting locale is
    // chosen. English is added first, so getting Russian shows that the saved code decided it.
    settings.AddStartupSelector(&selector);
    settings.Initialize();
    EXPECT_EQ(settings.SelectedLocale(), Russian);
}
