/*
 * Checks how the start locale is chosen, how changes are announced and how a text is looked up
 * when the locale, table or entry is missing. The usual path is to add locales, strings and
 * selectors, call Initialize, and then select locales and read strings. The settings are reached
 * through Current(), which the tests pair with an engine fixture. Log counts are compared with a
 * count taken earlier in the same test, since only the difference matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Localization/LocalizedString.h"
#include "engine/Localization/FixedLocaleSelector.h"

using namespace Engine;

namespace {

const Locale En{"en", "English"};
const Locale Ru{"ru", "Русский"};

// Answers a fixed code (or nothing) and records that it was asked.
struct FixedSelector : IStartupLocaleSelector {
    std::optional<std::string> code;
    // Lets a test prove that selectors after the deciding one were not consulted.
    int asked = 0;
    explicit FixedSelector(std::optional<std::string> c) : code(std::move(c)) {}
    std::optional<Locale> GetStartupLocale(const ILocalesProvider& available) override {
        ++asked;
        if (!code) return std::nullopt;
        if (auto l = available.GetLocale(*code)) return l;
        return Locale{*code, "Unknown"};  // an answer outside the list counts as none
    }
};

struct LocalizationTest : ::testing::Test {
    Testing::EngineFixture engine;
    // Bound when the test object is built, after engine, since members are built in the order they
    // are declared.
    LocalizationSettings& settings = LocalizationSettings::Current();
    // English goes in first, which makes it both the default choice and the fallback for texts.
    // "OnlyEnglish" has no Russian entry, so it exercises that fallback.
    void AddEnRu() {
        settings.AddLocale(En);
        settings.AddLocale(Ru);
        settings.AddString("en", "UI", "Loading", "Loading");
        settings.AddString("ru", "UI", "Loading", "Загрузка");
        settings.AddString("en", "UI", "OnlyEnglish", "Only English");
    }
};

}  // namespace

TEST_F(LocalizationTest, TheFirstSelectorThatAnswersWins) {
    struct Case {
        std::vector<std::optional<std::string>> answers;
        std::string expected;
        std::vector<int> asked;
    } cases[] = {
        {{std::nullopt, "ru", "en"}, "ru", {1, 1, 0}},
        {{"de", "en"}, "en", {1, 1}},  // not available: the next one decides
        {{std::nullopt, std::nullopt}, "en", {1, 1}},  // nobody answers: the first locale
        {{}, "en", {}},
    };
    for (const auto& c : cases) {
        // Each case needs settings without the locales and selectors of the case before, so it
        // runs under its own fixture and asks for Current() again.
        Testing::EngineFixture fresh;
        auto& s = LocalizationSettings::Current();
        s.AddLocale(En);
        s.AddLocale(Ru);
        std::vector<std::shared_ptr<FixedSelector>> selectors;
        for (const auto& a : c.answers) {
            // The test keeps its own shared pointer so that it can read the counters after
            // Initialize.
            selectors.push_back(std::make_shared<FixedSelector>(a));
            s.AddStartupSelector(selectors.back());
        }
        s.Initialize();
        EXPECT_EQ(s.SelectedLocale().Code, c.expected);
        // In the first case the counts are 1, 1, 0: the first selector has no answer, the second
        // decides for ru and the third is not reached.
        for (std::size_t i = 0; i < selectors.size(); ++i) EXPECT_EQ(selectors[i]->asked, c.asked[i]) << i;
    }
}

TEST_F(LocalizationTest, SelectingPublishesChangesOnlyAndRefusesUnknownLocales) {
    AddEnRu();
    // There is no selected locale to return before Initialize.
    EXPECT_THROW(settings.SelectedLocale(), std::logic_error);
    std::vector<std::string> seen;
    auto sub = settings.SelectedLocaleChanged().Subscribe([&](const Locale& l) { seen.push_back(l.Code); });
    settings.Initialize();
    settings.SetSelectedLocale(En);
    settings.SetSelectedLocale(Ru);
    settings.SetSelectedLocale(Ru);
    EXPECT_THROW(settings.SetSelectedLocale(Locale{"de", "Deutsch"}), std::invalid_argument);
    // Initialize announces en. Selecting En again and selecting Ru a second time change nothing,
    // and the unknown locale throws, so one more entry, ru, follows.
    EXPECT_EQ(seen, (std::vector<std::string>{"en", "ru"}));
    EXPECT_EQ(settings.SelectedLocale(), Ru);
    // A locale that is already in the list is refused.
    EXPECT_THROW(settings.AddLocale(En), std::invalid_argument);
    sub->Dispose();
}

TEST_F(LocalizationTest, StringsFollowTheLocaleAndFallBackToTheFirstThenTheKey) {
    AddEnRu();
    settings.Initialize();
    LocalizedString loading("UI", "Loading");
    EXPECT_EQ(loading.GetLocalizedString(), "Loading");
    settings.SetSelectedLocale(Ru);
    // The same LocalizedString gives the new text, so it looks the text up on each call instead of
    // keeping the first result.
    EXPECT_EQ(loading.GetLocalizedString(), "Загрузка");
    int warnings = Log::Count(Log::Level::Warning);
    EXPECT_EQ(settings.GetString("UI", "OnlyEnglish"), "Only English");
    EXPECT_EQ(settings.GetString("UI", "OnlyEnglish"), "Only English");
    EXPECT_EQ(settings.GetString("UI", "Nowhere"), "Nowhere");
    // Three lookups give two warnings: OnlyEnglish is reported once though it is asked for twice,
    // and Nowhere adds the other.
    EXPECT_EQ(Log::Count(Log::Level::Warning), warnings + 2);  // once per missing entry
}

TEST_F(LocalizationTest, AnEmptyReferenceHasNoText) {
    AddEnRu();
    settings.Initialize();
    EXPECT_TRUE(LocalizedString().IsEmpty());
    EXPECT_TRUE(LocalizedString("UI", "").IsEmpty());
    EXPECT_TRUE(LocalizedString("", "Loading").IsEmpty());
    EXPECT_EQ(LocalizedString("UI", "").GetLocalizedString(), "");
    EXPECT_FALSE(LocalizedString("UI", "Loading").IsEmpty());
}

TEST_F(LocalizationTest, WithoutLocalesAnErrorIsLoggedAndTextsShowTheirKeys) {
    const int errors = Log::Count(Log::Level::Error);
    ASSERT_NO_THROW(settings.Initialize());
    // Having no locales is reported, not thrown, and initialization still counts as done, so
    // callers can go on.
    EXPECT_EQ(Log::Count(Log::Level::Error), errors + 1);
    EXPECT_NE(Log::LastMessage(Log::Level::Error).find("no locales"), std::string::npos);
    EXPECT_TRUE(settings.IsInitialized());
    EXPECT_EQ(settings.SelectedLocale(), Locale{});
    EXPECT_EQ(LocalizedString("UI", "Loading").GetLocalizedString(), "Loading");
    // The lookup above fell back to the key without logging a further error.
    EXPECT_EQ(Log::Count(Log::Level::Error), errors + 1);
}

TEST_F(LocalizationTest, AMissingTableIsOneErrorAndItsTextsFallBack) {
    AddEnRu();
    // Only English gets this table, so Russian lacks the whole table and not just one entry.
    settings.AddString("en", "Screens", "Paused", "Paused");
    settings.Initialize();
    settings.SetSelectedLocale(Ru);
    const int errors = Log::Count(Log::Level::Error);
    EXPECT_EQ(settings.GetString("Screens", "Paused"), "Paused");  // the first locale's
    EXPECT_EQ(settings.GetString("Screens", "Resume"), "Resume");  // the key
    EXPECT_EQ(settings.GetString("Nowhere", "Key"), "Key");
    // The two Screens lookups share one error for ru, and the Nowhere table adds the second.
    EXPECT_EQ(Log::Count(Log::Level::Error), errors + 2);  // once per missing table
    EXPECT_NE(Log::LastMessage(Log::Level::Error).find("ru has no string table Nowhere"), std::string::npos);
}

TEST_F(LocalizationTest, AMissingDefaultLocaleIsLoggedWhenAnotherIsChosen) {
    settings.AddLocale(Ru);
    // Passed by address, so it has to stay alive while the settings use it; here it is a local
    // that outlasts Initialize.
    FixedLocaleSelector english("en");
    settings.AddStartupSelector(&english);
    const int errors = Log::Count(Log::Level::Error);
    settings.Initialize();
    // The selector asks for en, which is not in the list, so the choice falls to the first locale,
    // Ru, and the absence is logged.
    EXPECT_EQ(settings.SelectedLocale(), Ru);
    EXPECT_EQ(Log::Count(Log::Level::Error), errors + 1);
    EXPECT_NE(Log::LastMessage(Log::Level::Error).find("default locale 'en' is not available"), std::string::npos);
}

TEST_F(LocalizationTest, LocalesTablesAndSelectorsComeFromAssets) {
    auto& assets = engine.Assets();
    // Russian is loaded first on purpose for the order check: SortOrder 0 must still put English
    // at the front.
    assets.LoadFromString("locales/ru", R"({"type":"Locale","Code":"ru","DisplayName":"Русский","SortOrder":1,
        "Tables":[{"Name":"UI","Entries":[{"Key":"Hello","Value":"Привет"}]}]})");
    assets.LoadFromString("locales/en", R"({"type":"Locale","Code":"en","DisplayName":"English","SortOrder":0,
        "Tables":[{"Name":"UI","Entries":[{"Key":"Hello","Value":"Hello"}]}]})");
    assets.LoadFromString("locales/selectors/Ru", R"({"type":"FixedLocaleSelector","LocaleCode":"ru"})");
    // The selector is named by its asset id, the same string it was loaded under just above.
    assets.LoadFromString("locales/LocalizationSettings",
                          R"({"type":"LocalizationSettingsAsset","StartupSelectors":["locales/selectors/Ru"]})");
    settings.InitializeFromAssets(assets);
    ASSERT_EQ(settings.Locales().size(), 2u);
    EXPECT_EQ(settings.Locales()[0], En);
    EXPECT_EQ(settings.Locales()[1], Ru);
    // English leads the list, so Russian can only have come from the selector asset.
    EXPECT_EQ(settings.SelectedLocale(), Ru);
    EXPECT_EQ(settings.GetString("UI", "Hello"), "Привет");
}
