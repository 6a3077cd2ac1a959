/*
 * Passes the browser's page visibility to SDL: the constructor reads the present state before it
 * registers the callback, and later reports reach SDL's event queue through changed().
 */
#include "platform/web/PageVisibility.h"

#include <SDL.h>
#include <emscripten/html5.h>

namespace lullen::platform::web {

namespace {

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<PageVisibility*>(self)->changed(e->hidden != 0);
    return EM_FALSE;
}

int dropFocusEvents(void*, SDL_Event* e) {
    // An SDL event filter that returns 0 drops the event; 1 lets it into the queue.
    if (e->type == SDL_WINDOWEVENT &&
        (e->window.event == SDL_WINDOWEVENT_FOCUS_LOST || e->window.event == SDL_WINDOWEVENT_FOCUS_GAINED))
        return 0;
    return 1;
}

}  // namespace

PageVisibility::PageVisibility() {
    EmscriptenVisibilityChangeEvent now{};
    if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = now.hidden != 0;
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &onVisibility);
    SDL_SetEventFilter(&dropFocusEvents, nullptr);
}

PageVisibility::~PageVisibility() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    SDL_SetEventFilter(nullptr, nullptr);
}

void PageVisibility::changed(bool hidden) {
    // A repeated report queues nothing, so background and foreground events alternate; a page
    // hidden from the start first sends a foreground event.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    SDL_Event e{};
    e.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
}

}  // namespace lullen::platform::web
