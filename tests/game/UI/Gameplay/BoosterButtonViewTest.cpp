/*
 * Runs a booster button built from an in-memory template against fakes for the boosters and the
 * overlays, and checks when its badge and its clicks follow the count. The fixture adds the fakes
 * under the ids the template names and watches for logged errors; a test sets the fakes up and
 * then calls Make, which runs the first frame. A registered gift holds the badge at the count
 * without it until the overlays are down, then a count-up ends with a live button. The last test
 * stands outside the fixture because it expects an error.
 */
#include <gtest/gtest.h>

#include "ScreenFakes.h"
#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Instantiate.h"
#include "engine/Core/Log.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Template.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Core/Transform.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/GameRuntime/LevelState.h"
#include "game/UI/Gameplay/BoosterButtonView.h"

using namespace Engine;
using Quorvel::Boosters::BoosterType;
using Quorvel::GameRuntime::LevelState;
using Quorvel::GameRuntime::LevelStatus;
using Quorvel::UI::Gameplay::BoosterButtonView;

namespace {

// _type 0 is the Hint the tests use. _giftTime and _counterScale set the numbers of the count-up
// test: a peak of 1.4 after 0.25 s. The last test cuts the _boostersProvider entry out letter for
// letter, so its spelling and spacing here must match the text there.
constexpr const char* ButtonJson = R"({
  "type": "Template",
  "root": {
    "name": "HintButton",
    "components": [
      { "type": "RectTransform", "sizeDelta": [200, 200] },
      { "type": "Image" },
      { "type": "Button" },
      { "type": "BoosterButtonView", "_boostersProvider": "test/Boosters", "_overlayProvider": "test/Overlays",
        "_levelState": "runtime/LevelState", "_button": "#.", "_counter": "#Badge", "_counterText": "#Badge/Count",
        "_type": 0, "_giftTime": 0.5, "_counterScale": 1.4 } ],
    "children": [
      { "name": "Badge", "components": [ { "type": "RectTransform", "sizeDelta": [60, 60] } ],
        "children": [ { "name": "Count", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] } ] } })";

// A power of two, so sums of it are exact: 16 frames are 0.25 s and 32 are 0.5 s.
constexpr double Dt = 1.0 / 64;

class BoosterButtonViewTest : public ::testing::Test {
protected:
    // The log counters are shared by all tests in the process. They are cleared before the assets
    // load, so an error while loading fails the test too.
    void SetUp() override {
        Log::ResetCounters();
        fx.LoadAssets();
        boostersProvider = &fx.Assets().Add("test/Boosters", std::make_unique<ScreenFakes::BoostersProvider>());
        overlaysProvider = &fx.Assets().Add("test/Overlays", std::make_unique<ScreenFakes::OverlayProvider>());
        fx.Assets().LoadFromString("templates/TestHintButton", ButtonJson);
        levelState = &fx.Assets().Get<LevelState>("runtime/LevelState");
    }
    // A logged error fails the test even when its own checks pass. This is what gives the silent
    // end in the destroy test its meaning.
    void TearDown() override {
        EXPECT_EQ(Log::Count(Log::Level::Error), 0) << Log::LastMessage(Log::Level::Error);
    }
    ScreenFakes::Boosters& Boosters() { return *boostersProvider->service; }
    ScreenFakes::Overlays& Overlays() { return *overlaysProvider->service; }

    // Makes the button and runs its first frame.
    BoosterButtonView& Make() {
        button = Instantiate<BoosterButtonView>(fx.Assets().Get<Template>("templates/TestHintButton"));
        fx.Step(Dt);
        return *button;
    }
    std::string Shown() const { return button->GetSceneObject().Find("Badge/Count")->GetComponent<Text>()->GetText(); }
    float BadgeScale() const { return button->GetSceneObject().Find("Badge")->GetTransform().LocalScale().x; }
    void Click() { button->GetComponent<Button>()->Click(); }

    // Declared first and so destroyed last: the reference to the button goes before the engine
    // that holds the button.
    Testing::EngineFixture fx;
    ScreenFakes::BoostersProvider* boostersProvider = nullptr;
    ScreenFakes::OverlayProvider* overlaysProvider = nullptr;
    LevelState* levelState = nullptr;
    // Turns false once the object is destroyed. Make has to fill it before Shown, BadgeScale or
    // Click is used.
    Ref<BoosterButtonView> button;
};

// The choice is made in the first frame and stands: a gift that unlocks the type later does not
// bring the button back.
TEST_F(BoosterButtonViewTest, ALockedTypeHidesTheButtonForTheLevel) {
    Make();
    EXPECT_FALSE(button->GetSceneObject().ActiveSelf());
    Boosters().RegisterBoosterGift(BoosterType::Hint, 3);   // unlocked by the level's end gifts
    fx.Steps(30, Dt);
    EXPECT_FALSE(button->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Boosters().uses.empty());
}

TEST_F(BoosterButtonViewTest, WithoutAGiftTheCountShowsAtOnceAndTheFirstClickSpends) {
    Boosters().active[BoosterType::Hint] = true;
    Boosters().AddBooster(BoosterType::Hint, 4, false);
    Overlays().enabled.SetValue(true);   // no gift: nothing waits for the overlays
    Make();
    EXPECT_EQ(Shown(), "4");
    EXPECT_TRUE(button->IsLive());
    // The fake records the use and leaves the count alone, so the test takes one off itself: 4 - 1
    // is 3, and 3 + 10 is 13.
    Click();
    ASSERT_EQ(Boosters().uses.size(), 1u);
    EXPECT_EQ(Boosters().uses[0], BoosterType::Hint);
    // The badge follows the count: a use, a console grant.
    Boosters().AddBooster(BoosterType::Hint, -1, false);
    EXPECT_EQ(Shown(), "3");
    Boosters().AddBooster(BoosterType::Hint, 10, false);
    EXPECT_EQ(Shown(), "13");
}

