/*
 * Draws the stage into an SDL surface in memory and hands out its pixels or writes them as a PNG.
 * The surface, the SDL software renderer on it and the Renderer are built in that order and torn
 * down in reverse, because each uses the one before. Drawing happens in snapshot, which savePng
 * calls itself, while pixel only reads what the last snapshot left.
 */
#include "engine/render/HeadlessTarget.h"
#include "platform/log/Log.h"

#include <SDL.h>
#include <cairo.h>

#include <cstdio>
#include <stdexcept>

namespace lullen::engine {
namespace {

// A Cairo image holding a copy of `surface` (for a pitch Cairo can't use as it is).
cairo_surface_t* copyForCairo(const SDL_Surface* surface) {
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, surface->w, surface->h);
    // A failed Cairo surface is still an object, so it goes back to the caller, which checks the
    // status and destroys it.
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) return img;
    cairo_surface_flush(img);
    auto* dst = cairo_image_surface_get_data(img);
    const int dstride = cairo_image_surface_get_stride(img);
    // The two strides may differ, so rows are copied one by one, and only the w * 4 bytes that
    // hold pixels.
    for (int y = 0; y < surface->h; ++y)
        SDL_memcpy(dst + y * dstride, static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                   static_cast<std::size_t>(surface->w) * 4);
    cairo_surface_mark_dirty(img);
    return img;
}

}  // namespace

HeadlessTarget::HeadlessTarget(Stage& stage, int width, int height, Renderer::Output output)
    : stage_(stage), width_(width), height_(height), output_(output) {
    create();
}

HeadlessTarget::~HeadlessTarget() { destroy(); }

void HeadlessTarget::create() {
    if (width_ <= 0 || height_ <= 0) throw std::runtime_error("headless output: size must be positive");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("headless output: no surface: ") + SDL_GetError());
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        // When the constructor throws, the destructor does not run, so the surface must be freed
        // here. Clearing the pointer keeps destroy from freeing it again when the call came from
        // resize.
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        throw std::runtime_error(std::string("headless output: no software renderer: ") + SDL_GetError());
    }
    renderer_ = std::make_unique<Renderer>(sdl_, stage_, output_);
    renderer_->setOutputSurface(surface_);
}

void HeadlessTarget::destroy() {
    renderer_.reset();  // textures go before their renderer
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    // Null pointers make a second destroy harmless, as when create throws inside resize and the
    // destructor runs later.
    sdl_ = nullptr;
    surface_ = nullptr;
}

void HeadlessTarget::resize(int width, int height) {
    if (width == width_ && height == height_) return;
    // Everything is rebuilt, so a surface or renderer pointer obtained earlier is no longer valid
    // after a change of size.
    destroy();
    width_ = width;
    height_ = height;
    create();
}

SDL_Surface* HeadlessTarget::snapshot() {
    renderer_->renderIfChanged();
    // The surface still belongs to this object: the caller must not free it, and a later snapshot
    // draws into the same pixels.
    return surface_;
}

std::uint32_t HeadlessTarget::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // The pitch counts bytes, so the row is found through a byte pointer before it is read as
    // 32-bit pixels.
    auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

bool HeadlessTarget::savePng(const std::string& path) {
    snapshot();
    // Cairo's RGB24 has the same memory layout as SDL's ARGB8888 (alpha byte ignored), so the PNG is
    // written from the surface's own pixels.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width_);
    // An image made for existing data borrows the surface's pixels and must be destroyed before
    // the surface is; the copy owns its own.
    cairo_surface_t* img = stride == surface_->pitch
                               ? cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface_->pixels),
                                                                     CAIRO_FORMAT_RGB24, width_, height_, stride)
                               : copyForCairo(surface_);
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(img);
        platform::logPrintf("headless output: cannot hold a %dx%d picture\n", width_, height_);
        return false;
    }
    cairo_status_t st = cairo_surface_write_to_png(img, path.c_str());
    cairo_surface_destroy(img);
    if (st != CAIRO_STATUS_SUCCESS) {
        platform::logPrintf("headless output: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(st));
        return false;
    }
    return true;
}

}  // namespace lullen::engine
