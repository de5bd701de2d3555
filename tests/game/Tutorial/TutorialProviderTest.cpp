// The tutorial provider: one instance per level scene, its Run at the first Started,
// a fresh instance after a reload, none on a level without a tutorial.
#include <gtest/gtest.h>

#include "engine/Core/Scene.h"
#include "engine/Core/SceneManager.h"
#include "game/GameRuntime/LevelState.h"
#include "tests/game/Tutorial/TutorialScene.h"

namespace Quorvel::Testing {
namespace {

using GameRuntime::LevelStatus;

constexpr const char* Passive = R"({"type": "PassiveTutorial"})";

// Looks in the active scene itself instead of asking the provider, so a stray second instance
// would show up in the count.
int TutorialRoots(TutorialScene& s) {
    int count = 0;
    for (auto* t : s.fx.Scenes().ActiveScene().FindObjectsOfType<Tutorial::Abstract::TutorialBase>()) {
        EXPECT_EQ(t->GetSceneObject().Parent(), nullptr) << "a root of the scene";
        ++count;
    }
    return count;
}

// Null when the provider has no live tutorial or holds one of another type, so tests check it
// before use.
PassiveTutorial* Live(TutorialScene& s) { return dynamic_cast<PassiveTutorial*>(s.provider.Tutorial()); }

TEST(TutorialProvider, OneInstancePerSceneRunAtTheFirstStarted) {
    TutorialScene s({{"a.A", "..."}, Passive});
    auto* tutorial = Live(s);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(TutorialRoots(s), 1) << "the view asked twice, one instance was made";
    auto first = s.provider.Get();
    EXPECT_EQ(s.provider.Get(), first);
    EXPECT_EQ(tutorial->setViewCalls, 1);
    EXPECT_EQ(tutorial->runs, 0) << "the level is not Started yet";
    s.Step(3);
    EXPECT_EQ(tutorial->runs, 0);

    s.Start();
    EXPECT_EQ(tutorial->runs, 1) << "Run starts inside the Started change";
    // Going back to None lets OnReadyToStart produce a second change to Started; without it the
    // status would not change and the check below would prove nothing.
    s.levelState.State().SetValue(LevelStatus::None);
    s.levelState.OnReadyToStart();
    EXPECT_EQ(tutorial->runs, 1) << "only the first Started";
    EXPECT_EQ(TutorialRoots(s), 1);
}

TEST(TutorialProvider, AnInstanceMadeWhileStartedRunsAtOnce) {
    TutorialScene s({{"a.A", "..."}, Passive});
    s.Start();
    Engine::Destroy(Live(s)->GetSceneObject());
    // The destroyed object goes at the end of the frame, so one step has to pass before the
    // provider reports it gone.
    s.Step();
    EXPECT_EQ(s.provider.Tutorial(), nullptr);
    // The level is already Started and no further change will come, so Get itself has to run the
    // new tutorial.
    auto handle = s.provider.Get();
    ASSERT_NE(handle, nullptr);
    ASSERT_NE(Live(s), nullptr) << "a new instance once the old one is gone";
    EXPECT_EQ(Live(s)->runs, 1);
}

TEST(TutorialProvider, AHandleToAGoneTutorialThrowsInsteadOfTouchingIt) {
    TutorialScene s({{"a.A", "..."}, Passive});
    auto handle = s.provider.Get();
    Engine::Destroy(Live(s)->GetSceneObject());
    s.Step();
    EXPECT_THROW(handle->SetView(*s.view), std::logic_error);
}

TEST(TutorialProvider, EachLoadOfTheLevelSceneMakesAFreshInstanceAndAGoneSceneNeverRunsIt) {
    TutorialScene s({{"a.A", "..."}, Passive});
    // The scene names the canvas template that the TutorialScene constructor loaded, so it can be
    // added only after s exists. Loading it creates another view, which asks the provider for a
    // tutorial.
    s.Load<Engine::Asset>("scenes/TutorialLevel",
                          R"({"type": "Scene", "objects": [{"template": "test/TutorialCanvas", "name": "Tutorial"}]})");
    s.Step();
    // The counter is static and keeps its value from one test to the next.
    PassiveTutorial::totalRuns = 0;
    s.fx.Scenes().LoadScene("TutorialLevel");
    s.Step(2);
    // A Ref turns false once its object is destroyed, so it can be tested after the reload, when a
    // raw pointer would dangle.
    Engine::Ref<Tutorial::Abstract::TutorialBase> first(s.provider.Tutorial());
    ASSERT_TRUE(first);
    EXPECT_EQ(TutorialRoots(s), 1);

    s.fx.Scenes().LoadScene("TutorialLevel");
    s.Step(2);
    EXPECT_FALSE(first) << "gone with its scene";
    Engine::Ref<Tutorial::Abstract::TutorialBase> second(s.provider.Tutorial());
    ASSERT_TRUE(second);
    EXPECT_EQ(TutorialRoots(s), 1);

    // A tutorial from an earlier scene that still listened to the level state would raise
    // totalRuns above 1, while runs counts for the live instance alone.
    s.levelState.OnReadyToStart();
    EXPECT_EQ(PassiveTutorial::totalRuns, 1) << "only the live scene's tutorial runs";
    EXPECT_EQ(Live(s)->runs, 1);
}

TEST(TutorialProvider, ALevelWithoutATutorialGetsNone) {
    TutorialScene s({{"a.A", "..."}});
    EXPECT_EQ(s.provider.Get(), nullptr);
    EXPECT_EQ(s.provider.Tutorial(), nullptr);
    s.Start();
    s.Step();
    EXPECT_EQ(TutorialRoots(s), 0);
}

}  // namespace
}  // namespace Quorvel::Testing
