#pragma once
// EventSystem (a FrameLoop service, EventSystem::Current(); it belongs to the run,
// not to a scene, so it is kept across scene loads): turns the frame's touches into
// pointer events on UI objects. It runs in the FirstFrame phase, after the Start
// callbacks and before any update, so a click is handled before the frame's updates.
//
// For each touch, by finger id:
//  - Began: the topmost raycast target under the touch (UISystem.h) is hit. The first
//    object from the hit upwards with an active, enabled IPointerDownHandler gets
//    OnPointerDown. The press belongs to the first object from the hit upwards with
//    an enabled IPointerClickHandler (pointerPress), remembered with the press
//    position and the camera of the hit's canvas (null for overlay canvases).
//  - Ended: the object that got the down gets OnPointerUp; then, if the first click
//    handler above the topmost target under the release point is the pressed
//    object, that object gets OnPointerClick.
//  - Canceled: OnPointerUp, no click.
// A target that is hidden from raycasts (raycastTarget off, or a canvas group with
// blocksRaycasts off above it) is skipped and whatever lies underneath is hit. A
// non-interactable button still takes the hit (it lies on top) and ignores it, so
// nothing below it is clicked.
#include <map>
#include <memory>

#include "engine/Core/CallbackList.h"
#include "engine/Core/FrameLoop.h"
#include "engine/Core/Ref.h"
#include "engine/Rx/Observable.h"
#include "engine/Rx/Unit.h"
#include "engine/UI/PointerEventData.h"

namespace Engine {

class EventSystem {
public:
    explicit EventSystem(FrameLoop& loop);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem& Current();

    // Runs one frame's touches; the FirstFrame hook calls it.
    void Process();

    // Pointer events straight from code (tools, tests without a touch source).
    void PointerDown(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position, bool canceled = false);

    // The first object from `object` up with an active, enabled component of type T.
    template <class T>
    static SceneObject* FindHandler(SceneObject* object);

    bool IsPointerOverUI(Vector2 position);

    // Each pointer click that an interactable button takes, raised by the button before
    // its own listeners run: one place to give every button its feedback (a click
    // sound). The stream may outlive the event system (it then ends silent).
    Observable<Unit> ButtonClicks() const;
    void RaiseButtonClick() { _buttonClicks->Fire(); }

private:
    struct Press {
        PointerEventData data;
        Ref<SceneObject> downHandler;
    };

    FrameLoop& _loop;
    FrameLoop::HookId _hook;
    std::map<int, Press> _presses;
    std::shared_ptr<CallbackList<>> _buttonClicks = std::make_shared<CallbackList<>>();
};

}  // namespace Engine

#include "engine/Core/SceneObject.h"

namespace Engine {
template <class T>
SceneObject* EventSystem::FindHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent()) {
        for (auto& c : o->Components()) {
            if (dynamic_cast<T*>(c.get()) && c->IsActiveAndEnabled()) return o;
        }
    }
    return nullptr;
}
}  // namespace Engine
