/*
 * Implements the render back end on SDL: it opens the window and its renderer, keeps the textures
 * under numeric ids, and draws triangles and sprites. Pixels come in as r, g, b, a bytes and are
 * converted once, at upload, to the format chosen in the constructor. A frame runs from the clear
 * in BeginFrame through the draw calls to the present in EndFrame, and pixels are read back before
 * that present. The texture and size tables share their ids and must change together, because
 * sprite drawing looks up both.
 */
#include "engine/Render/SdlRenderBackend.h"

#include <memory>

#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <vector>
#include <stdexcept>

#include "engine/Core/Log.h"

namespace Engine {

// DrawTriangles casts vertex arrays straight to SDL_Vertex, so a change to either layout has to
// stop the build here.
static_assert(sizeof(RenderVertex) == sizeof(SDL_Vertex), "RenderVertex must match SDL_Vertex");
static_assert(offsetof(RenderVertex, uv) == offsetof(SDL_Vertex, tex_coord), "RenderVertex must match SDL_Vertex");

SdlRenderBackend::SdlRenderBackend(const Options& options) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("SDL video could not start: ") + SDL_GetError());
        // Remembers that video was started here, so that the failure paths and the destructor shut
        // it down only then and leave a host's own SDL session running.
        _ownsVideo = true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
    bool software = options.software || offscreen;
    _software = software;
    // The software renderer draws into the window's own framebuffer; without this SDL
    // would back that framebuffer with a GL texture (EGL under the offscreen driver),
    // which is slower and leaks inside the GL driver.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!_window) {
        // The message is copied before the cleanup, since later SDL calls may replace it. The
        // cleanup is done by hand because a constructor that throws does not run the destructor.
        std::string error = SDL_GetError();
        if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("the window could not open: " + error);
    }
    Uint32 rflags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    // Vsync is requested only for an accelerated renderer.
    if (options.vsync && !software) rflags |= SDL_RENDERER_PRESENTVSYNC;
    _renderer = SDL_CreateRenderer(_window, -1, rflags);
    // A machine without a usable accelerated driver still gets a picture: the software renderer is
    // tried before giving up.
    if (!_renderer && !software) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(_window);
        if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("no renderer: " + error);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    Uint32 windowFormat = SDL_GetWindowPixelFormat(_window);
    // Both window formats keep red, green and blue in the same bits as ARGB8888, so textures in
    // that format can be blitted without reordering channels for each draw.
    if (software && (windowFormat == SDL_PIXELFORMAT_RGB888 || windowFormat == SDL_PIXELFORMAT_ARGB8888))
        _textureFormat = SDL_PIXELFORMAT_ARGB8888;
}

SdlRenderBackend::~SdlRenderBackend() {
    // Order matters: textures belong to the renderer and the renderer to the window, so they go in
    // that sequence, and the video subsystem last.
    for (auto& [id, tex] : _textures) SDL_DestroyTexture(tex);
    _textures.clear();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Null for an id that is not in the table, which DrawSprite takes as nothing to draw.
SDL_Texture* SdlRenderBackend::NativeTexture(TextureId id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? nullptr : it->second;
}

// Measured in the renderer's pixels, which on a high-DPI display can be more than the window size
// asked for. Should the query fail, the zeros remain.
Vector2Int SdlRenderBackend::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {w, h};
}

TextureId SdlRenderBackend::CreateTexture(const PixelImage& image) {
    if (image.Empty()) throw std::invalid_argument("image: empty");
    SDL_Texture* tex = SDL_CreateTexture(_renderer, _textureFormat, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!tex) throw std::runtime_error(std::string("texture could not be created: ") + SDL_GetError());
    Upload(tex, image);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // Linear filtering matters for textures drawn at another size than their own, such as the
    // renderer's size steps.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    TextureId id = _nextTexture++;
    _textures[id] = tex;
    _textureSizes[id] = {image.width, image.height};
    return id;
}

