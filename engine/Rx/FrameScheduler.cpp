#include "engine/Rx/FrameScheduler.h"

#include <algorithm>

#include "engine/Core/Log.h"

namespace Engine {

void FrameScheduler::Handle::Cancel() const {
    if (auto item = _item.lock()) item->live = false;
}

bool FrameScheduler::Handle::IsActive() const {
    auto item = _item.lock();
    return item && item->live;
}

FrameScheduler::FrameScheduler(FrameLoop& loop) : _loop(loop) {
    _waitHook = loop.AddHook(FramePhase::WaitUpdate, [this] { Run(_waitUpdate); });
    _endHook = loop.AddHook(FramePhase::EndOfFrame, [this] { Run(_endOfFrame); });
}

FrameScheduler::~FrameScheduler() {
    _loop.RemoveHook(_waitHook);
    _loop.RemoveHook(_endHook);
    // Dropping a step may end a task, which may destroy coroutine frames whose
    // destructors touch this scheduler; so the lists are emptied before the items die.
    while (!_waitUpdate.empty() || !_endOfFrame.empty()) {
        auto wait = std::move(_waitUpdate);
        auto end = std::move(_endOfFrame);
        _waitUpdate.clear();
        _endOfFrame.clear();
        for (auto& item : wait) item->live = false;
        for (auto& item : end) item->live = false;
    }
}

FrameScheduler& FrameScheduler::Current() {
    return FrameLoop::Current().Service<FrameScheduler>();
}

FrameScheduler::Handle FrameScheduler::Schedule(WaitPoint point, Step step) {
    auto item = std::make_shared<Handle::Item>();
    item->step = std::move(step);
    (point == WaitPoint::WaitUpdate ? _waitUpdate : _endOfFrame).push_back(item);
    return Handle(item);
}

std::size_t FrameScheduler::PendingCount(WaitPoint point) const {
    const auto& items = point == WaitPoint::WaitUpdate ? _waitUpdate : _endOfFrame;
    return static_cast<std::size_t>(std::count_if(items.begin(), items.end(), [](auto& i) { return i->live; }));
}

void FrameScheduler::Run(ItemList& items) {
    // Steps scheduled while this runs are appended past `count` and wait for the next point.
    const auto count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<Handle::Item> item = items[i];  // the list may grow while the step runs
        if (!item->live) continue;
        bool done = true;
        try {
            done = item->step();
        } catch (const std::exception& e) {
            Log::Exception("scheduled wait", e);
        } catch (...) {
            Log::Error("unknown exception in a scheduled wait");
        }
        if (done) item->live = false;
    }
    // Finished steps are destroyed after the list is whole again: releasing what they
    // hold may end tasks whose code schedules new steps.
    ItemList kept, finished;
    kept.reserve(items.size());
    for (auto& item : items) (item->live ? kept : finished).push_back(std::move(item));
    items.swap(kept);
    finished.clear();
}

}  // namespace Engine
