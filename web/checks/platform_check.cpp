// The browser platform layer on its own, in a page a headless Chromium drives (platform.mjs): SDL's window
// on the canvas, the page's visibility as SDL's background and foreground events, device motion in g, the
// browser's languages, links in a new tab, the animation-frame loop, and SDL's audio on the page's
// AudioContext. Every event is printed as one console line for the driver to read.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "platform/web/AnimationFrames.h"
#include "platform/web/BrowserLanguages.h"
#include "platform/web/DeviceMotion.h"
#include "platform/web/NewTab.h"
#include "platform/web/PageVisibility.h"

namespace {

struct Check {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<lullen::platform::web::PageVisibility> visibility;
    lullen::platform::web::DeviceMotion motion{
        [](double x, double y, double z) { std::printf("motion %.3f %.3f %.3f\n", x, y, z); }};
    int frames = 0;
    bool stop = false;
};

Check* check = nullptr;  // the page's one check, reached from the driver's calls below

void silence(void*, Uint8* out, int bytes) { SDL_memset(out, 0, bytes); }

bool frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
                std::printf("finger %s %.3f %.3f\n", e.type == SDL_FINGERDOWN ? "down" : "up", e.tfinger.x,
                            e.tfinger.y);
                break;
            case SDL_MOUSEBUTTONDOWN:
                std::printf("mouse down %s %d %d\n", e.button.which == SDL_TOUCH_MOUSEID ? "touch" : "mouse",
                            e.button.x, e.button.y);
                break;
            case SDL_KEYDOWN:
                std::printf("key %s\n", SDL_GetKeyName(e.key.keysym.sym));
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                std::printf("background\n");
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                std::printf("foreground\n");
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    std::printf("focus %s\n", e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ? "lost" : "gained");
                break;
            default:
                break;
        }
    }
    SDL_SetRenderDrawColor(check->renderer, 40, 120, 200, 255);
    SDL_RenderClear(check->renderer);
    SDL_RenderPresent(check->renderer);
    ++check->frames;
    return !check->stop;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void check_languages() {
    for (const auto& tag : lullen::platform::web::browserLanguages()) std::printf("language %s\n", tag.c_str());
    std::printf("languages end\n");
}

EMSCRIPTEN_KEEPALIVE void check_open(const char* url) {
    std::printf("open %d\n", lullen::platform::web::openInNewTab(url) ? 1 : 0);
}

EMSCRIPTEN_KEEPALIVE void check_stop() { check->stop = true; }
}

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        std::printf("sdl failed %s\n", SDL_GetError());
        return 1;
    }
    check = new Check;
    check->window = SDL_CreateWindow("check", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 384,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    check->renderer = SDL_CreateRenderer(check->window, -1, 0);
    check->visibility = std::make_unique<lullen::platform::web::PageVisibility>();  // after the renderer
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &silence;
    SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio) SDL_PauseAudioDevice(audio, 0);
    std::printf("audio %s\n", audio ? "opened" : SDL_GetError());
    lullen::platform::web::runEachAnimationFrame(frame, [] { std::printf("ended after %d frames\n", check->frames); });
    std::printf("ready %s\n", check->visibility->hidden() ? "hidden" : "shown");
    return 0;
}
