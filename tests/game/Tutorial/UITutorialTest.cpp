// The button tutorial on in-test buttons: which buttons it points at for a tag, the
// input lock it holds, the buttons' own work, its end and an unload mid-wait.
#include <gtest/gtest.h>

#include "engine/Core/Log.h"
#include "engine/UI/Button.h"
#include "game/Analytics/AnalyticsController.h"
#include "game/GameRuntime/LevelState.h"
#include "game/Input/InteractionService.h"
#include "game/Tutorial/UITutorial.h"
#include "tests/game/Tutorial/TutorialScene.h"

namespace Quorvel::Testing {
namespace {

// All three are 100 by 60 and 300 apart. PointedAt relies on both: it adds the same half size to
// whichever button it tries, and the gaps must stay wider than the nudge.
constexpr const char* ThreeButtons = R"(
    {"name": "First", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 300], "sizeDelta": [100, 60]},
      {"type": "Button"}]},
    {"name": "Second", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [500, 300], "sizeDelta": [100, 60]},
      {"type": "Button"}]},
    {"name": "Third", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [800, 300], "sizeDelta": [100, 60]},
      {"type": "Button"}]})";

// Exact, other case, another tag, a repeated entry, an empty tag.
constexpr const char* Elements = R"([
    {"Tag": "Hint", "Target": "#TutorialCanvas/First"},
    {"Tag": "hINT", "Target": "#TutorialCanvas/Second"},
    {"Tag": "Other", "Target": "#TutorialCanvas/Third"},
    {"Tag": "Hint", "Target": "#TutorialCanvas/First"},
    {"Tag": "", "Target": "#TutorialCanvas/Third"}])";

// The tag goes into the JSON as it is, so it must not hold quotes or backslashes. The booleans are
// spelled out as JSON words.
std::string TutorialJson(const std::string& tag, bool flip = false, bool analytics = true) {
    return R"({"type": "UITutorial", "_localizedText": {"TableReference": "Tutorial", "EntryReference": "Hint"},
        "_targetElementsTag": ")" + tag + R"(", "_flipHand": )" + (flip ? "true" : "false") +
           R"(, "_interactionProvider": "test/InteractionProvider", "_sendAnalytics": )" + (analytics ? "true" : "false") + "}";
}

// Building the scene leaves the level not yet started. A test calls s.Start() and then s.Step():
// the tutorial's wait for the view ends in that frame, and the lock and the first pointing follow
// from there.
struct ButtonScene {
    TutorialScene s;

    explicit ButtonScene(const std::string& tag, bool flip = false, bool analytics = true, bool timer = false)
        : s(Options(tag, flip, analytics, timer)) {}

    // Static, because it runs in the initializer of s, before there is a scene to work on.
    static TutorialSceneOptions Options(const std::string& tag, bool flip, bool analytics, bool timer) {
        TutorialSceneOptions o{{"a.A", "..."}, TutorialJson(tag, flip, analytics), timer};
        o.canvasChildren = ThreeButtons;
        o.uiElements = Elements;
        return o;
    }

    Engine::Button& Button(const char* name) {
        return *s.canvas->Find(std::string("TutorialCanvas/") + name)->GetComponent<Engine::Button>();
    }
    // Gives the number of locks, not just locked or free, so a lock taken twice shows. The cast
    // throws bad_cast if the scene's service is of another type.
    int Locks() { return dynamic_cast<Input::InteractionService&>(s.Service()).LockCount(); }
    // The button the pointer stands at (its corner plus the nudge), or "".
    std::string PointedAt() {
        // A view already destroyed counts as pointing nowhere.
        if (!s.view || !s.PointerShown()) return "";
        auto p = s.view->Pointer()->GetTransform().Position();
        for (const char* name : {"First", "Second", "Third"}) {
            auto b = Button(name).GetTransform().Position() + Engine::Vector3{50, 30, 0};
            // The nudge goes out by 30, so 31 leaves one unit for rounding. With the buttons 300
            // apart, no two can match at once.
            if (std::abs(p.x - b.x) <= 31 && std::abs(p.y - b.y) <= 31) return name;
        }
        // Shown, but at none of the buttons. Kept apart from "" so that a failure tells the two
        // cases from each other.
        return "?";
    }
    // rfind from position 0 can match at the start alone, so this keeps the events that begin with
    // tutorCompleted, whatever follows the name.
    std::vector<std::string> TutorCompleted() {
        std::vector<std::string> out;
        for (const auto& e : s.analytics->Take())
            if (e.rfind("tutorCompleted", 0) == 0) out.push_back(e);
        return out;
    }
};

