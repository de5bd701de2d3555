/*
 * Carries a cancel request from a source to callbacks registered through its tokens. Source and
 * tokens share one state; registrations hold it weakly, so a handle that outlives the state
 * disposes to nothing.
 */
#include "engine/Core/CancellationToken.h"

#include <algorithm>
#include <exception>

namespace Engine {

void Detail::CancellationState::Unregister(std::uint64_t id) {
    // An id that has already run or been removed isn't found, and nothing happens.
    auto it = std::find_if(callbacks.begin(), callbacks.end(), [id](auto& p) { return p.first == id; });
    if (it != callbacks.end()) callbacks.erase(it);
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return {};
    if (_state->cancelled) {
        callback();
        return {};
    }
    auto id = _state->nextId++;
    _state->callbacks.emplace_back(id, std::move(callback));
    return CancellationRegistration(_state, id);
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& o) noexcept {
    if (this != &o) {
        // Drops the registration held so far before taking over the other one.
        Dispose();
        _state = std::move(o._state);
        _id = o._id;
        o._state.reset();
    }
    return *this;
}

void CancellationRegistration::Dispose() {
    if (auto s = _state.lock()) s->Unregister(_id);
    _state.reset();
}

void CancellationTokenSource::Cancel() {
    auto state = _state;  // a callback may destroy this source
    if (state->cancelled) return;
    // Set before the callbacks, so a nested Cancel returns and a callback registered meanwhile
    // runs at once.
    state->cancelled = true;
    // Callbacks run in registration order. Every callback runs; the first exception
    // is rethrown afterwards so the canceller sees it.
    std::exception_ptr first;
    while (!state->callbacks.empty()) {
        // Taken out before it runs, so callbacks can unregister themselves or others without
        // upsetting the loop.
        auto cb = std::move(state->callbacks.front().second);
        state->callbacks.erase(state->callbacks.begin());
        try {
            cb();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

std::shared_ptr<CancellationTokenSource> CancellationTokenSource::CreateLinked(const CancellationToken& a,
                                                                               const CancellationToken& b) {
    auto linked = std::make_shared<CancellationTokenSource>();
    // Weak, so the parents' callbacks don't keep the linked source alive. If a parent is already
    // cancelled, Register cancels it immediately.
    std::weak_ptr<CancellationTokenSource> weak = linked;
    for (const auto* t : {&a, &b}) {
        linked->_links.push_back(t->Register([weak] {
            if (auto s = weak.lock()) s->Cancel();
        }));
    }
    return linked;
}

}  // namespace Engine
