#pragma once
// A picture of the stage in memory, without a window: SDL's software renderer drawing into a
// surface. It draws only when a picture is asked for, never per tick.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace lullen::engine {

/// An off-screen output of a given pixel size (the stage is stretched to it).
class HeadlessTarget {
public:
    /// Throws std::runtime_error when SDL cannot make the surface or renderer. With `output`
    /// Swapped the picture is drawn the way a window's is, through a kept frame texture.
    explicit HeadlessTarget(Stage& stage, int width = 1280, int height = 768,
                            Renderer::Output output = Renderer::Output::Retained);
    ~HeadlessTarget();
    HeadlessTarget(const HeadlessTarget&) = delete;
    HeadlessTarget& operator=(const HeadlessTarget&) = delete;

    /// Brings the picture up to date (drawing only if the stage changed) and returns its pixels
    /// (ARGB8888, opaque).
    SDL_Surface* snapshot();
    /// Writes the current picture as a PNG; false (with a diagnostic on stderr) when it cannot.
    bool savePng(const std::string& path);
    /// One pixel of the current picture as 0xAARRGGBB (call snapshot first).
    std::uint32_t pixel(int x, int y) const;
    /// Changes the output size; the next snapshot redraws.
    void resize(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Renderer& renderer() { return *renderer_; }
    SDL_Renderer* sdlRenderer() const { return sdl_; }

private:
    void create();
    void destroy();

    Stage& stage_;
    int width_, height_;
    Renderer::Output output_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace lullen::engine
