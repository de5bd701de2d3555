/*
 * Buffers scripted finger events and replays them in queue order when TouchInput pumps this
 * source. The calls that describe fingers only append to the queue. Construction and destruction
 * both go through the current loop's TouchInput.
 */
#include "engine/Input/ScriptedTouchSource.h"

#include "engine/Input/TouchInput.h"

namespace Engine {

ScriptedTouchSource::ScriptedTouchSource() {
    TouchInput::Current().AttachSource(*this);
    _attached = true;
}

ScriptedTouchSource::~ScriptedTouchSource() {
    if (_attached && FrameLoop::HasCurrent()) TouchInput::Current().DetachSource(*this);
}

void ScriptedTouchSource::Down(std::int64_t id, Vector2 position) { _queue.push_back({Kind::Down, id, position}); }
void ScriptedTouchSource::Move(std::int64_t id, Vector2 position) { _queue.push_back({Kind::Move, id, position}); }
// The empty position is never read: Pump uses the FingerUp overload that keeps the finger's last
// one.
void ScriptedTouchSource::Up(std::int64_t id) { _queue.push_back({Kind::UpAtLast, id, {}}); }
void ScriptedTouchSource::Up(std::int64_t id, Vector2 position) { _queue.push_back({Kind::Up, id, position}); }
void ScriptedTouchSource::Cancel(std::int64_t id) { _queue.push_back({Kind::Cancel, id, {}}); }

void ScriptedTouchSource::Pump(TouchInput& input) {
    // Taken out before the replay, so events queued while it runs wait for the next Pump.
    auto events = std::move(_queue);
    _queue.clear();
    for (auto& e : events) {
        switch (e.kind) {
            case Kind::Down: input.FingerDown(e.id, e.position); break;
            case Kind::Move: input.FingerMove(e.id, e.position); break;
            case Kind::Up: input.FingerUp(e.id, e.position); break;
            case Kind::UpAtLast: input.FingerUp(e.id); break;
            case Kind::Cancel: input.FingerCancel(e.id); break;
        }
    }
}

}  // namespace Engine
