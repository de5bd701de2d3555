/*
 * Runs the frame: RunFrame steps through the phases in enum order and calls each phase's hooks in
 * the order they were added, with the clocks advanced before the hooks of the Clocks phase. An
 * exception from a hook is logged and the next hook runs. The loop also owns the services and the
 * shutdown hooks, which its destructor winds down newest first. Constructing a loop makes it the
 * current one, and destroying it brings back the one before.
 */
#include "engine/Core/FrameLoop.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/Log.h"

namespace Engine {
namespace {
FrameLoop* g_current = nullptr;
}

const char* ToString(FramePhase phase) {
    switch (phase) {
        case FramePhase::PlatformEvents: return "PlatformEvents";
        case FramePhase::Clocks: return "Clocks";
        case FramePhase::SceneLoad: return "SceneLoad";
        case FramePhase::FirstFrame: return "FirstFrame";
        case FramePhase::WaitUpdate: return "WaitUpdate";
        case FramePhase::Update: return "Update";
        case FramePhase::Tweens: return "Tweens";
        case FramePhase::Animators: return "Animators";
        case FramePhase::LateUpdate: return "LateUpdate";
        case FramePhase::Render: return "Render";
        case FramePhase::EndOfFrame: return "EndOfFrame";
        case FramePhase::Destroy: return "Destroy";
        default: return "?";
    }
}

// Taking the time here makes the first frame's delta count from construction, not from the clock's
// arbitrary origin.
FrameLoop::FrameLoop(IClock& clock) : _clock(clock), _previous(g_current), _lastWall(clock.Now()) {
    g_current = this;
}

FrameLoop::~FrameLoop() {
    while (!_shutdownHooks.empty()) {
        // Taken off the list before it runs, so a shutdown hook may add another; the loop then
        // picks that one up next.
        auto hook = std::move(_shutdownHooks.back());
        _shutdownHooks.pop_back();
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Exception("shutdown", e);
        } catch (...) {
            Log::Error("unknown exception at shutdown");
        }
    }
    // Services may still use the loop (and Current()) while they shut down.
    while (!_services.empty()) {
        auto last = std::move(_services.back());
        _services.pop_back();
        // The entry has already left _services, so a service's destructor doesn't find itself in
        // the list.
        last.ptr.reset();
    }
    _hooks.clear();
    if (g_current == this) g_current = _previous;
}

FrameLoop& FrameLoop::Current() {
    if (!g_current) throw std::logic_error("no frame loop is running");
    return *g_current;
}

bool FrameLoop::HasCurrent() { return g_current != nullptr; }

FrameLoop::HookId FrameLoop::AddHook(FramePhase phase, Hook hook) {
    auto id = _nextHook++;
    _hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void FrameLoop::AddShutdownHook(Hook hook) { _shutdownHooks.push_back(std::move(hook)); }

void FrameLoop::RemoveHook(HookId id) {
    auto it = std::find_if(_hooks.begin(), _hooks.end(), [id](const HookEntry& h) { return h.id == id; });
    // Clearing instead of erasing keeps the indices steady for a RunFrame that may be walking the
    // list. An unknown id is ignored.
    if (it != _hooks.end()) it->hook = nullptr;  // compacted at the end of the frame
}

void FrameLoop::AdvanceClocks() {
    double now = _clock.Now();
    double wall = std::max(0.0, now - _lastWall);
    _lastWall = now;
    _realDelta = wall;
    _realTime += wall;
    // Game time stands still while paused and gains at most MaxGameDelta per frame, so a long
    // stall doesn't become one huge step. Real time above gets the full amount.
    _gameDelta = _appPaused ? 0.0 : std::min(wall, MaxGameDelta);
    _gameTime += _gameDelta;
}

void FrameLoop::RunFrame() {
    _inFrame = true;
    ++_frameCount;
    for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
        _phase = static_cast<FramePhase>(p);
        if (_phase == FramePhase::Clocks) AdvanceClocks();
        // Hooks added during a phase run from the next frame on.
        auto count = _hooks.size();
        // The count is taken afresh for each phase, so a hook added during Update for LateUpdate
        // still runs in this frame. Indices are used because AddHook may move the entries.
        for (std::size_t i = 0; i < count; ++i) {
            if (_hooks[i].phase != _phase || !_hooks[i].hook) continue;
            auto hook = _hooks[i].hook;  // a hook may remove itself
            try {
                hook();
            } catch (const std::exception& e) {
                Log::Exception(ToString(_phase), e);
            } catch (...) {
                Log::Error("unknown exception in {}", ToString(_phase));
            }
        }
    }
    // Only now, with no phase walking the list, can entries be erased; the order of the rest is
    // kept.
    std::erase_if(_hooks, [](const HookEntry& h) { return !h.hook; });
    // Count means that no phase is running.
    _phase = FramePhase::Count;
    _inFrame = false;
}

}  // namespace Engine
