#pragma once
// AnimationClip: a JSON asset ("type": "AnimationClip") of keyframed tracks.
//
//   { "type": "AnimationClip", "length": 0.5,
//     "tracks": [
//       { "path": "", "property": "Transform.localScale",
//         "keys": [ { "time": 0, "value": [1, 1, 1] }, { "time": 0.5, "value": [1.2, 1.2, 1] } ] },
//       { "path": "Body/Eyes", "property": "SpriteRenderer.sprite",
//         "keys": [ { "time": 0, "value": "sprites/animals/cat_eyes" } ] } ] }
//
// "path" names the target below the animator's object ("" is the object itself);
// "property" is a name registered with AnimationProperties. Numeric properties blend
// linearly between keys, the others step; before the first key the first value holds,
// after the last the last. A missing target object is skipped; an unknown property is
// a load error.
#include <string>
#include <vector>

#include "engine/Animation/AnimationProperties.h"
#include "engine/Animation/AnimationValue.h"
#include "engine/Core/Asset.h"

namespace Engine {

class SceneObject;

struct AnimationKey {
    float time = 0;
    AnimationValue value;
    void BindFields(FieldBinder& f);
};

struct AnimationTrack {
    std::string path;
    std::string property;
    std::vector<AnimationKey> keys;
    const AnimationProperties::Entry* entry = nullptr;  // resolved on enable
    void BindFields(FieldBinder& f);

    // The value at a time (blended or stepped as the property asks).
    AnimationValue Evaluate(float time) const;
};

class AnimationClip : public Asset {
public:
    float Length() const { return _length; }
    void SetLength(float length) { _length = length; }
    const std::vector<AnimationTrack>& Tracks() const { return _tracks; }
    // For clips made in code; keys may come in any order.
    void AddTrack(AnimationTrack track);

    // Applies every track at `time` (seconds) to `root` and the objects below it.
    void Apply(SceneObject& root, float time) const;

    void BindFields(FieldBinder& f) override;

protected:
    void OnEnable() override;

private:
    void Prepare(AnimationTrack& track) const;

    float _length = 1.f;
    std::vector<AnimationTrack> _tracks;
};

}  // namespace Engine
