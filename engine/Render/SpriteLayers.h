#pragma once
// SpriteLayers: the list of the sprite renderers that make up one character (body,
// head, ears, eyes…), kept in the template so that code can fade or tint the whole
// character without walking its tree. The list is the component's own; callers that
// read it get the live list, not a copy. Entries may be gone (destroyed parts): test
// each Ref before use.
//
// JSON fields: "renderers" (a list of "#path" references to SpriteRenderers).
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {

class SpriteRenderer;

class SpriteLayers : public Component {
public:
    const std::vector<Ref<SpriteRenderer>>& Renderers() const { return _renderers; }
    std::vector<Ref<SpriteRenderer>>& Renderers() { return _renderers; }

    void BindFields(FieldBinder& f) override;

private:
    std::vector<Ref<SpriteRenderer>> _renderers;
};

}  // namespace Engine
