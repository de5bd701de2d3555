#pragma once
// FieldBinder: every component and asset lists its editor fields once, by the field's
// own name, in BindFields(FieldBinder&). The same list reads JSON (loading templates,
// scenes and asset files) and writes it (copying objects with Instantiate).
//
//   void CellView::BindFields(Engine::FieldBinder& f) {
//       f.Field("_pressScale", _pressScale);
//       f.Field("_cellBase", _cellBase);            // Ref<T>: "#path/from/root"
//       f.Field("_interactionProvider", _provider); // T* to an asset: the asset id
//       f.Field("Animals", _animals);               // std::vector of any of these, or of records
//   }
//
// Supported: bool, integers, enums (as numbers), float, double, std::string,
// Vector2 / Vector2Int / Vector3 ([x, y(, z)] or {"x":…}), Color ([r, g, b(, a)] or
// "#RRGGBB(AA)"), Rect ([x, y, w, h] or {"x","y","width","height"}), Ref<T> to a
// SceneObject or Component (a "#path" inside the same template or scene; for a
// component, the first of that type on the object), T* to an asset (or anything an
// asset derives from: the id; null for none), std::vector<X>, std::map<std::string, X>
// (a JSON object), records (any type with BindFields(FieldBinder&)), and any type with
// a FieldCodec<T> specialisation.
//
// A missing key keeps the constructor's value. A wrong type, an unknown key or an
// unresolved reference is a load error "<file>: <field>: <what>" logged through the
// LoadContext; the field keeps its value and the rest still loads.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/Asset.h"
#include "engine/Core/LoadContext.h"
#include "engine/Core/Math.h"
#include "engine/Core/Ref.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

class FieldBinder;

// Specialise for a type that needs its own JSON form:
//   template <> struct FieldCodec<Curve> {
//       static void Read(FieldBinder&, const nlohmann::json&, Curve&, const std::string& field);
//       static nlohmann::json Write(FieldBinder&, const Curve&);
//   };
template <class T>
struct FieldCodec {};

namespace Detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };
template <class T> struct IsStringMap : std::false_type {};
template <class V, class C, class A> struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type { using Value = V; };
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> concept HasCodec = requires(FieldBinder& f, const nlohmann::json& j, T& v, const std::string& s) {
    FieldCodec<T>::Read(f, j, v, s);
};
template <class T> concept IsRecord = requires(T& t, FieldBinder& f) { t.BindFields(f); };

// A JSON number into an integer or floating-point type: false when it is no number,
// not whole (integers), not finite, or outside the type's range, so nothing converts
// with undefined behaviour.
template <class U>
bool ReadNumber(const nlohmann::json& j, U& out) {
    if constexpr (std::is_integral_v<U>) {
        using L = std::numeric_limits<U>;
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(L::max())) return false;
            out = static_cast<U>(v);
            return true;
        }
        if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if constexpr (std::is_signed_v<U>) {
                if (v < static_cast<std::int64_t>(L::min()) || v > static_cast<std::int64_t>(L::max())) return false;
            } else {
                if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(L::max())) return false;
            }
            out = static_cast<U>(v);
            return true;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            // max + 1 is a power of two, exact as a double even for 64-bit types.
            const double upper = static_cast<double>(L::max() / 2 + 1) * 2.0;
            if (!std::isfinite(d) || std::trunc(d) != d || d < static_cast<double>(L::min()) || d >= upper) return false;
            out = static_cast<U>(d);
            return true;
        }
        return false;
    } else {
        if (!j.is_number()) return false;
        const double d = j.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<U>::max())) return false;
        out = static_cast<U>(d);
        return true;
    }
}

bool ReadVector2(const nlohmann::json& j, Vector2& v);
bool ReadVector2Int(const nlohmann::json& j, Vector2Int& v);
bool ReadVector3(const nlohmann::json& j, Vector3& v);
bool ReadColor(const nlohmann::json& j, Color& v);
bool ReadRect(const nlohmann::json& j, Rect& v);
nlohmann::json WriteColor(const Color& c);
// For errors: the type of a value and its start as compact JSON (at most 40
// characters), read no further than it shows.
std::string JsonKind(const nlohmann::json& j);
Asset* FindAsset(std::string_view id);
}  // namespace Detail

