/*
 * Connects the overlay model to SDL: events from the pump become keys, text and row clicks, and a
 * renderer callback draws the model's rows. Draw also stores the panel's geometry, which
 * HandleEvent uses to turn a click into a row, so clicks are tested against the frame last drawn.
 * Each distinct text is rendered once with SDL_ttf and cached as a texture until a frame no longer
 * uses it, the font size changes or the render back end is replaced. Font and SDL_ttf are started
 * on the first draw that needs them.
 */
#include "engine/Console/SdlConsoleOverlay.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Core/Log.h"
#include "engine/Input/SdlEventPump.h"
#include "engine/Platform/Platform.h"
#include "engine/Render/RenderContext.h"

namespace Engine {

namespace {
bool IsDesktop(RuntimePlatform p) { return p != RuntimePlatform::Android && p != RuntimePlatform::IPhone; }

// Corners run clockwise from the top left, with y growing downwards. Callers pass texture 0 for
// plain coloured areas.
void Quad(RenderContext& c, TextureId texture, float x, float y, float w, float h, Color color) {
    const Vector2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    c.DrawScreenQuad(texture, corners, color);
}
}  // namespace

SdlConsoleOverlay::SdlConsoleOverlay(SdlEventPump& pump, Renderer& renderer, Console& console, Options options)
    : _pump(pump), _renderer(renderer), _model(console), _options(std::move(options)) {
    // A negative override leaves the choice to the platform, 1 enables F1, and other values
    // disable it.
    _toggles = _options.toggleOverride < 0 ? IsDesktop(Platform::RunningPlatform()) : _options.toggleOverride == 1;
    // Both callbacks capture `this`, so the destructor has to take them back.
    _listener = _pump.Events().Attach([this](const SDL_Event& e) { HandleEvent(e); });
    _drawer = _renderer.AddOverlayDrawer(_options.sortOrder, [this](RenderContext& c) { Draw(c); });
}

// The callbacks go first so that neither can reach a half-destroyed object, and the font is closed
// before TTF_Quit, which must come last.
SdlConsoleOverlay::~SdlConsoleOverlay() {
    _pump.Events().Detach(_listener);
    _renderer.RemoveOverlayDrawer(_drawer);
    DropTextures();
    if (_font) TTF_CloseFont(_font);
    if (_ttfStarted) TTF_Quit();
}

// Keys and text are forwarded even while the overlay is closed; the model itself ignores them
// then.
void SdlConsoleOverlay::HandleEvent(const SDL_Event& e) {
    using Key = ConsoleOverlay::Key;
    if (e.type == SDL_KEYDOWN) {
        switch (e.key.keysym.sym) {
        case SDLK_F1:
            // Without the repeat check, holding F1 would open and close the overlay over and over.
            if (_toggles && !e.key.repeat) _model.OnKey(Key::Toggle);
            break;
        case SDLK_UP: _model.OnKey(Key::Up); break;
        case SDLK_DOWN: _model.OnKey(Key::Down); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: _model.OnKey(Key::Enter); break;
        case SDLK_ESCAPE: _model.OnKey(Key::Escape); break;
        case SDLK_BACKSPACE: _model.OnKey(Key::Backspace); break;
        default: break;
        }
    } else if (e.type == SDL_TEXTINPUT) {
        _model.OnText(e.text.text);
    } else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && _model.IsOpen() && _rowHeight > 0) {
        // Window points to back-end pixels.
        float scale = 1.0f;
        if (SDL_Window* w = SDL_GetWindowFromID(e.button.windowID)) {
            int pw = 0, ph = 0, ww = 0, wh = 0;
            SDL_GetWindowSizeInPixels(w, &pw, &ph);
            SDL_GetWindowSize(w, &ww, &wh);
            // The height ratio serves both axes: a window 800 points high with 1600 pixels gives
            // 2, so a click at y = 100 lands on pixel 200.
            if (wh > 0) scale = static_cast<float>(ph) / static_cast<float>(wh);
        }
        float x = e.button.x * scale, y = e.button.y * scale;
        if (x < _panelLeft || x > _panelRight || y < _rowsTop) return;
        // With rows starting at 50 and 33 high, y = 120 gives 70 / 33, cut to row 2. The test
        // above has already ruled out a negative offset, which the cast would round up to row 0.
        auto row = static_cast<int>((y - _rowsTop) / _rowHeight);
        if (row >= 0 && row < _rowCount) _model.OnClick(static_cast<std::size_t>(row));
    }
}

bool SdlConsoleOverlay::EnsureFont(int pixelSize) {
    // The usual path: the font is reopened only when the screen height leads to another size.
    if (_font && _fontSize == pixelSize) return true;
    if (!_ttfStarted) {
        if (TTF_Init() != 0) {
            Log::Error("console: SDL_ttf does not start: {}", TTF_GetError());
            return false;
        }
        _ttfStarted = true;
    }
    if (_font) TTF_CloseFont(_font);
    // On failure `_font` is null, so the next Draw tries again.
    _font = TTF_OpenFont(_options.font.string().c_str(), pixelSize);
    if (!_font) {
        Log::Error("console: cannot open the font '{}': {}", _options.font.string(), TTF_GetError());
        return false;
    }
    _fontSize = pixelSize;
    // The cached lines were rendered at the previous size.
    DropTextures();
    return true;
}

