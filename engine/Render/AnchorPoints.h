#pragma once
// AnchorPoints: named points of a character (its body's centre, where effects sit),
// each an object of the character's tree, so they follow its animation.
//
// JSON fields: "anchors": [ { "name": "Body", "point": "#Root/Body" } ].
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"

namespace Engine {

class AnchorPoints : public Component {
public:
    struct Anchor {
        std::string name;
        Ref<SceneObject> point;
        void BindFields(FieldBinder& f);
    };

    const std::vector<Anchor>& Anchors() const { return _anchors; }
    bool Has(std::string_view name) const;
    // The anchor's world position; std::out_of_range naming it when there is no live
    // anchor of that name.
    Vector3 GetAnchorPosition(std::string_view name) const;

    void BindFields(FieldBinder& f) override;

private:
    std::vector<Anchor> _anchors;
};

}  // namespace Engine
