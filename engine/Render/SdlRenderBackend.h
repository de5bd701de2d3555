#pragma once
// The SDL back end: owns the window and an SDL_Renderer. Works with a real display
// and with SDL_VIDEODRIVER=offscreen (there use `software`, SDL's software renderer).
//
// The window is created high-DPI aware; OutputSize is the renderer's output in pixels,
// read each frame, so a resize only changes how much of the world the camera shows
// (its orthographic size stays). With the software renderer the window framebuffer
// is SDL's plain one (SDL_HINT_FRAMEBUFFER_ACCELERATION=0), and textures are kept in the
// window's pixel format with alpha, so that unscaled sprites are plain alpha blits.
// Textures are drawn with linear filtering and alpha blending. Other modules' Sdl*
// files may reach the native handles.
#include <SDL.h>

#include <string>
#include <unordered_map>

#include "engine/Render/IRenderBackend.h"

namespace Engine {

class SdlRenderBackend final : public IRenderBackend {
public:
    struct Options {
        std::string title;  // the game names its window
        int width = 540;       // window points
        int height = 960;
        bool resizable = true;
        bool hidden = false;   // tests and benchmarks
        bool vsync = true;
        bool software = false; // SDL's software renderer (forced under the offscreen driver)

        // A hidden window on the software renderer without vsync: tests, benchmarks
        // and screenshots with no display.
        static Options Hidden(int width, int height) {
            Options o;
            o.width = width;
            o.height = height;
            o.hidden = true;
            o.software = true;
            o.vsync = false;
            return o;
        }
    };

    // Initialises SDL video if needed; throws std::runtime_error naming SDL's error.
    explicit SdlRenderBackend(const Options& options);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    SDL_Window* Window() const { return _window; }
    SDL_Renderer* NativeRenderer() const { return _renderer; }
    SDL_Texture* NativeTexture(TextureId id) const;

    Vector2Int OutputSize() const override;
    bool ProducesPixels() const override { return true; }
    bool PrefersExactSizeTextures() const override { return _software; }
    TextureId CreateTexture(const PixelImage& image) override;
    void UpdateTexture(TextureId id, const PixelImage& image) override;
    void DestroyTexture(TextureId id) override;
    void BeginFrame(Color clear) override;
    void DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices, std::span<const int> indices) override;
    void DrawSprite(const SpriteDraw& sprite) override;
    void SetClip(const Rect& clip) override;
    void EndFrame() override;
    bool ReadPixels(PixelImage& out) override;
    bool Screenshot(const std::filesystem::path& file) override;

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _ownsVideo = false;
    bool _software = false;
    // Textures are kept in this format: the window's own where SDL can blit from it to
    // the window directly (ARGB8888 onto an RGB888 window), else ABGR8888 (the RGBA
    // bytes as they come).
    Uint32 _textureFormat = SDL_PIXELFORMAT_ABGR8888;
    void Upload(SDL_Texture* texture, const PixelImage& image);
    TextureId _nextTexture = 1;
    std::unordered_map<TextureId, SDL_Texture*> _textures;
    std::unordered_map<TextureId, Vector2Int> _textureSizes;
};

}  // namespace Engine
