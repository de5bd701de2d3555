#include "engine/Text/FontStack.h"

#include <optional>
#include <stdexcept>

#include "engine/Core/Log.h"
#include "engine/Platform/Settings.h"
#include "engine/Text/SdlFontFace.h"

namespace Engine {
namespace {

bool IsPictograph(char32_t cp) {
    return cp >= 0x1F000 || (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x2B00 && cp <= 0x2BFF);
}

// The settings are read once, when the default stack is first needed.
FontPaths FromSettings() {
    FontPaths paths;
    auto& settings = Settings::Current();
    paths.text = settings.GetString("Text.Font", paths.text.string());
    paths.emoji = settings.GetString("Text.EmojiFont", paths.emoji.string());
    paths.emojiStrikeSize = settings.Get<int>("Text.EmojiStrikeSize", paths.emojiStrikeSize);
    return paths;
}

std::optional<FontPaths>& Paths() {
    static std::optional<FontPaths> paths;
    return paths;
}

std::shared_ptr<FontStack>& DefaultStack() {
    static std::shared_ptr<FontStack> stack;
    return stack;
}

}  // namespace

FontStack::FontStack(std::vector<std::shared_ptr<FontFace>> faces) : _faces(std::move(faces)) {
    if (_faces.empty()) throw std::invalid_argument("faces: a font stack needs at least one face");
}

int FontStack::FaceFor(char32_t cp) const {
    if (auto it = _faceCache.find(cp); it != _faceCache.end()) return it->second;
    int chosen = -1;
    if (IsPictograph(cp)) {
        for (std::size_t i = 0; i < _faces.size() && chosen < 0; ++i)
            if (_faces[i]->IsColor() && _faces[i]->HasGlyph(cp)) chosen = static_cast<int>(i);
    }
    for (std::size_t i = 0; i < _faces.size() && chosen < 0; ++i)
        if (_faces[i]->HasGlyph(cp)) chosen = static_cast<int>(i);
    _faceCache.emplace(cp, chosen);
    return chosen;
}

GlyphMetrics FontStack::Glyph(char32_t cp, float size) const {
    auto key = std::make_pair(cp, size);
    if (auto it = _metricsCache.find(key); it != _metricsCache.end()) return it->second;
    int face = FaceFor(cp);
    GlyphMetrics m = _faces[static_cast<std::size_t>(face < 0 ? 0 : face)]->Metrics(cp, size);
    m.face = face < 0 ? 0 : face;
    m.found = face >= 0;
    if (_metricsCache.size() >= MaxCachedMetrics) _metricsCache.clear();
    _metricsCache.emplace(key, m);
    return m;
}

float FontStack::Ascent(float size) const { return _faces[0]->Ascent(size); }
float FontStack::Descent(float size) const { return _faces[0]->Descent(size); }
float FontStack::LineHeight(float size) const { return _faces[0]->LineHeight(size); }

std::shared_ptr<FontStack> FontStack::Load(const FontPaths& paths) {
    std::vector<std::shared_ptr<FontFace>> faces;
    faces.push_back(SdlFontFace::Load(paths.text));
    if (!paths.emoji.empty()) {
        try {
            faces.push_back(SdlFontFace::Load(paths.emoji, paths.emojiStrikeSize));
        } catch (const std::exception& e) {
            Log::Warning("emoji font left out: {}", e.what());
        }
    }
    return std::make_shared<FontStack>(std::move(faces));
}

void FontStack::SetDefaultPaths(FontPaths paths) {
    Paths() = std::move(paths);
    DefaultStack().reset();
}

const FontPaths& FontStack::DefaultPaths() {
    if (!Paths()) Paths() = FromSettings();
    return *Paths();
}

std::shared_ptr<FontStack> FontStack::Default() {
    auto& stack = DefaultStack();
    if (!stack) stack = Load(DefaultPaths());
    return stack;
}

}  // namespace Engine
