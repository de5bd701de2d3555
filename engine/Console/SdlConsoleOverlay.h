#pragma once
// The console overlay on SDL: F1 (on a desktop) opens and closes it; while open,
// Up/Down select, Enter runs an action or edits a variable, typing edits, Escape
// cancels or closes, and a left click on a row activates it (see ConsoleOverlay).
// It sees SDL's events through the event pump's listener list and draws itself as
// a Renderer overlay drawer above everything else, with DejaVu Sans Mono through
// SDL_ttf: a dark panel at the top-left, a title, one row per entry.
//
// Events arrive in the platform-events phase (1), drawing happens in the render
// phase (10). The overlay does not swallow input: a click on a row also reaches the
// game.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/Console/ConsoleOverlay.h"
#include "engine/Core/CallbackList.h"
#include "engine/Render/Renderer.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

class SdlEventPump;
class RenderContext;

class SdlConsoleOverlay {
public:
    struct Options {
        std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
        int sortOrder = 1 << 30;  // above every canvas
        // F1 toggles only on a desktop platform, unless this forces it either way.
        int toggleOverride = -1;  // -1: by platform, 0: never, 1: always
    };

    SdlConsoleOverlay(SdlEventPump& pump, Renderer& renderer, Console& console, Options options);
    SdlConsoleOverlay(SdlEventPump& pump, Renderer& renderer) : SdlConsoleOverlay(pump, renderer, Console::Instance(), Options{}) {}
    ~SdlConsoleOverlay();
    SdlConsoleOverlay(const SdlConsoleOverlay&) = delete;
    SdlConsoleOverlay& operator=(const SdlConsoleOverlay&) = delete;

    ConsoleOverlay& Model() { return _model; }
    void HandleEvent(const SDL_Event& e);

private:
    struct LineTexture {
        TextureId texture = 0;
        Vector2Int size;
        bool used = false;
    };
    void Draw(RenderContext& context);
    const LineTexture* Line(IRenderBackend& backend, const std::string& text);
    void DropTextures();
    bool EnsureFont(int pixelSize);

    SdlEventPump& _pump;
    Renderer& _renderer;
    ConsoleOverlay _model;
    Options _options;
    CallbackList<const SDL_Event&>::Token _listener = 0;
    Renderer::OverlayId _drawer = 0;
    TTF_Font* _font = nullptr;
    int _fontSize = 0;
    bool _ttfStarted = false;
    bool _toggles = true;
    IRenderBackend* _textureBackend = nullptr;
    std::unordered_map<std::string, LineTexture> _lines;
    // Layout of the last frame, in back-end pixels, for clicks.
    float _rowsTop = 0, _rowHeight = 0, _panelLeft = 0, _panelRight = 0;
    int _rowCount = 0;
};

}  // namespace Engine
