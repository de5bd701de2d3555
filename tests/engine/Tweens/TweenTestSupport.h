#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Tweens/Tweens.h"

namespace TweenTests {

struct TweenFixture : ::testing::Test {
    Engine::Testing::EngineFixture engine;
    std::vector<std::string> log;

    // A linear float tween of `value` (tweens read their start when they first run).
    Engine::Tween Linear(float& value, float end, double seconds) {
        return Engine::Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, seconds)
            .SetEase(Engine::Ease::Linear);
    }
    std::function<void()> Note(std::string entry) {
        return [this, entry] { log.push_back(entry); };
    }
    // Runs the creation frame (which starts tweens without advancing them), then
    // `steps` frames of `dt`.
    void Start() { engine.Step(0); }
};

}  // namespace TweenTests