// A start gift of 2 with a count of 5 after the gift.
TEST_F(BoosterButtonViewTest, AGiftCountsUpOnceTheOverlaysAreDown) {
    Boosters().AddBooster(BoosterType::Hint, 3, false);
    // The gift is already part of the count, 3 + 2 = 5, and the badge holds the 2 back until it is
    // counted up. Registering it also unlocks the type, so active is not set here.
    Boosters().RegisterBoosterGift(BoosterType::Hint, 2);
    Overlays().enabled.SetValue(true);
    Make();
    EXPECT_EQ(Shown(), "3");
    // A full second, twice the gift time: the count-up waits for the overlays and not for the
    // clock.
    fx.Steps(64, Dt);
    EXPECT_EQ(Shown(), "3");
    EXPECT_FLOAT_EQ(BadgeScale(), 1.f);
    Click();
    EXPECT_TRUE(Boosters().uses.empty());

    Overlays().enabled.SetValue(false);
    fx.Step(Dt);   // the count-up's first frame
    double t = Dt;
    float peak = 1;
    bool fiveAtPeak = false;
    // Passes run for t from 1/64 to 15/64, and the step in the last one reaches 0.25 s. The 1e-9
    // keeps rounding from adding a pass.
    while (t < 0.25 - 1e-9) {
        EXPECT_EQ(Shown(), "3") << t;
        Click();
        fx.Step(Dt);
        t += Dt;
        peak = std::max(peak, BadgeScale());
    }
    // Half of the gift time: at the peak, showing the count with the gift.
    EXPECT_NEAR(peak, 1.4f, 0.02f);
    fiveAtPeak = Shown() == "5";
    EXPECT_TRUE(fiveAtPeak);
    while (t < 0.5 - 1e-9) {
        EXPECT_FALSE(button->IsLive()) << t;
        Click();
        fx.Step(Dt);
        t += Dt;
    }
    fx.Step(Dt);
    EXPECT_FLOAT_EQ(BadgeScale(), 1.f);
    EXPECT_TRUE(button->IsLive());
    // None of the 32 clicks made so far has spent a booster or been kept for later.
    EXPECT_TRUE(Boosters().uses.empty());
    Click();
    EXPECT_EQ(Boosters().uses.size(), 1u);
    EXPECT_EQ(Shown(), "5");
    // The gift has been taken: it counts up once.
    EXPECT_EQ(Boosters().gifts[BoosterType::Hint], 0);
}

TEST_F(BoosterButtonViewTest, PassedFreezesTheCounter) {
    Boosters().active[BoosterType::Hint] = true;
    Boosters().AddBooster(BoosterType::Hint, 3, false);
    Make();
    EXPECT_EQ(Shown(), "3");
    levelState->State().SetValue(LevelStatus::Passed);
    // The count is now 5, but the badge must stay at the 3 it had when the level was passed.
    Boosters().AddBooster(BoosterType::Hint, 2, false);   // the end gifts, credited at the pass
    EXPECT_EQ(Shown(), "3");
    levelState->State().SetValue(LevelStatus::None);
}

// The count-up is still waiting for the overlays when the button goes. Lowering them afterwards
// must not wake it, and 60 frames are longer than the 0.5 s it would have run.
TEST_F(BoosterButtonViewTest, DestroyedWhileWaitingEndsTheCountUpSilently) {
    Boosters().RegisterBoosterGift(BoosterType::Hint, 2);
    Overlays().enabled.SetValue(true);
    Make();
    Destroy(button->GetSceneObject());
    fx.Step(Dt);
    ASSERT_FALSE(button);
    Overlays().enabled.SetValue(false);
    fx.Steps(60, Dt);
    EXPECT_TRUE(Boosters().uses.empty());
}

}  // namespace

// Found by the template fuzzer: a button whose provider reference was never set logs
// the field it misses instead of dereferencing null, and clicks on it do nothing.
TEST(BoosterButtonViewBadData, AMissingProviderIsALoggedErrorNamingTheField) {
    Log::ResetCounters();
    Testing::EngineFixture fx;
    fx.LoadAssets();
    std::string json = ButtonJson;
    const std::string field = R"("_boostersProvider": "test/Boosters", )";
    // If the text no longer matches the template, find returns npos and erase throws out_of_range,
    // so the test cannot pass on a template that still has its provider.
    json.erase(json.find(field), field.size());
    fx.Assets().LoadFromString("templates/TestBrokenHintButton", json);
    auto button = Instantiate<BoosterButtonView>(fx.Assets().Get<Template>("templates/TestBrokenHintButton"));
    fx.Steps(3, Dt);
    button->GetComponent<Button>()->Click();
    fx.Step(Dt);
    EXPECT_GE(Log::Count(Log::Level::Error), 1);
    // Read after the click, so the click must not log an error of another kind over this one.
    EXPECT_NE(Log::LastMessage(Log::Level::Error).find("_boostersProvider"), std::string::npos)
        << Log::LastMessage(Log::Level::Error);
    Log::ResetCounters();
}
