#pragma once
// The per-frame touch snapshot. A FrameLoop service: its hook runs in
// FramePhase::PlatformEvents, pumps the attached sources, then folds the events
// of the frame into the snapshot that Input::TouchCount/GetTouch read until the
// next frame's PlatformEvents.
//
// Phase rules (per finger, per frame):
//   - Began: the frame in which the finger came down (later moves in that same
//     frame only update its position). Every touch has a Began frame: a finger that
//     comes down and lifts within one frame is Began in that frame and Ended in the
//     next one.
//   - Moved: the position changed since the last snapshot; Stationary otherwise.
//   - Ended / Canceled: the frame in which the finger lifted (or the system took it
//     away); the touch is still counted in that frame and is gone in the next.
//   - A "down" for a finger that is already down is taken as a move.
// Touches are listed in the order their fingers came down. Finger ids are small:
// the lowest id not in use when the finger comes down (the mouse is always 0).
// Raw ids are whatever the source uses (SDL finger ids, script ids).
#include <cstdint>
#include <vector>

#include "engine/Core/FrameLoop.h"
#include "engine/Input/Touch.h"

namespace Engine {

class ITouchSource;

class TouchInput {
public:
    explicit TouchInput(FrameLoop& loop);
    ~TouchInput();
    TouchInput(const TouchInput&) = delete;
    TouchInput& operator=(const TouchInput&) = delete;

    static TouchInput& Current();

    // Sources are not owned; detach before destroying one.
    void AttachSource(ITouchSource& source);
    void DetachSource(ITouchSource& source);

    // Raw events, normally called by sources from Pump; positions in pixels,
    // lower-left origin.
    void FingerDown(std::int64_t rawId, Vector2 position);
    void FingerMove(std::int64_t rawId, Vector2 position);
    void FingerUp(std::int64_t rawId, Vector2 position);
    void FingerUp(std::int64_t rawId);  // at its last known position
    void FingerCancel(std::int64_t rawId);
    // Cancels every finger that is down (focus lost, app sent to the background).
    void CancelAll();

    // The snapshot of the current frame.
    const std::vector<Touch>& Touches() const { return _snapshot; }

    // Pumps the sources and builds the snapshot; the PlatformEvents hook calls it.
    void BeginFrame();

private:
    enum class Pending { None, Down, Up, Cancel };
    struct Finger {
        std::int64_t rawId;
        int fingerId;
        Vector2 position;         // latest known
        Vector2 lastReported;     // as of the previous snapshot
        bool began = false;       // came down since the last snapshot
        Pending end = Pending::None;  // lifted or cancelled since the last snapshot
        bool reportedBegan = false;   // has had its Began frame
        bool gone = false;            // reported Ended/Canceled; drop at the next frame
    };
    Finger* FindLive(std::int64_t rawId);
    int FreeFingerId() const;

    FrameLoop& _loop;
    FrameLoop::HookId _hook;
    std::vector<ITouchSource*> _sources;
    std::vector<Finger> _fingers;
    std::vector<Touch> _snapshot;
};

}  // namespace Engine
