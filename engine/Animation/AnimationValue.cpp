/*
 * Converts keyframe values between JSON and their stored form, and resolves a named asset on first
 * use. Read fills either the numbers or the asset id, and Write chooses the JSON form by which of
 * them is set.
 */
#include "engine/Animation/AnimationValue.h"

#include <nlohmann/json.hpp>

#include "engine/Core/AssetDatabase.h"

namespace Engine {

Asset* AnimationValue::GetAsset() const {
    // A failed lookup is remembered too, so an unknown id is not searched for again on every
    // frame.
    if (!assetResolved) {
        assetResolved = true;
        asset = assetId.empty() ? nullptr : AssetDatabase::Current().FindAsset(assetId);
    }
    return asset;
}

void FieldCodec<AnimationValue>::Read(FieldBinder& f, const nlohmann::json& j, AnimationValue& v, const std::string& field) {
    // Also drops the cached asset, so a newly read id is looked up afresh.
    v = {};
    if (j.is_number()) v.numbers.push_back(j.get<float>());
    else if (j.is_boolean()) v.numbers.push_back(j.get<bool>() ? 1.f : 0.f);
    else if (j.is_string()) v.assetId = j.get<std::string>();
    else if (j.is_null()) {}
    else if (j.is_array()) {
        for (auto& e : j) {
            if (!e.is_number()) {
                f.Context().Error(field, "an array of numbers");
                // A bad element leaves the value empty rather than half filled.
                v.numbers.clear();
                return;
            }
            v.numbers.push_back(e.get<float>());
        }
    } else {
        f.Context().Error(field, "a number, an array of numbers, true/false or an asset id");
    }
}

nlohmann::json FieldCodec<AnimationValue>::Write(FieldBinder&, const AnimationValue& v) {
    if (!v.assetId.empty()) return v.assetId;
    // The original spelling is not kept: true and [1] are both written as the number 1.
    if (v.numbers.size() == 1) return v.numbers[0];
    return v.numbers;
}

}  // namespace Engine
