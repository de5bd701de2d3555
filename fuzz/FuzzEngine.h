#pragma once
// What every fuzz target shares: one engine for the whole run with the game's real
// assets loaded (so every component, asset type and reference of the game exists),
// quiet logs (the inputs are broken on purpose; the log would only slow the run), and
// a way to end a run when an invariant breaks.
#include <cstdio>
#include <cstdlib>

#include <spdlog/spdlog.h>

#include "engine/Core/Testing/EngineFixture.h"

namespace Fuzz {

inline Engine::Testing::EngineFixture& EngineWithAssets() {
    static Engine::Testing::EngineFixture* engine = [] {
        spdlog::set_level(spdlog::level::off);
        auto* e = new Engine::Testing::EngineFixture();
        e->LoadAssets();
        return e;
    }();
    return *engine;
}

[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace Fuzz
