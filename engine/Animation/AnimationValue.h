#pragma once
// One keyframe value of a clip track, as written in JSON: a number, an array of
// numbers ([x, y, z], [r, g, b, a]), true/false (1/0), or a string naming an asset (a
// sprite). Assets are looked up by id the first time the value is applied.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Core/FieldBinder.h"

namespace Engine {

class Asset;

struct AnimationValue {
    std::vector<float> numbers;
    std::string assetId;
    mutable Asset* asset = nullptr;
    mutable bool assetResolved = false;

    float Number(std::size_t i, float fallback = 0) const { return i < numbers.size() ? numbers[i] : fallback; }
    bool Bool() const { return Number(0) != 0; }
    // The named asset, or nullptr (for none or an unknown id).
    Asset* GetAsset() const;
};

template <>
struct FieldCodec<AnimationValue> {
    static void Read(FieldBinder& f, const nlohmann::json& j, AnimationValue& v, const std::string& field);
    static nlohmann::json Write(FieldBinder& f, const AnimationValue& v);
};

}  // namespace Engine
