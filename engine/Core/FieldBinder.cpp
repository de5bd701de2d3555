/*
 * Turns JSON into the engine's small value types and back, and does the untemplated bookkeeping
 * for FieldBinder. The Read functions report failure by returning false; the binder then calls
 * Fail, which words the error with JsonKind. Take notes each key it finds, and ReportUnknownKeys,
 * called once all fields are bound, reports the keys left over. When objects are copied,
 * WriteRefTarget encodes a reference either as a path inside the copied tree or as an index into
 * the context's External list, which ReadRef later decodes.
 */
#include "engine/Core/FieldBinder.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Core/AssetDatabase.h"
#include "engine/Core/FrameLoop.h"

namespace Engine {
namespace Detail {
namespace {
bool Num(const nlohmann::json& j, float& out) { return ReadNumber(j, out); }
// A whole float passes, so 3.0 reads as 3, while 3.5 fails.
bool Int(const nlohmann::json& j, int& out) { return ReadNumber(j, out); }
// An absent optional key counts as success and leaves out as it was; a key that is present with a
// bad value fails even when optional.
bool Member(const nlohmann::json& j, const char* key, float& out, bool required = true) {
    auto it = j.find(key);
    if (it == j.end()) return !required;
    return Num(*it, out);
}
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ReadVector2(const nlohmann::json& j, Vector2& v) {
    // Parsed into a local and assigned only at the end, so a failure halfway, say a good x and a
    // bad y, leaves the caller's value whole. The other readers here do the same.
    Vector2 r;
    if (j.is_array()) {
        if (j.size() != 2 || !Num(j[0], r.x) || !Num(j[1], r.y)) return false;
    } else if (j.is_object()) {
        if (!Member(j, "x", r.x) || !Member(j, "y", r.y)) return false;
    } else {
        return false;
    }
    v = r;
    return true;
}

bool ReadVector2Int(const nlohmann::json& j, Vector2Int& v) {
    Vector2Int r;
    if (j.is_array()) {
        if (j.size() != 2 || !Int(j[0], r.x) || !Int(j[1], r.y)) return false;
    } else if (j.is_object()) {
        // The contains checks must come first: operator[] on a const json object is undefined for
        // a missing key.
        if (!j.contains("x") || !j.contains("y") || !Int(j["x"], r.x) || !Int(j["y"], r.y)) return false;
    } else {
        return false;
    }
    v = r;
    return true;
}

bool ReadVector3(const nlohmann::json& j, Vector3& v) {
    Vector3 r;
    if (j.is_array()) {
        if (j.size() < 2 || j.size() > 3 || !Num(j[0], r.x) || !Num(j[1], r.y)) return false;
        // With two elements z is not read and keeps the value a new Vector3 has.
        if (j.size() == 3 && !Num(j[2], r.z)) return false;
    } else if (j.is_object()) {
        if (!Member(j, "x", r.x) || !Member(j, "y", r.y) || !Member(j, "z", r.z, false)) return false;
    } else {
        return false;
    }
    v = r;
    return true;
}

bool ReadColor(const nlohmann::json& j, Color& v) {
    Color r;
    if (j.is_array()) {
        if (j.size() < 3 || j.size() > 4 || !Num(j[0], r.r) || !Num(j[1], r.g) || !Num(j[2], r.b)) return false;
        if (j.size() == 4 && !Num(j[3], r.a)) return false;
    } else if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        // '#' plus six or eight digits; the digits themselves are checked in the loop.
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        // Alpha stays 1 when the string has only six digits.
        float parts[4] = {1, 1, 1, 1};
        // Seven characters give i = 0 to 2, nine give 0 to 3. "#FF8000" becomes 255/255 = 1,
        // 128/255 (about 0.502), 0 and alpha 1.
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            parts[i] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        r = {parts[0], parts[1], parts[2], parts[3]};
    } else if (j.is_object()) {
        if (!Member(j, "r", r.r) || !Member(j, "g", r.g) || !Member(j, "b", r.b) || !Member(j, "a", r.a, false)) return false;
    } else {
        return false;
    }
    v = r;
    return true;
}

bool ReadRect(const nlohmann::json& j, Rect& v) {
    Rect r;
    if (j.is_array()) {
        if (j.size() != 4 || !Num(j[0], r.x) || !Num(j[1], r.y) || !Num(j[2], r.width) || !Num(j[3], r.height)) return false;
    } else if (j.is_object()) {
        if (!Member(j, "x", r.x) || !Member(j, "y", r.y) || !Member(j, "width", r.width) || !Member(j, "height", r.height))
            return false;
    } else {
        return false;
    }
    v = r;
    return true;
}

nlohmann::json WriteColor(const Color& c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

namespace {
// Writes j as compact JSON until `out` passes `limit` characters, then stops: every
// level writes at least one character, so the walk never goes deeper than the limit
// and never copies more than it shows, however large or deep the value.
void Preview(const nlohmann::json& j, std::string& out, std::size_t limit) {
    if (out.size() > limit) return;
    // The replace handler is needed because substr counts bytes and may cut a UTF-8 character in
    // half; the default handler would throw on that, while an error message is being built.
    const auto dump = [](const nlohmann::json& v) { return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); };
    if (j.is_array() || j.is_object()) {
        out += j.is_array() ? '[' : '{';
        bool first = true;
        // The size is tested before each element, so the result can run past limit. JsonKind
        // relies on this to tell that text was cut.
        for (auto it = j.begin(); it != j.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            if (j.is_object()) out += dump(nlohmann::json(it.key().substr(0, limit))) + ':';
            Preview(it.value(), out, limit);
        }
        out += j.is_array() ? ']' : '}';
    } else if (j.is_string()) {
        out += dump(nlohmann::json(j.get_ref<const std::string&>().substr(0, limit)));
    } else {
        out += dump(j);
    }
}
}  // namespace

std::string JsonKind(const nlohmann::json& j) {
    constexpr std::size_t Shown = 40;
    std::string text;
    Preview(j, text, Shown);
    // Exactly 40 characters stay whole; from 41 on, the first 37 plus "..." make 40 again.
    if (text.size() > Shown) text = text.substr(0, Shown - 3) + "...";
    return std::string(j.type_name()) + " " + text;
}

Asset* FindAsset(std::string_view id) {
    // With no frame loop running there is no lookup; ReadValue reports the null as an unresolved
    // reference.
    if (!FrameLoop::HasCurrent()) return nullptr;
    return AssetDatabase::Current().FindAsset(id);
}

}  // namespace Detail

// The result points into the input JSON, so it is valid only as long as that is. A key whose value
// is null is still found: it gives a pointer to a JSON null, not nullptr.
const nlohmann::json* FieldBinder::Take(std::string_view name) {
    if (!_in || !_in->is_object()) return nullptr;
    auto it = _in->find(std::string(name));
    if (it == _in->end()) return nullptr;
    _taken.emplace_back(name);
    return &*it;
}

void FieldBinder::ReportUnknownKeys(std::initializer_list<std::string_view> ignore) {
    if (!IsReading() || !_in->is_object()) return;
    for (auto it = _in->begin(); it != _in->end(); ++it) {
        const std::string& key = it.key();
        if (std::find(_taken.begin(), _taken.end(), key) != _taken.end()) continue;
        if (std::find(ignore.begin(), ignore.end(), std::string_view(key)) != ignore.end()) continue;
        _context.Error(FieldPath(key), "unknown field");
    }
}

void FieldBinder::Fail(const std::string& field, std::string_view expected, const nlohmann::json& got) {
    _context.Error(field, "expected " + std::string(expected) + ", got " + Detail::JsonKind(got));
}

// raw must be the target's address as the field's own pointer type, since the reader casts the
// stored void pointer straight back to that type.
nlohmann::json FieldBinder::WriteRefTarget(SceneObject* object, Component* component, const void* raw) {
    if (_context.IsCopy()) {
        SceneObject* source = _context.CopySource();
        // Inside the copied tree: child indices from its root, so that the copy's
        // field points into the copy.
        std::vector<std::size_t> indices;
        SceneObject* at = object;
        // Climbs from the object to the copy's root, noting the child index at each level. Running
        // out of parents first means the target lies outside the copied tree.
        while (at && at != source) {
            SceneObject* parent = at->Parent();
            if (!parent) {
                at = nullptr;
                break;
            }
            std::size_t i = 0;
            while (i < parent->ChildCount() && &parent->Child(i) != at) ++i;
            indices.push_back(i);
            at = parent;
        }
        // The object check keeps a null object from matching a null source.
        if (at == source && object) {
            std::string path = "$";
            // The indices were gathered from the bottom up, hence the reverse walk. Child 0 of the
            // root's child 2 gives {0, 2} and so "$2/0"; the root itself is just "$".
            for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
                if (path.size() > 1) path += "/";
                path += std::to_string(*it);
            }
            // -1 stands for the object itself. A real index tells apart several components of one
            // type on the same object.
            int componentIndex = -1;
            if (component) {
                auto& list = object->Components();
                for (std::size_t i = 0; i < list.size(); ++i)
                    if (list[i].get() == component) componentIndex = static_cast<int>(i);
            }
            return {{"$internal", path}, {"$component", componentIndex}};
        }
        // The reader looks the pointer up by this index, so entries must keep their positions
        // until the copy has been read.
        _context.External().push_back(raw);
        return {{"$external", _context.External().size() - 1}};
    }
    // Outside a copy the reference takes the "#path" form that ReadRef accepts, which does not
    // record which component was meant.
    if (!object) return nullptr;
    return "#" + object->Path();
}

}  // namespace Engine
