/*
 * Keeps the list of canvases and runs layout, raycasts and drawing over it. Raycasts and drawing
 * share one depth-first collection of graphics: drawing walks it forwards and raycasts walk it
 * backwards, so what is drawn last is hit first. A change to the collection order therefore
 * affects both. Layout is refreshed before either, as both depend on current rectangles.
 */
#include "engine/UI/UISystem.h"

#include <algorithm>

#include "engine/Core/SceneObject.h"
#include "engine/Render/RenderContext.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIDrawContext.h"

namespace Engine {
namespace {

// The offset lifts overlay canvases over camera ones: an overlay of order 5 gets 1000005 and beats
// a camera canvas of order 900000. This holds while sorting orders stay well below a million in
// size.
int SortKey(const Canvas& c) {
    return c.SortingOrder() + (c.GetRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay ? 1000000 : 0);
}

// An inactive object cuts off its whole subtree, while a disabled graphic drops out alone and its
// children are still visited.
void CollectGraphics(SceneObject& object, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy()) return;
    for (auto* g : object.GetComponents<Graphic>())
        if (g->Enabled()) out.push_back(g);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectGraphics(object.Child(i), out);
}

}  // namespace

// The hook captures this, so the destructor has to remove it before the loop runs the phase again.
UISystem::UISystem(FrameLoop& loop) : _loop(loop) {
    _hook = loop.AddHook(FramePhase::Clocks, [this] { LayoutAll(); });
}

UISystem::~UISystem() { _loop.RemoveHook(_hook); }

UISystem& UISystem::Current() { return FrameLoop::Current().Service<UISystem>(); }

// Adding a canvas twice keeps its first place in the list, which decides ties between equal sort
// keys.
void UISystem::AddCanvas(Canvas& canvas) {
    for (auto& c : _canvases)
        if (c.Get() == &canvas) return;
    _canvases.emplace_back(canvas);
}

// Also sweeps out references whose canvas is already gone.
void UISystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> UISystem::CanvasesTopFirst() const {
    std::vector<Canvas*> out;
    for (auto& c : _canvases)
        if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c.Get());
    // Stable: among equal keys the canvas enabled later is on top, as it draws later.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return SortKey(*a) < SortKey(*b); });
    // Reversing an ascending stable sort also reverses ties: A then B with equal keys come out as
    // B, A. A descending stable sort would leave A on top.
    std::reverse(out.begin(), out.end());
    return out;
}

Vector2Int UISystem::ScreenSize() const { return Renderer::Current().ScreenSize(); }

void UISystem::LayoutAll() {
    // Walks a returned copy, so a change to the canvas list during layout does not disturb the
    // loop.
    for (Canvas* c : CanvasesTopFirst()) c->UpdateLayout();
}

std::vector<RaycastHit> UISystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastHit> hits;
    for (Canvas* canvas : CanvasesTopFirst()) {
        canvas->UpdateLayout();
        std::vector<Graphic*> graphics;
        CollectGraphics(canvas->GetSceneObject(), graphics);
        Vector3 world = canvas->ScreenToWorld(screenPoint);
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* g = *it;
            if (!g->RaycastTarget() || !CanvasGroup::GroupsAllowRaycasts(g->GetSceneObject())) continue;
            // The shared world point is brought into each graphic's own space, so the hit test
            // follows its rotation and scale; the local z is dropped.
            Vector3 local = g->GetTransform().InverseTransformPoint(world);
            if (g->RaycastContains({local.x, local.y})) hits.push_back({g, canvas});
        }
    }
    return hits;
}

RaycastHit UISystem::Raycast(Vector2 screenPoint) {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? RaycastHit{} : hits.front();
}

void UISystem::DrawCanvas(Canvas& canvas, RenderContext& context) {
    canvas.UpdateLayout();
    std::vector<Graphic*> graphics;
    CollectGraphics(canvas.GetSceneObject(), graphics);
    UIDrawContext ui(context, canvas);
    for (Graphic* g : graphics) {
        // The alpha is worked out per graphic, because groups between the root and the graphic can
        // differ within one canvas.
        float alpha = CanvasGroup::EffectiveAlpha(g->GetSceneObject());
        if (alpha <= 0) continue;
        g->Draw(ui, alpha);
    }
}

}  // namespace Engine