class FieldBinder {
public:
    enum class Mode { Read, Write };

    struct WriteTo {
        nlohmann::json& out;
    };

    // Reading binds from `in` (an object); writing fills `target.out`.
    FieldBinder(const nlohmann::json& in, LoadContext& context, std::string prefix = {})
        : _mode(Mode::Read), _in(&in), _context(context), _prefix(std::move(prefix)) {}
    FieldBinder(WriteTo target, LoadContext& context, std::string prefix = {})
        : _mode(Mode::Write), _out(&target.out), _context(context), _prefix(std::move(prefix)) {}

    bool IsReading() const { return _mode == Mode::Read; }
    bool IsWriting() const { return _mode == Mode::Write; }
    LoadContext& Context() { return _context; }
    const std::string& Prefix() const { return _prefix; }

    template <class T>
    void Field(std::string_view name, T& value) {
        if (IsReading()) {
            const nlohmann::json* j = Take(name);
            if (j) ReadValue(*j, value, FieldPath(name));
        } else {
            (*_out)[std::string(name)] = WriteValue(value);
        }
    }

    // Reading: the raw JSON of a key (counted as known), or nullptr when absent.
    const nlohmann::json* Raw(std::string_view name) { return IsReading() ? Take(name) : nullptr; }
    // Writing: the slot for a key, to fill by hand.
    nlohmann::json& RawOut(std::string_view name) { return (*_out)[std::string(name)]; }

    // Reports a load error on a field of this binder (name relative to the prefix).
    void Error(std::string_view name, std::string_view message) { _context.Error(FieldPath(name), message); }
    // Reading: every key that no Field or Raw asked for is a load error.
    void ReportUnknownKeys(std::initializer_list<std::string_view> ignore = {});

    std::string FieldPath(std::string_view name) const {
        if (_prefix.empty()) return std::string(name);
        if (!name.empty() && name.front() == '[') return _prefix + std::string(name);
        return _prefix + "." + std::string(name);
    }

    // Value-level reading and writing, for codecs. `field` names the value in errors.
    template <class T>
    void ReadValue(const nlohmann::json& j, T& value, const std::string& field);
    template <class T>
    nlohmann::json WriteValue(const T& value);

private:
    const nlohmann::json* Take(std::string_view name);
    void Fail(const std::string& field, std::string_view expected, const nlohmann::json& got);
    template <class U>
    void ReadRef(const nlohmann::json& j, Ref<U>& value, const std::string& field);
    template <class U>
    nlohmann::json WriteRef(const Ref<U>& value);
    nlohmann::json WriteRefTarget(SceneObject* object, Component* component, const void* raw);

    Mode _mode;
    const nlohmann::json* _in = nullptr;
    nlohmann::json* _out = nullptr;
    LoadContext& _context;
    std::string _prefix;
    std::vector<std::string> _taken;
};

