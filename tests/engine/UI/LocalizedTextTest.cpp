/*
 * Checks that a LocalizedText component writes the selected locale's string into the Text beside
 * it and rewrites it when the locale changes. LocalizedScene registers one key in two locales, and
 * the tests then switch between them.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/Localization/LocalizationSettings.h"
#include "engine/Localization/LocalizedText.h"
#include "engine/UI/Text.h"

using namespace Engine;

namespace {

struct LocalizedScene : UITest::Scene {
    LocalizationSettings& loc = LocalizationSettings::Current();
    LocalizedScene() {
        loc.AddLocale({"en", "English"});
        loc.AddLocale({"ru", "Русский"});
        loc.AddString("en", "UI", "Loading", "Loading");
        loc.AddString("ru", "UI", "Loading", "Загрузка");
        loc.Initialize();
        // Selected explicitly, so that each test starts in English whatever Initialize has picked.
        loc.SetSelectedLocale({"en", "English"});
    }
};

TEST(LocalizedText, ShowsTheSelectedLocaleAndFollowsChanges) {
    LocalizedScene s;
    Canvas& canvas = s.MakeCanvas();
    auto obj = SceneObject::Create("Label", &canvas.GetSceneObject());
    auto& text = obj->AddComponent<Text>();
    auto& binding = obj->AddComponent<LocalizedText>();
    binding.SetStringReference({"UI", "Loading"});
    // No frame has run: setting the reference fills in the text at once, and so does each locale
    // change below.
    EXPECT_EQ(text.GetText(), "Loading");
    s.loc.SetSelectedLocale({"ru", "Русский"});
    EXPECT_EQ(text.GetText(), "Загрузка");
    // Disabled bindings do not follow; enabling catches up.
    binding.SetEnabled(false);
    s.loc.SetSelectedLocale({"en", "English"});
    EXPECT_EQ(text.GetText(), "Загрузка");
    binding.SetEnabled(true);
    EXPECT_EQ(text.GetText(), "Loading");
}

TEST(LocalizedText, EmptyReferenceLeavesTheText) {
    LocalizedScene s;
    auto obj = SceneObject::Create("Label");
    auto& text = obj->AddComponent<Text>();
    text.SetText("as written");
    auto& binding = obj->AddComponent<LocalizedText>();
    binding.SetStringReference({"UI", ""});
    s.loc.SetSelectedLocale({"ru", "Русский"});
    EXPECT_EQ(text.GetText(), "as written");
    Destroy(*obj);
    // The object is freed during a frame, so the step has to come before the locale change that
    // would call a leftover subscriber.
    s.fx.Step();
    s.loc.SetSelectedLocale({"en", "English"});   // no dangling subscriber
}

}  // namespace