struct TagCase {
    const char* name;
    std::string tag;
    // One name for each time the hand goes to a button, so a repeated entry appears twice.
    std::vector<std::string> pointed;
};

class UITutorialTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(UITutorialTags, PointsAtTheMatchingButtonsInListOrder) {
    const auto& c = GetParam();
    ButtonScene b(c.tag);
    b.s.Start();
    b.s.Step();
    std::vector<std::string> pointed;
    // The bound keeps a tutorial that does not end from hanging the test. After the last click the
    // view may be marked but not yet gone, so both are checked.
    for (int i = 0; i < 6 && b.s.view && !b.s.view->GetSceneObject().IsDestroyRequested(); ++i) {
        b.s.Step(5);
        auto at = b.PointedAt();
        // Stored before the break, so a hand that is nowhere or astray shows up in the comparison.
        pointed.push_back(at);
        if (at.empty() || at == "?") break;
        b.Button(at.c_str()).Click();
        b.s.Step();
    }
    EXPECT_EQ(pointed, c.pointed);
    // One event for the whole tutorial, not one per button, and also when no button matched.
    EXPECT_EQ(b.TutorCompleted().size(), 1u);
    b.s.Step();
    EXPECT_FALSE(b.s.view) << "the view is gone after the last click";
    EXPECT_EQ(b.s.provider.Tutorial(), nullptr);
    EXPECT_EQ(b.Locks(), 0);
}

// "Hint" takes the first, second and fourth entries of the list, which gives First, Second, First.
// The empty tag is a tag like the others and not a wildcard, so it finds Third once.
INSTANTIATE_TEST_SUITE_P(Tutorial, UITutorialTags, ::testing::Values(
    TagCase{"Exact", "Hint", {"First", "Second", "First"}},
    TagCase{"OtherCase", "HINT", {"First", "Second", "First"}},
    TagCase{"OneEntry", "other", {"Third"}},
    TagCase{"NoMatch", "Nothing", {}},
    TagCase{"EmptyTagMatchesOnlyTheEmptyEntry", "", {"Third"}}),
    [](const ::testing::TestParamInfo<TagCase>& info) { return std::string(info.param.name); });

TEST(UITutorial, TagsCompareIgnoringCaseOnly) {
    using Tutorial::UITutorial;
    EXPECT_TRUE(UITutorial::TagsMatch("Hint", "hint"));
    EXPECT_TRUE(UITutorial::TagsMatch("", ""));
    EXPECT_FALSE(UITutorial::TagsMatch("Hint", "Hint "));
    EXPECT_FALSE(UITutorial::TagsMatch("", "Hint"));
    EXPECT_FALSE(UITutorial::TagsMatch("Hint", "Hunt"));
}

// Two locks are involved. The one before the start goes with Started, so the tutorial has to take
// its own after that, or it would be cleared as well.
TEST(UITutorial, HoldsTheLockFromAfterStartedToTheLastClick) {
    ButtonScene b("Other");
    EXPECT_EQ(b.Locks(), 1) << "a level not yet Started";
    b.s.Start();
    EXPECT_EQ(b.Locks(), 0) << "Started clears the locks";
    b.s.Step();
    EXPECT_EQ(b.Locks(), 1) << "taken once the view wait ends";
    // Time alone does not end the wait.
    b.s.Step(30);
    EXPECT_EQ(b.Locks(), 1);
    b.Button("First").Click();
    EXPECT_EQ(b.Locks(), 1) << "a button not pointed at does not end it";
    b.Button("Third").Click();
    b.s.Step();
    EXPECT_EQ(b.Locks(), 0);
}

