#pragma once
// UISystem (a FrameLoop service, UISystem::Current()): the enabled root canvases,
// their layout, their drawing through the renderer's overlay drawers, and raycasts
// of screen points against their graphics.
//
// Layout runs at the start of every frame (after the platform events, so a new window
// size is seen at once), when a canvas wakes, before every raycast and before drawing.
//
// Raycast order: canvases by sort key, highest first (overlay canvases above camera
// canvases); inside a canvas, later in the draw order (depth-first, parents before
// children, earlier siblings first) is on top.
#include <vector>

#include "engine/Core/FrameLoop.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"

namespace Engine {

class Canvas;
class Graphic;
class RenderContext;
class SceneObject;

struct RaycastHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

class UISystem {
public:
    explicit UISystem(FrameLoop& loop);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;
    static UISystem& Current();

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // Enabled root canvases, topmost first.
    std::vector<Canvas*> CanvasesTopFirst() const;

    // The screen in pixels (the renderer's output).
    Vector2Int ScreenSize() const;

    void LayoutAll();
    // Every raycast target under the point, topmost first.
    std::vector<RaycastHit> RaycastAll(Vector2 screenPoint);
    // The topmost, if any.
    RaycastHit Raycast(Vector2 screenPoint);

    // Draws one canvas's tree (its overlay drawer calls this).
    static void DrawCanvas(Canvas& canvas, RenderContext& context);

private:
    FrameLoop& _loop;
    FrameLoop::HookId _hook;
    std::vector<Ref<Canvas>> _canvases;
};

}  // namespace Engine
