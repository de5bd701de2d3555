/*
 * Folds raw finger events into one Touch per finger record each frame. BeginFrame drops the
 * records already reported as finished, pumps the sources, then rebuilds the snapshot. The raw
 * event calls change only _fingers, so several moves in one pump leave just the latest position.
 */
#include "engine/Input/TouchInput.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Input/ITouchSource.h"

namespace Engine {

TouchInput::TouchInput(FrameLoop& loop) : _loop(loop) {
    _hook = _loop.AddHook(FramePhase::PlatformEvents, [this] { BeginFrame(); });
}

// The hook captures this, so it must not outlive the object.
TouchInput::~TouchInput() { _loop.RemoveHook(_hook); }

TouchInput& TouchInput::Current() { return FrameLoop::Current().Service<TouchInput>(); }

void TouchInput::AttachSource(ITouchSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void TouchInput::DetachSource(ITouchSource& source) { std::erase(_sources, &source); }

// Skips fingers with a pending end, so a new down under the same raw id starts a second record
// instead of reviving the old touch.
TouchInput::Finger* TouchInput::FindLive(std::int64_t rawId) {
    for (auto& f : _fingers)
        if (f.rawId == rawId && !f.gone && f.end == Pending::None) return &f;
    return nullptr;
}

int TouchInput::FreeFingerId() const {
    // Fingers awaiting their end report keep their ids: with 0 just lifted and 1 down, a new
    // finger gets 2.
    for (int id = 0;; ++id) {
        bool used = std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.fingerId == id; });
        if (!used) return id;
    }
}

void TouchInput::FingerDown(std::int64_t rawId, Vector2 position) {
    if (auto* f = FindLive(rawId)) {
        f->position = position;
        return;
    }
    Finger f;
    f.rawId = rawId;
    f.fingerId = FreeFingerId();
    f.position = f.lastReported = position;
    f.began = true;
    _fingers.push_back(f);
}

void TouchInput::FingerMove(std::int64_t rawId, Vector2 position) {
    if (auto* f = FindLive(rawId)) f->position = position;
}

void TouchInput::FingerUp(std::int64_t rawId, Vector2 position) {
    if (auto* f = FindLive(rawId)) {
        f->position = position;
        f->end = Pending::Up;
    }
}

void TouchInput::FingerUp(std::int64_t rawId) {
    if (auto* f = FindLive(rawId)) f->end = Pending::Up;
}

void TouchInput::FingerCancel(std::int64_t rawId) {
    if (auto* f = FindLive(rawId)) f->end = Pending::Cancel;
}

void TouchInput::CancelAll() {
    for (auto& f : _fingers)
        if (!f.gone && f.end == Pending::None) f.end = Pending::Cancel;
}

void TouchInput::BeginFrame() {
    // Fingers reported as ended last frame leave the snapshot now.
    std::erase_if(_fingers, [](const Finger& f) { return f.gone; });
    // Walks a copy, so attaching or detaching during a Pump cannot invalidate the loop; the change
    // counts from the next frame.
    for (auto* source : std::vector<ITouchSource*>(_sources)) source->Pump(*this);

    _snapshot.clear();
    for (auto& f : _fingers) {
        Touch t;
        t.fingerId = f.fingerId;
        t.position = f.position;
        t.deltaPosition = f.position - f.lastReported;
        if (!f.reportedBegan) {
            // The Began frame comes first even when the finger already lifted.
            t.phase = TouchPhase::Began;
            t.deltaPosition = {};
            // A pending end stays set for the next frame: down at (10, 10) and up at (14, 10) in
            // one pump give Began at (14, 10), then Ended with zero delta.
            f.reportedBegan = true;
            f.began = false;
        } else if (f.end == Pending::Up) {
            t.phase = TouchPhase::Ended;
            // Marked, not erased: the loop is walking _fingers, and the id stays taken until the
            // next BeginFrame.
            f.gone = true;
        } else if (f.end == Pending::Cancel) {
            t.phase = TouchPhase::Canceled;
            f.gone = true;
        } else {
            t.phase = (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        f.lastReported = f.position;
        _snapshot.push_back(t);
    }
}


}  // namespace Engine