template <class T>
void FieldBinder::ReadValue(const nlohmann::json& j, T& value, const std::string& field) {
    using U = std::remove_cv_t<T>;
    if constexpr (Detail::HasCodec<U>) {
        FieldCodec<U>::Read(*this, j, value, field);
    } else if constexpr (std::is_same_v<U, bool>) {
        if (j.is_boolean()) value = j.get<bool>();
        else Fail(field, "true or false", j);
    } else if constexpr (std::is_enum_v<U>) {
        std::underlying_type_t<U> raw{};
        if (j.is_number_integer() && Detail::ReadNumber(j, raw)) value = static_cast<U>(raw);
        else Fail(field, "an enum value as an integer in range", j);
    } else if constexpr (std::is_integral_v<U>) {
        if (!Detail::ReadNumber(j, value)) Fail(field, j.is_number() ? "an integer within the field's range" : "an integer", j);
    } else if constexpr (std::is_floating_point_v<U>) {
        if (!Detail::ReadNumber(j, value)) Fail(field, j.is_number() ? "a finite number within the field's range" : "a number", j);
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (j.is_string()) value = j.get<std::string>();
        else Fail(field, "a string", j);
    } else if constexpr (std::is_same_v<U, Vector2>) {
        if (!Detail::ReadVector2(j, value)) Fail(field, "[x, y]", j);
    } else if constexpr (std::is_same_v<U, Vector2Int>) {
        if (!Detail::ReadVector2Int(j, value)) Fail(field, "[x, y] of integers", j);
    } else if constexpr (std::is_same_v<U, Vector3>) {
        if (!Detail::ReadVector3(j, value)) Fail(field, "[x, y, z]", j);
    } else if constexpr (std::is_same_v<U, Color>) {
        if (!Detail::ReadColor(j, value)) Fail(field, "[r, g, b, a] or \"#RRGGBB(AA)\"", j);
    } else if constexpr (std::is_same_v<U, Rect>) {
        if (!Detail::ReadRect(j, value)) Fail(field, "[x, y, width, height]", j);
    } else if constexpr (Detail::IsRef<U>::value) {
        ReadRef(j, value, field);
    } else if constexpr (std::is_pointer_v<U>) {
        using P = std::remove_cv_t<std::remove_pointer_t<U>>;
        static_assert(!std::is_base_of_v<Object, P> || std::is_base_of_v<Asset, P>,
                      "keep scene objects and components in Ref<T> fields, not raw pointers");
        if (j.is_null()) {
            value = nullptr;
        } else if (j.is_object() && j.contains("$external") && _context.IsCopy()) {
            value = static_cast<U>(const_cast<void*>(_context.External().at(j["$external"].get<std::size_t>())));
        } else if (j.is_string()) {
            auto id = j.get<std::string>();
            Asset* asset = Detail::FindAsset(id);
            if (!asset) {
                _context.Error(field, "unresolved reference '" + id + "'");
            } else if (auto* typed = dynamic_cast<P*>(asset)) {
                value = typed;
            } else {
                _context.Error(field, "'" + id + "' is a " + std::string(asset->TypeName()) + ", not the type this field needs");
            }
        } else {
            Fail(field, "an asset id", j);
        }
    } else if constexpr (Detail::IsVector<U>::value) {
        using E = typename Detail::IsVector<U>::Element;
        if (!j.is_array()) {
            Fail(field, "an array", j);
            return;
        }
        value.clear();
        value.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                ReadValue(j[i], b, field + "[" + std::to_string(i) + "]");
                value[i] = b;
            } else {
                ReadValue(j[i], value[i], field + "[" + std::to_string(i) + "]");
            }
        }
    } else if constexpr (Detail::IsStringMap<U>::value) {
        if (!j.is_object()) {
            Fail(field, "an object", j);
            return;
        }
        value.clear();
        for (auto it = j.begin(); it != j.end(); ++it) ReadValue(it.value(), value[it.key()], field + "[" + it.key() + "]");
    } else if constexpr (Detail::IsRecord<U>) {
        if (!j.is_object()) {
            Fail(field, "an object", j);
            return;
        }
        FieldBinder sub(j, _context, field);
        value.BindFields(sub);
        sub.ReportUnknownKeys();
    } else {
        static_assert(sizeof(U) == 0, "FieldBinder cannot bind this type; give it BindFields or a FieldCodec");
    }
}

