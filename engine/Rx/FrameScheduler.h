#pragma once
// The frame loop's wait points, shared by streams and tasks so that every timer,
// delay and per-frame poll of a run is served in one place and in the order it was
// scheduled:
//   WaitUpdate  phase 5: delays, frame yields, wait-until polls, intervals,
//               per-frame streams, time-based stream operators
//   EndOfFrame  phase 11: end-of-frame waits
// A step scheduled at a point runs at every later occurrence of that point, starting
// with the next one (never one that is running while it is scheduled), until it
// returns true or its handle is cancelled. Exceptions escaping a step are logged and
// end that step. Steps still scheduled when the loop is destroyed are dropped
// without running.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/FrameLoop.h"

namespace Engine {

enum class WaitPoint { WaitUpdate, EndOfFrame };

class FrameScheduler {
public:
    // Tolerance of time comparisons (seconds), so that summed frame times that miss a
    // deadline by rounding still reach it.
    static constexpr double TimeEpsilon = 1e-6;

    using Step = std::function<bool()>;

    class Handle {
    public:
        Handle() = default;
        void Cancel() const;
        bool IsActive() const;

    private:
        friend class FrameScheduler;
        struct Item;
        explicit Handle(std::weak_ptr<Item> item) : _item(std::move(item)) {}
        std::weak_ptr<Item> _item;
    };

    explicit FrameScheduler(FrameLoop& loop);
    ~FrameScheduler();
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;

    // The scheduler of the current frame loop.
    static FrameScheduler& Current();

    Handle Schedule(WaitPoint point, Step step);

    FrameLoop& Loop() const { return _loop; }
    std::size_t PendingCount(WaitPoint point) const;

private:
    using ItemList = std::vector<std::shared_ptr<Handle::Item>>;
    void Run(ItemList& items);

    FrameLoop& _loop;
    ItemList _waitUpdate;
    ItemList _endOfFrame;
    FrameLoop::HookId _waitHook = 0;
    FrameLoop::HookId _endHook = 0;
};

struct FrameScheduler::Handle::Item {
    Step step;
    bool live = true;
};

}  // namespace Engine
