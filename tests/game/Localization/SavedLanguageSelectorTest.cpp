/*
 * Checks how the saved "Locale" value decides the language at startup. A SaveService first writes
 * the file into a temporary directory; then the selector, called directly or as part of the
 * shipped setup, reads it back and answers with an available locale or with nothing. Where it has
 * no answer, the shipped setup ends up in English.
 */
#include <gtest/gtest.h>

#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Localization/LocalizationSettings.h"
#include "game/Localization/SavedLanguageSelector.h"
#include "game/Save/SaveProvider.h"
#include "game/Save/SaveService.h"
#include "tests/engine/Platform/TempDataDirectory.h"

using Quorvel::Localization::SavedLanguageSelector;
using Quorvel::Save::SaveService;

namespace {

struct SelectorTest : ::testing::Test {
    Engine::Testing::TempDataDirectory dir;

    // A save file as a previous run left it (nullopt: no "Locale" key).
    void Saved(std::optional<std::string> locale) {
        // This service starts from the file already there, and nullopt removes no key, so a case
        // without "Locale" has to come before those that write one.
        SaveService save;
        save.Write("Level", 2);
        if (locale) save.Write("Locale", *locale);
        save.Save();
    }
};

}  // namespace

TEST_F(SelectorTest, TheSavedLocaleIsChosenWhenItIsAvailable) {
    struct Case {
        std::optional<std::string> saved;
        std::optional<std::string> answer;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"ru", "ru"},
        {"en", "en"},
        {"de", std::nullopt},
        {"RU", std::nullopt},
    };
    // Codes are matched by exact case: "RU" finds nothing although "ru" is listed. The selector
    // itself does not fall back to English; it leaves the choice open.
    for (const auto& c : cases) {
        Engine::Testing::EngineFixture engine;
        Saved(c.saved);
        auto& settings = Engine::LocalizationSettings::Current();
        settings.AddLocale({"en", "English"});
        settings.AddLocale({"ru", "Русский"});
        Quorvel::Save::SaveProvider provider;
        SavedLanguageSelector selector;
        selector.SetSaveProvider(&provider);
        auto answer = selector.GetStartupLocale(settings);
        EXPECT_EQ(answer ? std::optional<std::string>(answer->Code) : std::nullopt, c.answer) << c.saved.value_or("<none>");
        // The saved value is never touched.
        EXPECT_EQ(SaveService().ReadString("Locale"), c.saved);
    }
}

TEST_F(SelectorTest, TheShippedChainStartsInTheSavedLanguageElseEnglish) {
    for (auto [saved, expected] : {std::pair<std::optional<std::string>, std::string>{std::nullopt, "en"},
                                   {"ru", "ru"},
                                   {"xx", "en"}}) {
        // The file has to be in place before the settings choose a locale. "xx" is a well-formed
        // value that names no shipped locale, so it ends like a missing one.
        Saved(saved);
        Engine::Testing::EngineFixture engine;
        engine.LoadAssets();
        auto& settings = Engine::LocalizationSettings::Current();
        settings.InitializeFromAssets(engine.Assets());
        ASSERT_GE(settings.Locales().size(), 2u);
        EXPECT_EQ(settings.Locales()[0], (Engine::Locale{"en", "English"}));
        EXPECT_EQ(settings.Locales()[1], (Engine::Locale{"ru", "Русский"}));
        EXPECT_EQ(settings.SelectedLocale().Code, expected);
        EXPECT_EQ(settings.GetString("UI", "Loading"), expected == "ru" ? "Загрузка" : "Loading");
    }
}