template <class T>
nlohmann::json FieldBinder::WriteValue(const T& value) {
    using U = std::remove_cv_t<T>;
    if constexpr (Detail::HasCodec<U>) {
        return FieldCodec<U>::Write(*this, value);
    } else if constexpr (std::is_enum_v<U>) {
        return static_cast<std::underlying_type_t<U>>(value);
    } else if constexpr (std::is_arithmetic_v<U> || std::is_same_v<U, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<U, Vector2>) {
        return nlohmann::json::array({value.x, value.y});
    } else if constexpr (std::is_same_v<U, Vector2Int>) {
        return nlohmann::json::array({value.x, value.y});
    } else if constexpr (std::is_same_v<U, Vector3>) {
        return nlohmann::json::array({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<U, Color>) {
        return Detail::WriteColor(value);
    } else if constexpr (std::is_same_v<U, Rect>) {
        return nlohmann::json::array({value.x, value.y, value.width, value.height});
    } else if constexpr (Detail::IsRef<U>::value) {
        return WriteRef(value);
    } else if constexpr (std::is_pointer_v<U>) {
        if (!value) return nullptr;
        if (_context.IsCopy()) {
            _context.External().push_back(static_cast<const void*>(value));
            return {{"$external", _context.External().size() - 1}};
        }
        if (auto* asset = dynamic_cast<const Asset*>(value)) return asset->Id();
        return nullptr;
    } else if constexpr (Detail::IsVector<U>::value) {
        auto arr = nlohmann::json::array();
        for (const auto& e : value) {
            if constexpr (std::is_same_v<typename Detail::IsVector<U>::Element, bool>) arr.push_back(static_cast<bool>(e));
            else arr.push_back(WriteValue(e));
        }
        return arr;
    } else if constexpr (Detail::IsStringMap<U>::value) {
        nlohmann::json obj = nlohmann::json::object();
        for (const auto& [k, v] : value) obj[k] = WriteValue(v);
        return obj;
    } else if constexpr (Detail::IsRecord<U>) {
        nlohmann::json obj = nlohmann::json::object();
        FieldBinder sub(WriteTo{obj}, _context, _prefix);
        const_cast<U&>(value).BindFields(sub);
        return obj;
    } else {
        static_assert(sizeof(U) == 0, "FieldBinder cannot bind this type; give it BindFields or a FieldCodec");
    }
}

template <class U>
void FieldBinder::ReadRef(const nlohmann::json& j, Ref<U>& value, const std::string& field) {
    static_assert(std::is_base_of_v<Object, U>, "Ref fields hold scene objects or components");
    auto assign = [&value](SceneObject& object, Component* exact) -> bool {
        if constexpr (std::is_base_of_v<U, SceneObject>) {
            (void)exact;
            value = Ref<U>(static_cast<U*>(&object));
            return true;
        } else {
            U* target = exact ? dynamic_cast<U*>(exact) : object.template GetComponent<U>();
            if (!target) return false;
            value = Ref<U>(target);
            return true;
        }
    };
    if (j.is_null()) {
        value = nullptr;
    } else if (j.is_string() && !j.get_ref<const std::string&>().empty() && j.get_ref<const std::string&>()[0] == '#') {
        if (!_context.AllowsInFileRefs()) {
            _context.Error(field, "in-file reference '" + j.get<std::string>() + "' outside a template or scene");
            return;
        }
        _context.AddPendingRef({j.get<std::string>().substr(1), -1, field, assign});
    } else if (j.is_object() && _context.IsCopy() && j.contains("$external")) {
        auto* raw = static_cast<U*>(const_cast<void*>(_context.External().at(j["$external"].get<std::size_t>())));
        value = Ref<U>(raw);
    } else if (j.is_object() && _context.IsCopy() && j.contains("$internal")) {
        _context.AddPendingRef({j["$internal"].get<std::string>(), j.value("$component", -1), field, assign});
    } else {
        Fail(field, "a \"#path\" reference", j);
    }
}

template <class U>
nlohmann::json FieldBinder::WriteRef(const Ref<U>& value) {
    U* target = value.Get();
    if (!target) return nullptr;
    if constexpr (std::is_base_of_v<SceneObject, U>) {
        return WriteRefTarget(static_cast<SceneObject*>(target), nullptr, static_cast<const void*>(target));
    } else if constexpr (std::is_base_of_v<Component, U>) {
        Component* c = static_cast<Component*>(target);
        return WriteRefTarget(&c->GetSceneObject(), c, static_cast<const void*>(target));
    } else {
        if (auto* c = dynamic_cast<Component*>(target)) return WriteRefTarget(&c->GetSceneObject(), c, static_cast<const void*>(target));
        if (auto* o = dynamic_cast<SceneObject*>(target)) return WriteRefTarget(o, nullptr, static_cast<const void*>(target));
        return WriteRefTarget(nullptr, nullptr, static_cast<const void*>(target));
    }
}

}  // namespace Engine
