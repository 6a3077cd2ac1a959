#include "engine/runtime/Window.h"

#include <SDL.h>

#include <time.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/runtime/KeyMap.h"

namespace lullen::engine {

namespace {

// A driver without input can only be woken by time: a wait on it lasts no longer than this.
constexpr int kLongestDriverlessWaitMs = 1000;

// Whether the machine has a GPU device a GL driver could draw with (DRM nodes, or NVIDIA's own). With
// none, GL could only draw on the CPU, and finding that out by making a GL renderer took most of a
// window's start-up (loading Mesa and its LLVM, making a context).
bool haveGpuDevice() {
#ifdef __EMSCRIPTEN__
    return true;  // a page's GL is the browser's WebGL, drawn on the machine's GPU where it has one
#endif
    std::error_code ec;
    for (const char* dir : {"/dev/dri"})
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
        }
    return std::filesystem::exists("/dev/nvidia0", ec);
}

// Whether the current GL context draws on the CPU (Mesa's llvmpipe or softpipe, when there is no GPU).
bool glDrawsOnCpu() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string renderer(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (renderer.find(cpu) != std::string::npos) return true;
    return false;
}

}  // namespace

Window::Window(Runtime& rt, WindowOptions opts) : rt_(rt), opts_(std::move(opts)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("window: no video: ") + SDL_GetError());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opts_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(opts_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opts_.width,
                               opts_.height, flags);
    if (!window_) {
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("window: cannot open: " + err);
    }
    fullscreen_ = opts_.fullscreen;
    const char* driver = SDL_GetCurrentVideoDriver();
    noEventWait_ = driver && (SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0);
    noteScreenSize();
    if (!opts_.software && haveGpuDevice()) {
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        // GL drawn on the CPU shades every pixel of the picture's copy to the screen each frame;
        // SDL's software renderer draws only the changed parts into the window's own image.
        SDL_RendererInfo probe{};
        if (sdl_ && SDL_GetRendererInfo(sdl_, &probe) == 0 && probe.name && SDL_strncmp(probe.name, "opengl", 6) == 0 &&
            glDrawsOnCpu()) {
            SDL_DestroyRenderer(sdl_);
            sdl_ = nullptr;
        }
    }
    if (!sdl_) {
        // The window's image is then the display server's own, not a texture of a GL renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_) {
        std::string err = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("window: no renderer: " + err);
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl_, &info) == 0) accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // SDL's software renderer draws into the window's own surface, which keeps its pixels between
    // frames; a GPU renderer's back buffer does not, so it draws through the kept frame texture.
    const bool software = info.name && SDL_strcmp(info.name, "software") == 0;
    renderer_ = std::make_unique<Renderer>(sdl_, rt_.stage(),
                                           software ? Renderer::Output::Retained : Renderer::Output::Swapped);
    accel_ = std::make_unique<AccelerometerInput>(rt_.accelerometer(), opts_.accelerometerKeys, opts_.noAccelerometer);
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
}

Window::~Window() {
    accel_.reset();
    renderer_.reset();  // textures go before their renderer
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::waitForEvents(double ms) {
    // Rounded up: waking a fraction of a millisecond late is harmless, while not sleeping for a
    // remainder under a millisecond would spin the loop until the next frame is due.
    ms = std::min(ms, accel_->msUntilNextReport(rt_.clock().now()));
    if (!(ms > 0)) return;
    if (noEventWait_) {
        // SDL waits on such a driver by looking for events every millisecond; no input comes from it.
        // One sleep, which a signal ends early (SDL_Delay would sleep on after it).
        const double capped = std::min(ms, double(kLongestDriverlessWaitMs));
        const auto ns = static_cast<long long>(std::ceil(capped * 1e6));
        timespec span{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        nanosleep(&span, nullptr);
        return;
    }
    // Without a due time the wait lasts until input.
    const int wait = ms >= double(INT_MAX) ? -1 : static_cast<int>(std::ceil(ms));
    waitFoundNothing_ = (wait < 0 ? SDL_WaitEvent(nullptr) : SDL_WaitEventTimeout(nullptr, wait)) == 0;
}

void Window::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    renderer_->invalidate();
}

void Window::noteScreenSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    rt_.stage().setScreenSize(w, h);
}

Point Window::toStage(double windowX, double windowY) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Stage& s = rt_.stage();
    if (w <= 0 || h <= 0) return {};
    return {windowX * s.stageWidth() / w, windowY * s.stageHeight() / h};
}

void Window::exitApp(Runtime& rt) {
    if (!exited_) {
        exited_ = true;
        rt.lifecycle().dispatch(events::Exiting);
    }
    rt.requestExit();
}

void Window::updateCursor(const Stage& stage) {
    bool hand = stage.wantsHandCursor();
    if (hand == handShown_) return;
    handShown_ = hand;
    if (SDL_Cursor* c = hand ? hand_ : arrow_) SDL_SetCursor(c);
}

bool Window::processEvents(Runtime& rt) {
    Stage& stage = rt.stage();
    if (rt.exitRequested()) exitApp(rt);
    // A wait that ran out has just pumped the queue and found it empty: pumping X11's queue again
    // at once (each pump is a dozen socket reads) would find nothing new.
    const bool nothingPending = std::exchange(waitFoundNothing_, false);
    SDL_Event e;
    while (!exited_ && !nothingPending && SDL_PollEvent(&e)) {
        if (accel_->handle(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                exitApp(rt);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                rt.setActive(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                rt.setActive(true);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        rt.setActive(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        rt.setActive(true);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        noteScreenSize();
                        renderer_->invalidate();
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        renderer_->invalidate();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                renderer_->invalidate();  // the kept picture is gone with the textures
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events; SDL's mouse copies of them are skipped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                {
                    Point p = toStage(e.button.x, e.button.y);
                    if (e.type == SDL_MOUSEBUTTONDOWN)
                        stage.pointerDown(p.x, p.y);
                    else
                        stage.pointerUp(p.x, p.y);
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                {
                    Point p = toStage(e.motion.x, e.motion.y);
                    stage.pointerMove(p.x, p.y);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // One finger drives the pointer: the first down until it lifts.
                const long long id = static_cast<long long>(e.tfinger.fingerId);
                const double x = e.tfinger.x * stage.stageWidth(), y = e.tfinger.y * stage.stageHeight();
                if (e.type == SDL_FINGERDOWN) {
                    if (fingerActive_) break;
                    fingerActive_ = true;
                    finger_ = id;
                    stage.pointerDown(x, y);
                } else if (fingerActive_ && id == finger_) {
                    if (e.type == SDL_FINGERMOTION) {
                        stage.pointerMove(x, y);
                    } else {
                        fingerActive_ = false;
                        stage.pointerUp(x, y);
                    }
                }
                break;
            }
            case SDL_KEYDOWN: {
                const SDL_Keycode k = e.key.keysym.sym;
                if (k == SDLK_F11) {
                    if (!e.key.repeat) toggleFullscreen();
                    break;
                }
                const std::optional<DeviceKey> device = deviceKeyFor(k);
                if (!device) break;  // an ordinary key of a desktop keyboard means nothing to the game
                const DeviceKey dk = *device;
                if (e.key.repeat && dk != DeviceKey::Other) break;
                bool proceed = stage.key(dk, static_cast<int>(k));
                if (dk == DeviceKey::Back && proceed && opts_.backExits) exitApp(rt);
                break;
            }
            default:
                break;
        }
    }
    if (rt.exitRequested()) exitApp(rt);
    if (exited_) return false;
    accel_->poll(rt.clock().now());
    updateCursor(stage);
    return true;
}

}  // namespace lullen::engine