TEST(UITutorial, WhileItWaitsDragsOnTheFieldDoNothing) {
    ButtonScene b("Other");
    b.s.Start();
    b.s.Step();
    // The lock is tested by its effect: the drag runs over three cells in a row, and the first
    // path must still be empty.
    b.s.Drag({{0, 1}, {1, 1}, {2, 1}});
    EXPECT_TRUE(b.s.presenter->GetAllPaths().front().second.empty());
}

TEST(UITutorial, ThePointedButtonDoesItsOwnWorkToo) {
    ButtonScene b("Other");
    int clicks = 0;
    auto& third = b.Button("Third");
    // Added before the tutorial begins to wait, so the click has two listeners to reach. A count
    // of 1 afterwards means the tutorial took away its own and no other.
    third.AddListener([&clicks] { ++clicks; });
    b.s.Start();
    b.s.Step();
    third.Click();
    EXPECT_EQ(clicks, 1);
    b.s.Step();
    EXPECT_EQ(third.ListenerCount(), 1u) << "the tutorial's wait is gone, the button's own listener stays";
}

TEST(UITutorial, CentresTheTextAndTurnsThePointerForEveryButton) {
    ButtonScene b("Hint", /*flip=*/true, true, /*timer=*/true);
    // Read before the start, while the text still has the place the view gave it; the tutorial
    // centres it later.
    EXPECT_NEAR(b.s.view->TextBlock()->AnchoredPosition().y, -420, 0.01f) << "lowered on a timed level";
    b.s.Start();
    b.s.Step();
    EXPECT_EQ(b.s.view->TextBlock()->AnchoredPosition(), Engine::Vector2(0, 0));
    EXPECT_EQ(b.s.view->TextBlock()->AnchorMin(), Engine::Vector2(0.5f, 0.5f));
    EXPECT_TRUE(b.s.TextShown());
    // The angle is still 90 at the second button, so the turn does not add up from one button to
    // the next.
    for (const char* name : {"First", "Second"}) {
        EXPECT_NEAR(b.s.view->Pointer()->GetTransform().LocalRotation(), 90, 1e-4f) << name;
        b.Button(name).Click();
        b.s.Step();
    }
}

// There is no click to wait for, so the end of the view wait, the completion event and the view's
// removal all fall in one frame.
TEST(UITutorial, WithoutAMatchItEndsWhereTheViewWaitEnds) {
    ButtonScene b("Nothing");
    b.s.Start();
    b.s.Step();
    EXPECT_EQ(b.Locks(), 0) << "no lock is taken";
    EXPECT_EQ(b.TutorCompleted().size(), 1u);
    EXPECT_FALSE(b.s.view) << "removed in the same frame";
    EXPECT_EQ(b.s.provider.Tutorial(), nullptr);
}

// The setting switches off the event and nothing else: the view still goes after the click.
TEST(UITutorial, WithoutAnalyticsItSendsNothing) {
    ButtonScene b("Other", false, /*analytics=*/false);
    b.s.Start();
    b.s.Step();
    b.Button("Third").Click();
    b.s.Step();
    EXPECT_TRUE(b.TutorCompleted().empty());
    EXPECT_FALSE(b.s.view);
}

// The completion event is sent before the lock is given back: a missing controller
// is a logged error, and the field still unlocks at the last click.
TEST(UITutorial, WithoutAControllerTheLastClickStillUnlocks) {
    ButtonScene b("Other");
    b.s.Start();
    b.s.Step();
    // The controller goes after the lock is taken, so the last click comes with the field locked
    // and nothing to send the event through.
    Engine::Destroy(Analytics::AnalyticsController::Instance().GetSceneObject());
    b.s.Step();
    ASSERT_FALSE(Analytics::AnalyticsController::HasInstance());
    ASSERT_EQ(b.Locks(), 1);
    // Read right before the click, so the single error allowed below is the click's own.
    const int errors = Engine::Log::Count(Engine::Log::Level::Error);
    b.Button("Third").Click();
    b.s.Step();
    EXPECT_EQ(b.Locks(), 0);
    EXPECT_FALSE(b.s.view);
    EXPECT_EQ(Engine::Log::Count(Engine::Log::Level::Error), errors + 1);
    EXPECT_NE(Engine::Log::LastMessage(Engine::Log::Level::Error).find("tutorCompleted"), std::string::npos);
}