void SdlRenderBackend::UpdateTexture(TextureId id, const PixelImage& image) {
    auto it = _textures.find(id);
    if (it == _textures.end()) throw std::out_of_range("texture " + std::to_string(id) + " does not exist");
    // An SDL texture cannot change its size, so a new one is made and filed under the old id.
    // CreateTexture enters it under a fresh id first, and that entry is removed again so the
    // texture has one owner in the table.
    if (_textureSizes[id] != Vector2Int{image.width, image.height}) {
        SDL_DestroyTexture(it->second);
        _textures.erase(it);
        _textureSizes.erase(id);
        TextureId fresh = CreateTexture(image);
        // Keep the caller's id.
        _textures[id] = _textures[fresh];
        _textureSizes[id] = _textureSizes[fresh];
        _textures.erase(fresh);
        _textureSizes.erase(fresh);
        return;
    }
    Upload(it->second, image);
}

void SdlRenderBackend::Upload(SDL_Texture* texture, const PixelImage& image) {
    // Four bytes a pixel with no padding between rows: 100 pixels wide is 400 bytes. The converted
    // rows below are packed the same way.
    const int pitch = image.width * 4;
    // The pixels are in this format already and go up without a copy.
    if (_textureFormat == SDL_PIXELFORMAT_ABGR8888) {
        SDL_UpdateTexture(texture, nullptr, image.rgba.data(), pitch);
        return;
    }
    if (_textureFormat == SDL_PIXELFORMAT_ARGB8888) {
        // Bytes r, g, b, a to the window's 0xAARRGGBB words: red and blue trade places.
        // A plain loop the compiler vectorises; SDL's generic converter takes several
        // times as long on a full-screen raster.
        const std::size_t n = image.rgba.size() / 4;
        // Unlike a vector, this array is not zeroed first; the loop writes every word. Bytes 10,
        // 20, 30, 255 become 0xFF0A141E.
        std::unique_ptr<std::uint32_t[]> converted(new std::uint32_t[n]);
        const std::uint8_t* p = image.rgba.data();
        for (std::size_t i = 0; i < n; ++i)
            converted[i] = std::uint32_t{p[4 * i + 3]} << 24 | std::uint32_t{p[4 * i]} << 16 | std::uint32_t{p[4 * i + 1]} << 8 |
                           p[4 * i + 2];
        SDL_UpdateTexture(texture, nullptr, converted.get(), pitch);
        return;
    }
    std::vector<std::uint8_t> converted(image.rgba.size());
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), pitch, _textureFormat,
                      converted.data(), pitch);
    SDL_UpdateTexture(texture, nullptr, converted.data(), pitch);
}

void SdlRenderBackend::DestroyTexture(TextureId id) {
    auto it = _textures.find(id);
    // Destroying an unknown id does nothing, while updating one throws.
    if (it == _textures.end()) return;
    SDL_DestroyTexture(it->second);
    _textures.erase(it);
    _textureSizes.erase(id);
}

void SdlRenderBackend::BeginFrame(Color clear) {
    // Lifts a clip left over from the last frame, which would otherwise cut this frame's drawing.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(_renderer);
}

namespace {

// SDL's software renderer turns two triangles that form an axis-aligned rectangle into
// a blit, and takes the texture's axes to run along the screen's: a sprite turned by
// 90 or 270 degrees then shows its texture transposed. Such geometry is redrawn as a
// fan around its centre, which no longer looks like a rectangle.
bool TextureTransposed(std::span<const RenderVertex> v, std::span<const int> indices) {
    if (v.size() < 3) return false;
    auto at = [&](std::size_t i) -> const RenderVertex& { return v[indices.empty() ? i : static_cast<std::size_t>(indices[i])]; };
    // The first triangle speaks for the whole batch.
    const auto &a = at(0), &b = at(1), &c = at(2);
    Vector2 e1 = b.position - a.position, e2 = c.position - a.position;
    Vector2 f1 = b.uv - a.uv, f2 = c.uv - a.uv;
    float det = f1.x * f2.y - f2.x * f1.y;
    // Texture coordinates that span no area, such as one texel stretched over a shape, have no
    // axes to compare, and dividing by det would blow up.
    if (std::fabs(det) < 1e-12f) return false;
    // d(position)/du, the first column of [e1 e2] * inverse([f1 f2]).
    float dxdu = (e1.x * f2.y - e2.x * f1.y) / det;
    float dydu = (e2.y * -f1.y + e1.y * f2.y) / det;
    // True when moving along u goes more down or up the screen than across it. For a square turned
    // by 90 degrees with corners (10, 0), (10, 10), (0, 0) and uv (0, 0), (1, 0), (0, 1), dxdu is
    // 0 and dydu is 10. Upright, the two values change places and the result is false.
    return std::fabs(dydu) > std::fabs(dxdu);
}

}  // namespace

