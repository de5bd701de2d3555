#pragma once
// EngineFixture: a whole engine for a test, with no window. It owns a manual clock
// and a frame loop (the current one while it lives); Step advances the clock and runs
// one frame. Plain struct, usable from gtest fixtures or on the stack.
#include <filesystem>

#include "engine/Core/AssetDatabase.h"
#include "engine/Core/Clock.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/ObjectRuntime.h"
#include "engine/Core/SceneManager.h"

namespace Engine::Testing {

struct EngineFixture {
    ManualClock clock;
    FrameLoop loop{clock};

    EngineFixture() {
        // The core services exist from the start, so their phases are hooked in
        // before the first frame.
        loop.Service<AssetDatabase>();
        loop.Service<ObjectRuntime>();
        loop.Service<SceneManager>();
    }

    void Step(double dt = 1.0 / 60) {
        clock.Advance(dt);
        loop.RunFrame();
    }
    void Steps(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Step(dt);
    }

    AssetDatabase& Assets() { return loop.Service<AssetDatabase>(); }
    SceneManager& Scenes() { return loop.Service<SceneManager>(); }

#ifdef QUORVEL_ASSETS_DIR
    // The game's real assets/.
    void LoadAssets() { Assets().LoadAll(std::filesystem::path(QUORVEL_ASSETS_DIR)); }
#endif
    void LoadAssets(const std::filesystem::path& root) { Assets().LoadAll(root); }
};

}  // namespace Engine::Testing