// A button that is not shown (the hint button while the hint is locked) can never be
// clicked: it is skipped with a warning, and with no button left the tutorial ends at
// once without locking the field.
TEST(UITutorial, ButtonsThatAreNotShownAreSkipped) {
    // warnings counts list entries, not buttons. The tag matches First, Second and First again, so
    // hiding First gives two and hiding both gives three.
    struct Case { const char* name; std::vector<const char*> hidden; std::vector<std::string> pointed; int warnings; };
    const std::vector<Case> cases = {
        {"one of two hidden", {"First"}, {"Second"}, 2},
        {"every one hidden", {"First", "Second"}, {}, 3},
    };
    for (const auto& c : cases) {
        ButtonScene b("Hint");
        for (const char* name : c.hidden) b.Button(name).GetSceneObject().SetActive(false);
        const int warnings = Engine::Log::Count(Engine::Log::Level::Warning);
        b.s.Start();
        b.s.Step();
        // The warnings are all there before the first click, the one for the repeated entry too,
        // so the list is sifted before the hand points at anything.
        EXPECT_EQ(Engine::Log::Count(Engine::Log::Level::Warning) - warnings, c.warnings) << c.name;
        EXPECT_EQ(b.Locks(), c.pointed.empty() ? 0 : 1) << c.name;
        std::vector<std::string> pointed;
        for (int i = 0; i < 4 && b.s.view; ++i) {
            b.s.Step(5);
            const auto at = b.PointedAt();
            if (at.empty() || at == "?") break;
            pointed.push_back(at);
            b.Button(at.c_str()).Click();
            b.s.Step();
        }
        EXPECT_EQ(pointed, c.pointed) << c.name;
        EXPECT_EQ(b.TutorCompleted().size(), 1u) << c.name;
        b.s.Step();
        EXPECT_FALSE(b.s.view) << c.name;
        EXPECT_EQ(b.s.provider.Tutorial(), nullptr) << c.name;
        EXPECT_EQ(b.Locks(), 0) << c.name;
    }
}

TEST(UITutorial, AnUnloadMidWaitLeavesNothingPending) {
    ButtonScene b("Hint");
    auto& first = b.Button("First");
    const auto listeners = first.ListenerCount();
    b.s.Start();
    b.s.Step();
    EXPECT_EQ(first.ListenerCount(), listeners + 1) << "waiting for its click";
    // The tutorial's object goes while the view and the buttons stay, because the checks below
    // need them.
    Engine::Destroy(b.s.provider.Tutorial()->GetSceneObject());
    b.s.Step();
    EXPECT_EQ(b.s.provider.Tutorial(), nullptr);
    EXPECT_EQ(first.ListenerCount(), listeners) << "the wait ended with the tutorial";
    // A wait left behind would wake on this click, send the event and destroy the view.
    first.Click();
    b.s.Step();
    EXPECT_TRUE(b.TutorCompleted().empty()) << "nothing is sent";
    EXPECT_TRUE(b.s.view) << "nothing went on to destroy the view";
    EXPECT_EQ(b.Locks(), 1) << "left for the next Started to clear";
    // Plays the next start by hand: the status goes back to None and OnReadyToStart leads to
    // Started, which clears the lock the tutorial left.
    b.s.levelState.State().SetValue(GameRuntime::LevelStatus::None);
    b.s.levelState.OnReadyToStart();
    EXPECT_EQ(b.Locks(), 0);
}

}  // namespace
}  // namespace Quorvel::Testing