void SdlConsoleOverlay::DropTextures() {
    if (_textureBackend)
        for (auto& [text, line] : _lines)
            if (line.texture) _textureBackend->DestroyTexture(line.texture);
    _lines.clear();
}

// Returns the cache entry for the text, creating it if needed, and marks it as used in this frame.
// Needs an open font, so Draw calls EnsureFont first. The pointer is good only until the entry is
// dropped, at the latest by the clean-up of a later frame.
const SdlConsoleOverlay::LineTexture* SdlConsoleOverlay::Line(IRenderBackend& backend, const std::string& text) {
    if (_textureBackend != &backend) {
        _lines.clear();  // textures of a replaced back end are gone with it
        _textureBackend = &backend;
    }
    auto it = _lines.find(text);
    // An empty text or a failed rendering is cached too, without a texture, so it is not attempted
    // again in every frame.
    if (it == _lines.end()) {
        LineTexture line;
        if (!text.empty()) {
            // White, because the cache is keyed by text alone and the colour is supplied when the
            // quad is drawn.
            SDL_Surface* rendered = TTF_RenderUTF8_Blended(_font, text.c_str(), SDL_Color{255, 255, 255, 255});
            // RGBA32 means the bytes lie in the order R, G, B, A whatever the machine's
            // endianness, matching four bytes per pixel in `image.rgba`.
            SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            if (rgba) {
                PixelImage image;
                image.width = rgba->w;
                image.height = rgba->h;
                image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
                SDL_LockSurface(rgba);
                // Copied row by row because a surface's pitch may include padding beyond width *
                // 4, while the image is tightly packed.
                for (int y = 0; y < rgba->h; ++y)
                    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                                static_cast<std::size_t>(rgba->w) * 4);
                SDL_UnlockSurface(rgba);
                line.texture = backend.CreateTexture(image);
                line.size = {image.width, image.height};
            }
            // SDL_FreeSurface accepts null, so the failure paths need no check of their own.
            SDL_FreeSurface(rgba);
            SDL_FreeSurface(rendered);
        }
        it = _lines.emplace(text, line).first;
    }
    it->second.used = true;
    return &it->second;
}

void SdlConsoleOverlay::Draw(RenderContext& context) {
    if (!_model.IsOpen()) return;
    auto& backend = context.Backend();
    if (!backend.ProducesPixels()) return;
    Vector2Int screen = context.ScreenSize();
    // One 48th of the screen height, but at least 14: 1080 gives 22, while 480 would give 10 and
    // is raised to 14.
    const int fontPx = std::max(14, screen.y / 48);
    if (!EnsureFont(fontPx)) return;
    // Line() sets the mark again for each text drawn below; what stays unmarked is discarded at
    // the end.
    for (auto& [text, line] : _lines) line.used = false;

    const float margin = std::round(fontPx * 0.75f);
    const float rowHeight = std::round(fontPx * 1.5f);
    // Reads the variables through their getters in each drawn frame, so changed values show up
    // without any notification.
    auto lines = _model.Lines();
    const float width = std::max(0.0f, static_cast<float>(screen.x) - 2 * margin);
    // The extra row is the title: 3 entries at font size 22 give 33 * 4 + 17 = 149.
    const float height = rowHeight * static_cast<float>(lines.size() + 1) + margin;

    Quad(context, 0, margin, margin, width, height, Color{0.05f, 0.06f, 0.08f, 0.88f});
    auto text = [&](const std::string& s, float x, float y, Color color) {
        // A text without a texture is skipped; the rest of the panel still draws.
        if (auto* t = Line(backend, s); t && t->texture)
            Quad(context, t->texture, x, y + (rowHeight - static_cast<float>(t->size.y)) * 0.5f,
                 static_cast<float>(t->size.x), static_cast<float>(t->size.y), color);
    };
    const float left = margin * 2;
    text(std::string(ConsoleOverlay::Title), left, margin, Color{0.6f, 0.8f, 1.0f, 1.0f});
    const float rowsTop = margin + rowHeight;
    if (lines.empty()) text("(nothing registered)", left, rowsTop, Color{0.6f, 0.6f, 0.6f, 1.0f});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float y = rowsTop + rowHeight * static_cast<float>(i);
        const auto& line = lines[i];
        // Drawn before the row's text so that the highlight lies behind it.
        if (line.Selected) Quad(context, 0, margin, y, width, rowHeight, Color{0.25f, 0.4f, 0.7f, 0.6f});
        Color color = line.Kind == ConsoleEntryKind::Action ? Color{1, 1, 1, 1} : Color{1.0f, 0.9f, 0.55f, 1.0f};
        text((line.Kind == ConsoleEntryKind::Action ? "> " : "  ") + line.Text, left, y, color);
    }
    // From here on clicks are matched against this layout.
    _rowsTop = rowsTop;
    _rowHeight = rowHeight;
    _panelLeft = margin;
    _panelRight = margin + width;
    _rowCount = static_cast<int>(lines.size());

    // Keep only what this frame drew, so edited text does not pile up textures.
    for (auto it = _lines.begin(); it != _lines.end();) {
        // When an edit goes from "Level = 1_" to "Level = 12_", the first text was not drawn in
        // this frame, so its texture is destroyed here.
        if (!it->second.used) {
            if (it->second.texture) backend.DestroyTexture(it->second.texture);
            // erase returns the next entry; the erased iterator must not be advanced.
            it = _lines.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
