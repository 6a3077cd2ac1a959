#pragma once
// The desktop host: an SDL window showing the stage stretched to fill it, with input mapped to
// the stage (pointer, device keys, accelerometer) and the window's state mapped to the
// application's lifecycle.
#include <memory>
#include <string>

#include "engine/display/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/AccelerometerInput.h"
#include "engine/runtime/LoopHost.h"
#include "engine/runtime/Runtime.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;

namespace lullen::engine {

/// How the window is opened.
struct WindowOptions {
    std::string title = "Lullen";
    int width = 1280, height = 768;  ///< initial size in window units
    bool fullscreen = false;
    bool software = false;           ///< use SDL's software renderer even when an accelerated one exists
    bool accelerometerKeys = false;  ///< simulate an accelerometer with the arrow keys (see AccelerometerInput)
    bool noAccelerometer = false;    ///< the device has no accelerometer
    bool backExits = true;           ///< a back key nobody suppressed ends the app, as on a phone
};

/// A resizable window with a renderer; F11 toggles fullscreen.
class Window final : public LoopHost {
public:
    /// Opens the window for `rt`'s stage; throws std::runtime_error when no window can be made.
    explicit Window(Runtime& rt, WindowOptions opts = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles every pending SDL event for `rt` (the runtime the window was opened for); returns
    /// false once the app is to exit (window closed, unsuppressed back key, or an exit the app
    /// requested); the "exiting" lifecycle event has then been sent, once.
    bool processEvents(Runtime& rt) override;
    /// Sleeps until input arrives or `ms` milliseconds pass (+infinity: until input; nothing when `ms` is not
    /// positive), waking for a simulated accelerometer reading that is due.
    void waitForEvents(double ms) override;
    /// Draws a frame if the picture or the window size changed.
    bool renderIfChanged() override { return renderer_->renderIfChanged(); }

    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    /// A point in window units as a stage point (the inverse of the stretch).
    Point toStage(double windowX, double windowY) const;

    /// Whether SDL gave an accelerated (GPU) renderer.
    bool accelerated() const { return accelerated_; }
    Renderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return sdl_; }
    const AccelerometerInput& accelerometerInput() const { return *accel_; }

private:
    // Tells the stage how far the window stretches it.
    void noteScreenSize();
    void exitApp(Runtime& rt);
    void updateCursor(const Stage& stage);

    Runtime& rt_;
    WindowOptions opts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AccelerometerInput> accel_;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    bool fullscreen_ = false;
    bool accelerated_ = false;
    bool exited_ = false;
    bool noEventWait_ = false;       // a video driver without input (dummy, offscreen): waiting is sleeping
    bool waitFoundNothing_ = false;  // the last wait ran out with the queue pumped and empty
    long long finger_ = -1;          // the touch that drives the pointer
    bool fingerActive_ = false;
};

}  // namespace lullen::engine
