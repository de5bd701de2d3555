#pragma once
// A back end that draws nothing: for unit tests and benchmarks without a window.
// It keeps a pretend screen size and counts what it was asked to draw.
#include "engine/Render/IRenderBackend.h"

namespace Engine {

class NullRenderBackend final : public IRenderBackend {
public:
    explicit NullRenderBackend(Vector2Int size = {1080, 1920}) : _size(size) {}

    void SetOutputSize(Vector2Int size) { _size = size; }
    Vector2Int OutputSize() const override { return _size; }
    bool ProducesPixels() const override { return false; }

    TextureId CreateTexture(const PixelImage&) override { return ++_lastTexture; }
    void UpdateTexture(TextureId, const PixelImage&) override {}
    void DestroyTexture(TextureId) override {}

    void BeginFrame(Color) override {
        ++_frames;
        _drawCalls = 0;
        _vertices = 0;
    }
    void DrawTriangles(TextureId, std::span<const RenderVertex> vertices, std::span<const int> indices) override {
        ++_drawCalls;
        _vertices += static_cast<int>(indices.empty() ? vertices.size() : indices.size());
    }
    void DrawSprite(const SpriteDraw&) override {
        ++_drawCalls;
        _vertices += 4;
    }
    void SetClip(const Rect&) override {}
    void EndFrame() override {}
    bool ReadPixels(PixelImage&) override { return false; }
    bool Screenshot(const std::filesystem::path&) override { return false; }

    int Frames() const { return _frames; }
    int DrawCalls() const { return _drawCalls; }  // of the last frame
    int Vertices() const { return _vertices; }    // of the last frame

private:
    Vector2Int _size;
    TextureId _lastTexture = 0;
    int _frames = 0;
    int _drawCalls = 0;
    int _vertices = 0;
};

}  // namespace Engine
