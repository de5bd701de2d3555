/*
 * Turns each frame's touches into pointer down, up and click calls on UI components. A press is
 * recorded per finger when it begins, with the objects found under it, and is used up when the
 * finger lifts or is cancelled. That record decides who hears the release and whether it counts as
 * a click. Button clicks are also announced through a separate callback list that others can
 * observe.
 */
#include "engine/UI/EventSystem.h"

#include "engine/Core/Log.h"
#include "engine/Input/TouchInput.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/UISystem.h"

namespace Engine {
namespace {

// Calls the handlers of type T that are active on the object; a null object means nobody is there
// to tell.
template <class T, class F>
void Send(SceneObject* object, F call) {
    if (!object) return;
    // Snapshot: a handler may add or remove components.
    std::vector<Ref<Component>> targets;
    for (auto& c : object->Components())
        if (dynamic_cast<T*>(c.get()) && c->IsActiveAndEnabled()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        // Checked again because an earlier handler in this loop may have destroyed or disabled
        // this one.
        if (!c || !c->IsActiveAndEnabled()) continue;
        try {
            // Caught per handler, so one that throws does not keep the rest from being called.
            call(*dynamic_cast<T*>(c));
        } catch (const std::exception& e) {
            Log::Exception("pointer event handler", e);
        }
    }
}

}  // namespace

EventSystem::EventSystem(FrameLoop& loop) : _loop(loop) {
    // The touch snapshot must exist before we read it in this frame.
    loop.Service<TouchInput>();
    _hook = loop.AddHook(FramePhase::FirstFrame, [this] { Process(); });
}

// The hook captures this, so it must go before the object does.
EventSystem::~EventSystem() { _loop.RemoveHook(_hook); }

EventSystem& EventSystem::Current() { return FrameLoop::Current().Service<EventSystem>(); }

Observable<Unit> EventSystem::ButtonClicks() const {
    // Held weakly, so a stream can outlast the event system; it then gives no more clicks.
    std::weak_ptr<CallbackList<>> weak = _buttonClicks;
    return Observable<Unit>([weak](Observer<Unit> observer) -> Disposable {
        auto list = weak.lock();
        if (!list) return MakeDisposable([] {});
        auto token = list->Attach([observer] { observer.OnNext(Unit{}); });
        return MakeDisposable([weak, token] {
            if (auto l = weak.lock()) l->Detach(token);
        });
    });
}

void EventSystem::Process() {
    auto touches = _loop.Service<TouchInput>().Touches();
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                PointerUp(t.fingerId, t.position, false);
                break;
            case TouchPhase::Canceled:
                PointerUp(t.fingerId, t.position, true);
                break;
            default:
                // Other phases only move the stored position and call no handler; a finger without
                // a recorded press is ignored.
                if (auto it = _presses.find(t.fingerId); it != _presses.end()) it->second.data.position = t.position;
                break;
        }
    }
}

void EventSystem::PointerDown(int pointerId, Vector2 position) {
    RaycastHit hit = UISystem::Current().Raycast(position);
    Press press;
    press.data.pointerId = pointerId;
    press.data.position = position;
    press.data.pressPosition = position;
    SceneObject* hitObject = hit.graphic ? &hit.graphic->GetSceneObject() : nullptr;
    press.data.pressEventCamera = hit.canvas ? hit.canvas->EventCamera() : nullptr;
    press.data.pointerCurrentRaycast = hitObject;
    // The click and down targets are looked up separately, as they can be different objects. The
    // click target is kept for comparison at release.
    press.data.pointerPress = FindHandler<IPointerClickHandler>(hitObject);
    SceneObject* down = FindHandler<IPointerDownHandler>(hitObject);
    press.downHandler = down;
    // Recorded even when nothing was hit, and replaces an earlier press of the same finger.
    _presses[pointerId] = press;
    Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(press.data); });
}

void EventSystem::PointerUp(int pointerId, Vector2 position, bool canceled) {
    auto it = _presses.find(pointerId);
    if (it == _presses.end()) return;
    Press press = it->second;
    // Copied and erased before any handler runs, so the press is already over for code they call
    // and no iterator is held across them.
    _presses.erase(it);
    press.data.position = position;
    RaycastHit hit = UISystem::Current().Raycast(position);
    SceneObject* hitObject = hit.graphic ? &hit.graphic->GetSceneObject() : nullptr;
    press.data.pointerCurrentRaycast = hitObject;
    // Goes to the object that took the down, wherever the finger is now; Button needs this to undo
    // its press count. If that object has been destroyed, the Ref gives null and nothing is sent.
    Send<IPointerUpHandler>(press.downHandler.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(press.data); });
    if (canceled) return;
    SceneObject* pressed = press.data.pointerPress.Get();
    // A click needs the same click handler at press and release: sliding from one button to
    // another clicks neither. The pressed object is read after the up handlers, in case they
    // destroyed it.
    if (pressed && FindHandler<IPointerClickHandler>(hitObject) == pressed)
        Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(press.data); });
}

// Tests the point itself, whether or not a finger is down there.
bool EventSystem::IsPointerOverUI(Vector2 position) { return UISystem::Current().Raycast(position).graphic != nullptr; }

}  // namespace Engine