void SdlRenderBackend::DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices, std::span<const int> indices) {
    if (vertices.empty()) return;
    // Texture 0 means untextured: SDL then fills the triangles with the vertex colours.
    SDL_Texture* tex = texture ? NativeTexture(texture) : nullptr;
    if (tex && _software && TextureTransposed(vertices, indices)) {
        // Each triangle becomes three around its own centroid, which tiles it exactly.
        std::vector<RenderVertex> split;
        std::size_t count = indices.empty() ? vertices.size() : indices.size();
        // Each corner taken in yields three vertices: a rectangle of 6 indices becomes 18
        // vertices.
        split.reserve(count * 3);
        auto at = [&](std::size_t i) -> const RenderVertex& {
            return vertices[indices.empty() ? i : static_cast<std::size_t>(indices[i])];
        };
        // The bound t + 2 < count leaves out an incomplete triangle at the end.
        for (std::size_t t = 0; t + 2 < count; t += 3) {
            const RenderVertex* tri[3] = {&at(t), &at(t + 1), &at(t + 2)};
            RenderVertex g;
            // Position and uv are averaged with the same weights, so the centre lies on the same
            // linear mapping and the picture does not shift.
            g.position = (tri[0]->position + tri[1]->position + tri[2]->position) / 3.f;
            g.uv = (tri[0]->uv + tri[1]->uv + tri[2]->uv) / 3.f;
            // The sum is done in int, so three bytes cannot overflow: 255, 255 and 0 give 170.
            g.r = std::uint8_t((tri[0]->r + tri[1]->r + tri[2]->r) / 3);
            g.g = std::uint8_t((tri[0]->g + tri[1]->g + tri[2]->g) / 3);
            g.b = std::uint8_t((tri[0]->b + tri[1]->b + tri[2]->b) / 3);
            g.a = std::uint8_t((tri[0]->a + tri[1]->a + tri[2]->a) / 3);
            for (int k = 0; k < 3; ++k) {
                split.push_back(g);
                split.push_back(*tri[k]);
                split.push_back(*tri[(k + 1) % 3]);
            }
        }
        // The split list repeats its shared corners, so it is drawn without indices.
        SDL_RenderGeometry(_renderer, tex, reinterpret_cast<const SDL_Vertex*>(split.data()), static_cast<int>(split.size()),
                           nullptr, 0);
        return;
    }
    SDL_RenderGeometry(_renderer, tex, reinterpret_cast<const SDL_Vertex*>(vertices.data()), static_cast<int>(vertices.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderBackend::DrawSprite(const SpriteDraw& sprite) {
    SDL_Texture* tex = NativeTexture(sprite.texture);
    if (!tex) return;
    const Vector2Int size = _textureSizes[sprite.texture];
    // Whole texture pixels: a source that matches the destination's size is a blit.
    const int sx0 = static_cast<int>(std::lround(sprite.source.x * float(size.x)));
    const int sy0 = static_cast<int>(std::lround(sprite.source.y * float(size.y)));
    const int sx1 = static_cast<int>(std::lround(sprite.source.XMax() * float(size.x)));
    const int sy1 = static_cast<int>(std::lround(sprite.source.YMax() * float(size.y)));
    // Less than a texture pixel may round to nothing; there is no source left to copy then.
    if (sx1 <= sx0 || sy1 <= sy0) return;
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    // The edges are rounded, not the width, so neighbours that share an edge meet without gap or
    // overlap. A sprite from 10.4 to 20.8 covers 10 to 21, and one starting at 20.8 begins at 21.
    const int dx0 = static_cast<int>(std::lround(sprite.destination.x));
    const int dy0 = static_cast<int>(std::lround(sprite.destination.y));
    const int dw = static_cast<int>(std::lround(sprite.destination.XMax())) - dx0;
    const int dh = static_cast<int>(std::lround(sprite.destination.YMax())) - dy0;
    if (dw <= 0 || dh <= 0) return;
    // Colour and alpha modulation stay on the texture after a draw, so they are set every time,
    // white included; otherwise a cached texture would keep the tint of its last use.
    SDL_SetTextureColorMod(tex, ToByte(sprite.tint.r), ToByte(sprite.tint.g), ToByte(sprite.tint.b));
    SDL_SetTextureAlphaMod(tex, ToByte(sprite.tint.a));
    // Brings any count into 0..3, negative ones too: -1 becomes 3.
    const int turns = ((sprite.quarterTurns % 4) + 4) % 4;
    // The plain case takes whole-pixel rectangles and the simple copy, which is a straight blit
    // when source and destination are the same size.
    if (turns == 0 && !sprite.flipX && !sprite.flipY) {
        const SDL_Rect dst{dx0, dy0, dw, dh};
        SDL_RenderCopy(_renderer, tex, &src, &dst);
        return;
    }
    // SDL turns the unturned rectangle about its centre: for odd turns it has the
    // destination's sides swapped, centred where the destination is.
    SDL_FRect dst{float(dx0), float(dy0), float(dw), float(dh)};
    // A 30x50 destination at (100, 100) becomes a 50x30 rectangle at (90, 110). Both are centred
    // on (115, 125), so after the turn it covers the destination exactly.
    if (turns % 2 == 1) dst = {dx0 + (dw - dh) * 0.5f, dy0 + (dh - dw) * 0.5f, float(dh), float(dw)};
    // SDL expects this point relative to the rectangle's corner, not to the screen.
    SDL_FPoint centre{dst.w * 0.5f, dst.h * 0.5f};
    int flip = (sprite.flipX ? SDL_FLIP_HORIZONTAL : 0) | (sprite.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(_renderer, tex, &src, &dst, 90.0 * turns, &centre, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderBackend::SetClip(const Rect& clip) {
    // An empty rectangle switches clipping off.
    if (clip.width <= 0 || clip.height <= 0) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // The position is cut to whole pixels and the size rounded to the nearest: x = 10.9 gives 10,
    // a width of 20.5 gives 21.
    SDL_Rect r{static_cast<int>(clip.x), static_cast<int>(clip.y), static_cast<int>(clip.width + 0.5f),
               static_cast<int>(clip.height + 0.5f)};
    SDL_RenderSetClipRect(_renderer, &r);
}

void SdlRenderBackend::EndFrame() { SDL_RenderPresent(_renderer); }

bool SdlRenderBackend::ReadPixels(PixelImage& out) {
    Vector2Int size = OutputSize();
    out.width = size.x;
    out.height = size.y;
    out.rgba.assign(static_cast<std::size_t>(size.x) * size.y * 4, 0);
    // SDL converts to the requested format whatever the window uses, so the result matches the
    // byte order that CreateTexture takes. If this fails, out keeps its size with all pixels zero.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, out.rgba.data(), size.x * 4) != 0) {
        Log::Error("reading the frame's pixels failed: {}", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderBackend::Screenshot(const std::filesystem::path& file) {
    PixelImage image;
    if (!ReadPixels(image)) return false;
    // The surface borrows the pixels of image instead of copying them, so image has to outlive it,
    // and freeing the surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                              image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Log::Error("screenshot {}: {}", file.string(), SDL_GetError());
        return false;
    }
    std::error_code ec;
    // An error here is not reported by itself: if the folder is missing, the save below fails and
    // logs the reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    int rc = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        Log::Error("screenshot {}: {}", file.string(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace Engine
