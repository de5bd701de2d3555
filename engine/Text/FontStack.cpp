/*
 * Combines a text face and an optional emoji face into one font. Glyph asks FaceFor which face
 * supplies a character, fetches that face's metrics and stamps them with its index. Both answers
 * are kept in mutable maps, so even const calls write to the stack. Default builds the shared
 * stack on first use, from the paths given to SetDefaultPaths or else from the settings, and goes
 * through LoadOrFallBack so that an unusable text font doesn't stop it.
 */
#include "engine/Text/FontStack.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <stdexcept>

#include "engine/Core/Log.h"
#include "engine/Platform/Settings.h"
#include "engine/Text/SdlFontFace.h"

namespace Engine {
namespace {

// U+2764 falls in the second range and U+2B50 in the third; the arrow U+2190 is in none and takes
// the plain face order.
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

// Empty until SetDefaultPaths or the first DefaultPaths call fills it, which is how DefaultPaths
// knows whether to read the settings.
std::optional<FontPaths>& Paths() {
    static std::optional<FontPaths> paths;
    return paths;
}

std::shared_ptr<FontStack>& DefaultStack() {
    static std::shared_ptr<FontStack> stack;
    return stack;
}

// Stands in when no font at all can be loaded: it has no glyphs, so texts draw
// nothing, yet lines keep a height and everything around them lays out and draws.
class NoGlyphsFace final : public FontFace {
public:
    const std::string& Name() const override { return _name; }
    bool HasGlyph(char32_t) const override { return false; }
    // Leaves found at its default of true; FontStack::Glyph overwrites it from HasGlyph, so the
    // stack still reports the glyph as missing.
    GlyphMetrics Metrics(char32_t, float) const override { return {}; }
    float Ascent(float size) const override { return 0.8f * size; }
    float Descent(float size) const override { return -0.2f * size; }
    float LineHeight(float size) const override { return 1.2f * size; }
    bool IsColor() const override { return false; }
    GlyphBitmap Rasterize(char32_t, float) const override { return {}; }

private:
    std::string _name = "no font";
};

// Fonts to try in place of a text font that cannot be loaded: the default text font,
// then the other fonts Debian installs, in name order (colour emoji fonts left out:
// they have no outlines to draw text with).
std::vector<std::filesystem::path> InstalledFonts(const FontPaths& paths) {
    const FontPaths defaults;
    std::vector<std::filesystem::path> found;
    // With an error code the walk doesn't throw: a missing directory or a failed step ends the
    // loop, and the fonts found so far are kept.
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it("/usr/share/fonts", std::filesystem::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const auto& file = it->path();
        const auto ext = file.extension().string();
        if ((ext == ".ttf" || ext == ".otf") && file != defaults.text && file != paths.emoji && file != defaults.emoji &&
            file.filename().string().find("Emoji") == std::string::npos)
            found.push_back(file);
    }
    // Sorting comes before the insert, so the default text font stays at the front whatever its
    // name.
    std::sort(found.begin(), found.end());
    found.insert(found.begin(), defaults.text);
    // The font that has just failed isn't tried again, even when it is the default one inserted
    // above.
    std::erase(found, paths.text);
    return found;
}

}  // namespace

FontStack::FontStack(std::vector<std::shared_ptr<FontFace>> faces) : _faces(std::move(faces)) {
    if (_faces.empty()) throw std::invalid_argument("faces: a font stack needs at least one face");
}

// Returns -1 when no face has the character, and caches that too. Glyph turns -1 into face 0 with
// found false; passing it to Face would throw.
int FontStack::FaceFor(char32_t cp) const {
    if (auto it = _faceCache.find(cp); it != _faceCache.end()) return it->second;
    int chosen = -1;
    // With a plain face at 0 and a colour face at 1 that both have U+2600, this pass picks 1 and
    // the loop below doesn't run. If no colour face has it, the loop below searches all faces in
    // order.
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
    // Set after the call because a face knows nothing of its place in the stack.
    m.face = face < 0 ? 0 : face;
    m.found = face >= 0;
    // Emptied before the insert, so the map never exceeds the limit. Results are returned by
    // value, so clearing leaves no caller with a dangling reference.
    if (_metricsCache.size() >= MaxCachedMetrics) _metricsCache.clear();
    _metricsCache.emplace(key, m);
    return m;
}

// Line measures come from the primary face alone, so an emoji in a line doesn't change its height.
float FontStack::Ascent(float size) const { return _faces[0]->Ascent(size); }
float FontStack::Descent(float size) const { return _faces[0]->Descent(size); }
float FontStack::LineHeight(float size) const { return _faces[0]->LineHeight(size); }

std::shared_ptr<FontStack> FontStack::Load(const FontPaths& paths) { return WithEmoji(SdlFontFace::Load(paths.text), paths); }

std::shared_ptr<FontStack> FontStack::LoadOrFallBack(const FontPaths& paths) {
    std::shared_ptr<FontFace> text;
    try {
        text = SdlFontFace::Load(paths.text);
    } catch (const std::exception& e) {
        Log::Error("text font unusable: {}", e.what());
    }
    if (!text) {
        for (const auto& candidate : InstalledFonts(paths)) {
            try {
                text = SdlFontFace::Load(candidate);
                Log::Warning("texts are drawn with {} in its place", candidate.string());
                break;
            } catch (const std::exception&) {
                // the next one
            }
        }
    }
    if (!text) {
        Log::Error("no installed font can be loaded; texts are drawn empty");
        text = std::make_shared<NoGlyphsFace>();
    }
    return WithEmoji(std::move(text), paths);
}

std::shared_ptr<FontStack> FontStack::WithEmoji(std::shared_ptr<FontFace> text, const FontPaths& paths) {
    std::vector<std::shared_ptr<FontFace>> faces;
    faces.push_back(std::move(text));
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
    // Only the shared pointer is dropped: holders of the earlier stack keep it and its fonts, and
    // the next Default call loads the new paths.
    DefaultStack().reset();
}

const FontPaths& FontStack::DefaultPaths() {
    if (!Paths()) Paths() = FromSettings();
    return *Paths();
}

std::shared_ptr<FontStack> FontStack::Default() {
    auto& stack = DefaultStack();
    if (!stack) stack = LoadOrFallBack(DefaultPaths());
    return stack;
}

}  // namespace Engine
