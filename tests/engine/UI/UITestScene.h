#pragma once
// A test engine with the null renderer at a chosen screen size and helpers to build
// UI trees in code.
#include <memory>
#include <string>

#include "engine/Core/SceneObject.h"
#include "engine/Core/Testing/EngineFixture.h"
#include "engine/Render/NullRenderBackend.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UISystem.h"

namespace UITest {

struct Scene {
    Engine::Testing::EngineFixture fx;

    explicit Scene(Engine::Vector2Int screen = {1080, 1920}) { SetScreen(screen); }

    void SetScreen(Engine::Vector2Int screen) {
        Engine::Renderer::Current().SetBackend(std::make_unique<Engine::NullRenderBackend>(screen));
    }

    Engine::Canvas& MakeCanvas(std::string name = "Canvas", int sortingOrder = 0) {
        auto obj = Engine::SceneObject::Create(std::move(name));
        obj->AddComponent<Engine::RectTransform>();
        auto& canvas = obj->AddComponent<Engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A child rect under parent with the given layout.
    Engine::RectTransform& MakeRect(Engine::SceneObject& parent, std::string name, Engine::Vector2 anchorMin,
                                    Engine::Vector2 anchorMax, Engine::Vector2 pivot, Engine::Vector2 pos,
                                    Engine::Vector2 size) {
        auto obj = Engine::SceneObject::Create(std::move(name), &parent);
        auto& r = obj->AddComponent<Engine::RectTransform>();
        r.SetAnchorMin(anchorMin);
        r.SetAnchorMax(anchorMax);
        r.SetPivot(pivot);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(pos);
        return r;
    }

    // The element's rect on screen (pixels, lower-left origin), for unrotated elements.
    static Engine::Rect ScreenRect(const Engine::Canvas& canvas, const Engine::RectTransform& r) {
        auto c = r.WorldCorners();
        Engine::Vector2 lo = canvas.WorldToScreen(c[0]);
        Engine::Vector2 hi = canvas.WorldToScreen(c[2]);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

}  // namespace UITest
