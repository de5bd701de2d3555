/*
 * Checks the reward counter's flight formulas directly, then runs a whole counter, built from a
 * JSON template, in a stepped engine fixture. The fixture class makes the counter, and its helpers
 * read the shown text and the flying copies back from the child objects. Time advances in fixed
 * steps, so fades and arrivals are judged by counting frames. Each fixture test also fails if an
 * error was logged while it ran.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Core/Instantiate.h"
#include "engine/Core/Log.h"
#include "engine/Core/Random.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Template.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Core/Transform.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"
#include "game/UI/Gameplay/BoosterRewardView.h"

using namespace Engine;
using Quorvel::UI::Gameplay::BoosterRewardView;

namespace {

// A reward counter at (300, 600) with an inactive copy template among its children;
// the editor defaults (fly 1 s, 0.2 s apart, swing 5) stay as the constructor set them.
constexpr const char* RewardJson = R"({
  "type": "Template",
  "root": {
    "name": "Reward",
    "components": [
      { "type": "RectTransform", "anchoredPosition": [300, 600], "sizeDelta": [160, 160] },
      { "type": "CanvasGroup" },
      { "type": "BoosterRewardView", "_fadeGroup": "#.", "_counterText": "#Counter", "_targetRect": "#.",
        "_flyingReward": "#Flying", "Type": 0 } ],
    "children": [
      { "name": "Counter", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
      { "name": "Flying", "active": false,
        "components": [ { "type": "RectTransform", "sizeDelta": [80, 80] }, { "type": "CanvasGroup" } ] } ] } })";

// A power of two is exact in binary, so 64 steps add up to exactly 1 s. The 0.2 s gap between
// copies is 12.8 steps, so the timing checks need a tolerance.
constexpr double Dt = 1.0 / 64;

class BoosterRewardViewTest : public ::testing::Test {
protected:
    // The counters are cleared first so that errors from loading the template count too. If the
    // load fails, the fatal assertion makes gtest skip the test body, so no test uses an empty
    // view.
    void SetUp() override {
        Log::ResetCounters();
        auto* asset = fx.Assets().LoadFromString("templates/TestReward", RewardJson);
        ASSERT_NE(asset, nullptr);
        view = Instantiate<BoosterRewardView>(*static_cast<Template*>(asset));
        fx.Step(Dt);
    }
    void TearDown() override {
        EXPECT_EQ(Log::Count(Log::Level::Error), 0) << Log::LastMessage(Log::Level::Error);
    }

    std::string Shown() const { return view->GetSceneObject().Find("Counter")->GetComponent<Text>()->GetText(); }
    // The copies made by flights: the children after the counter and the template.
    std::vector<SceneObject*> Copies() const {
        // The pointers are borrowed from the scene. Their order is the order of adding, which the
        // timing test uses as the copy's index.
        std::vector<SceneObject*> out;
        auto& root = view->GetSceneObject();
        for (std::size_t i = 2; i < root.ChildCount(); ++i) out.push_back(&root.Child(i));
        return out;
    }

    // Declared before the view, so it is destroyed after it: the reference goes before the engine
    // that holds its object.
    Testing::EngineFixture fx;
    Ref<BoosterRewardView> view;
    const Vector3 start{0, -800, 0};
    const Vector3 target{300, 600, 0};
};

TEST(BoosterRewardFlight, SwingAndControlPointTable) {
    const Vector3 s{0, -800, 0}, t{300, 600, 0};
    struct Case { float t; float swing; };
    // The widest swing halfway back, falling linearly to 1 at both ends of t's range.
    for (Case c : {Case{0.2f, 1}, Case{0.35f, 3}, Case{0.5f, 5}, Case{0.8f, 1}}) {
        // With a swing of 5, t = 0.35 lies halfway from 0.2 to 0.5, giving 1 + 0.5 × (5 − 1) = 3.
        EXPECT_NEAR(BoosterRewardView::Amplitude(5, c.t), c.swing, 1e-5) << c.t;
        for (float dx : {-100 * c.swing, 0.f, 100 * c.swing}) {
            // The point sits at fraction t of the way from the target back to the start, then
            // moves sideways by dx. For t = 0.5 and dx = 500 that is x = 300 − 150 + 500 = 650 and
            // y = 600 − 700 = −100.
            Vector3 k = BoosterRewardView::ControlPoint(s, t, c.t, dx);
            EXPECT_NEAR(k.x, 300 + c.t * (0 - 300) + dx, 1e-3) << c.t;
            EXPECT_NEAR(k.y, 600 + c.t * (-800 - 600), 1e-3) << c.t;
            EXPECT_NEAR(k.z, 0, 1e-6) << c.t;
        }
    }
}

TEST_F(BoosterRewardViewTest, InitialViewShowsTheValueAndFadesIn) {
    view->SetInitialView(4);
    auto* group = view->GetComponent<CanvasGroup>();
    EXPECT_EQ(Shown(), "4");
    EXPECT_EQ(view->Value(), 4);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
    // 16 steps are 0.25 s and 36 are about 0.56 s, so the fade has to end between those two times.
    fx.Steps(16, Dt);
    EXPECT_GT(group->Alpha(), 0.f);
    EXPECT_LT(group->Alpha(), 1.f);
    fx.Steps(20, Dt);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
}

TEST_F(BoosterRewardViewTest, AmountZeroOrLessFliesNothing) {
    view->SetInitialView(2);
    view->AnimateRewardsFlight(start, 0);
    view->AnimateRewardsFlight(start, -3);
    // About 3 s, longer than a flight. Copies remain as children after landing, so an empty list
    // now means none was made.
    fx.Steps(200, Dt);
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(view->Value(), 2);
    EXPECT_EQ(Shown(), "2");
}

// Each copy: made at once, hidden at the start; active from i × 0.2 s; fading from
// 0.8 s into its flight; arrived (count up, copy hidden) 1 s after its start.
TEST_F(BoosterRewardViewTest, EachCopyStartsFadesAndArrivesOnTime) {
    view->SetInitialView(5);
    view->AnimateRewardsFlight(start, 3);
    auto copies = Copies();
    ASSERT_EQ(copies.size(), 3u);
    constexpr double Never = -1;
    std::vector<double> started(3, Never), fading(3, Never), arrived(3, Never);
    std::vector<int> valueAtArrival(3, 0);
    for (auto* c : copies) {
        EXPECT_FALSE(c->ActiveSelf());
        EXPECT_NEAR(c->GetTransform().Position().y, start.y, 1e-3);
    }
    double now = 0;
    // 140 frames are about 2.19 s; the last copy is due at 0.4 + 1.0 = 1.4 s.
    for (int frame = 0; frame < 140; ++frame) {
        fx.Step(Dt);
        now += Dt;
        for (int i = 0; i < 3; ++i) {
            auto* c = copies[i];
            float alpha = c->GetComponent<CanvasGroup>()->Alpha();
            if (started[i] == Never && c->ActiveSelf()) started[i] = now;
            if (fading[i] == Never && alpha < 1.f) fading[i] = now;
            // A copy is inactive both before its start and after its arrival, so only one already
            // seen active can count as arrived.
            if (arrived[i] == Never && started[i] != Never && !c->ActiveSelf()) {
                arrived[i] = now;
                valueAtArrival[i] = view->Value();
                EXPECT_NEAR(c->GetTransform().Position().x, target.x, 0.01) << i;
                EXPECT_NEAR(c->GetTransform().Position().y, target.y, 0.01) << i;
                EXPECT_NEAR(alpha, 0.f, 1e-5) << i;
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        const double begin = 0.2 * i;
        EXPECT_NEAR(started[i], begin, 1.5 * Dt) << i;
        EXPECT_NEAR(fading[i], begin + 0.8, 2.5 * Dt) << i;
        EXPECT_NEAR(arrived[i], begin + 1.0, 2.5 * Dt) << i;
        EXPECT_EQ(valueAtArrival[i], 5 + i + 1) << i;
    }
    EXPECT_EQ(view->Value(), 8);
    EXPECT_EQ(Shown(), "8");
    // Arrived copies stay as inactive children.
    EXPECT_EQ(Copies().size(), 3u);
}

// Cubic Bézier from s to t with both inner control points at k.
Vector3 Bezier(Vector3 s, Vector3 k, Vector3 t, float u) {
    // At u = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so k pulls the middle of the curve with
    // three quarters of the weight.
    float v = 1 - u;
    return s * (v * v * v) + k * (3 * v * v * u) + k * (3 * v * u * u) + t * (u * u * u);
}

TEST_F(BoosterRewardViewTest, ASeededFlightFollowsItsCurve) {
    for (std::uint32_t seed : {1u, 7u, 2024u}) {
        // The view draws t, then dx, from the engine's generator.
        Random::Seed(seed);
        // The order matters: the range of the second draw depends on the first.
        const float t = Random::Range(0.2f, 0.8f);
        const float a = BoosterRewardView::Amplitude(5, t);
        const float dx = Random::Range(-100 * a, 100 * a);
        const Vector3 k = BoosterRewardView::ControlPoint(start, target, t, dx);
        EXPECT_GE(t, 0.2f);
        EXPECT_LE(t, 0.8f);

        // Seeding again hands the view the same two numbers. An extra draw in the view ahead of
        // them would send the copy along another curve.
        Random::Seed(seed);
        // Copies from earlier seeds are still children, so the new one is last and the count grows
        // by one.
        const std::size_t before = Copies().size();
        view->AnimateRewardsFlight(start, 1);
        SceneObject* copy = Copies().back();
        ASSERT_EQ(Copies().size(), before + 1);
        float farthest = 0;
        // The copy is inactive until the first step, so frame 0 is let in regardless; after that
        // the loop ends when the copy lands and is hidden.
        for (int frame = 0; frame < 70 && copy->ActiveSelf() | (frame == 0); ++frame) {
            fx.Step(Dt);
            const Vector3 p = copy->GetTransform().Position();
            float best = std::numeric_limits<float>::max();
            // The distance to the curve is taken as the distance to its nearest sample; samples
            // average less than one unit apart, little against the limit of 6.
            for (int j = 0; j <= 4000; ++j) {
                Vector3 d = Bezier(start, k, target, j / 4000.f) - p;
                best = std::min(best, std::sqrt(d.x * d.x + d.y * d.y));
            }
            farthest = std::max(farthest, best);
        }
        // The engine walks the curve along 10 chords: a few units off it at most, on a
        // flight some 1,400 units long whose bend reaches hundreds of units.
        EXPECT_LT(farthest, 6.f) << "seed " << seed << ": off the curve by " << farthest;
        EXPECT_NEAR(copy->GetTransform().Position().x, target.x, 0.01);
        EXPECT_NEAR(copy->GetTransform().Position().y, target.y, 0.01);
    }
}

TEST_F(BoosterRewardViewTest, DestroyedMidFlightNothingRunsOn) {
    view->SetInitialView(0);
    view->AnimateRewardsFlight(start, 4);
    // 20 steps are about 0.31 s: the copies due at 0 and 0.2 s are in flight, those due at 0.4 and
    // 0.6 s still waiting, so both states meet the destruction.
    fx.Steps(20, Dt);
    Destroy(view->GetSceneObject());
    fx.Step(Dt);
    ASSERT_FALSE(view);
    // Runs past the time when the last copy would have landed; a callback that still ran and
    // logged an error would fail the check in TearDown.
    fx.Steps(200, Dt);
}

}  // namespace
