// The window host on SDL's dummy video driver: pointer input mapped through the stretch, device
// keys, lifecycle from window and application events, exit, and the keyboard accelerometer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/display/Shape.h"
#include "engine/runtime/Window.h"

using namespace lullen::engine;

namespace {

// Fixture whose tests queue SDL events by hand: nothing reaches the runtime until a test calls
// processEvents, which takes the whole batch in the order it was pushed. The driver hint is set in
// the constructor, before any test body makes a Window, because SDL reads it when its video
// subsystem starts.
struct WindowTest : ::testing::Test {
    // Whatever the machine has: no display and no GL driver are needed.
    WindowTest() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); }
    // Members are destroyed in reverse order: scope goes first, then the list its listeners write
    // to, then the window, and last the runtime that the window was built on.
    Runtime rt{std::make_unique<ManualClock>()};
    std::unique_ptr<Window> win;
    std::vector<std::string> lifecycle;
    Scope scope;

    // The size is overwritten after the caller's options come in, so a test may choose any other
    // option and still rely on stage x being window x times 2 and stage y being window y times 4.
    void open(WindowOptions o = {}) {
        o.width = 640;
        o.height = 192;  // x stretched by 1/2, y by 1/4
        win = std::make_unique<Window>(rt, o);
        // Listening starts once the window exists, so a lifecycle event raised during its
        // construction would not end up in the list.
        for (const char* t : {events::Activate, events::Deactivate, events::Exiting})
            rt.lifecycle().addEventListener(
                t, [this](Event& e) { lifecycle.push_back(e.type()); }, scope);
        // Pump before flush: a flush drops only what is already queued. A leftover focus event
        // would otherwise arrive in the test's first batch and could add an entry to the lifecycle
        // list.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // what the window's creation queued
    }
    // Takes the event by value, so a caller can change its own copy and push it again.
    // SDL_PushEvent gives 1 on success, 0 when a filter drops the event and a negative number on
    // error; a failed ASSERT here leaves only this helper, not the test.
    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Sets just the keycode and the repeat flag; scancode, modifiers and window id stay zero, so
    // the key tests rest on the keycode alone.
    void pushKey(SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        push(e);
    }
    // Needs open() first, since the id comes from the fixture's window and win is null until then.
    void pushWindow(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.windowID = SDL_GetWindowID(win->sdlWindow());
        push(e);
    }
    void pushType(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        push(e);
    }
};

}  // namespace

// Window (320, 96) becomes stage (320 * 2, 96 * 4) = (640, 384), and the release at (64, 48)
// becomes (128, 192).
TEST_F(WindowTest, MousePressesReachTheStageInStageUnits) {
    open();
    std::vector<std::pair<double, double>> downs, ups;
    rt.stage().addEventListener(events::MouseDown, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        downs.push_back({m.stageX, m.stageY});
    });
    rt.stage().addEventListener(events::MouseUp, [&](Event& e) {
        auto& m = static_cast<MouseEvent&>(e);
        ups.push_back({m.stageX, m.stageY});
    });
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 320;
    e.button.y = 96;
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.x = 64;
    e.button.y = 48;
    push(e);
    EXPECT_TRUE(win->processEvents(rt));
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_DOUBLE_EQ(downs[0].first, 640);
    EXPECT_DOUBLE_EQ(downs[0].second, 384);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_DOUBLE_EQ(ups[0].first, 128);
    EXPECT_DOUBLE_EQ(ups[0].second, 192);
    EXPECT_FALSE(rt.stage().pointerIsDown());
}

TEST_F(WindowTest, TouchDrivesThePointerWithTheFirstFingerOnly) {
    open();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    push(e);
    e.tfinger.fingerId = 8;  // a second finger is ignored
    e.tfinger.x = 0.9f;
    push(e);
    e.type = SDL_FINGERMOTION;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    push(e);
    EXPECT_TRUE(win->processEvents(rt));
    EXPECT_TRUE(rt.stage().pointerIsDown());
    EXPECT_DOUBLE_EQ(rt.stage().mouseX(), 640);
    EXPECT_DOUBLE_EQ(rt.stage().mouseY(), 384);
    // The event still carries id 7, so this lifts the finger that holds the pointer.
    e.type = SDL_FINGERUP;
    push(e);
    EXPECT_TRUE(win->processEvents(rt));
    EXPECT_FALSE(rt.stage().pointerIsDown());
}

// Fifteen key events go in and six come out: Escape and AC_BACK give Back, Menu and Application
// give Menu, F3 gives Search and volume up gives Other. The eight ordinary keys and the repeated
// Escape add nothing.
TEST_F(WindowTest, KeysMapToDeviceKeys) {
    open();
    std::vector<DeviceKey> keys;
    rt.stage().addEventListener(events::KeyDown, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        keys.push_back(k.key);
        if (k.key == DeviceKey::Back) e.preventDefault();  // keep the app running
    });
    pushKey(SDLK_ESCAPE);
    pushKey(SDLK_MENU);
    pushKey(SDLK_APPLICATION);
    pushKey(SDLK_F3);
    pushKey(SDLK_AC_BACK);
    // A typing keyboard's ordinary keys are not device keys: they reach nothing.
    for (SDL_Keycode ordinary : {SDLK_a, SDLK_SPACE, SDLK_1, SDLK_RETURN, SDLK_TAB, SDLK_F1, SDLK_LEFT, SDLK_LSHIFT})
        pushKey(ordinary);
    pushKey(SDLK_VOLUMEUP);      // a device's hardware key
    pushKey(SDLK_ESCAPE, true);  // held-down repeats of device keys are not new presses
    EXPECT_TRUE(win->processEvents(rt));
    EXPECT_EQ(keys, (std::vector<DeviceKey>{DeviceKey::Back, DeviceKey::Menu, DeviceKey::Menu, DeviceKey::Search,
                                            DeviceKey::Back, DeviceKey::Other}));
    EXPECT_TRUE(lifecycle.empty());
}

// With no listener to prevent the default, Back asks for the exit, and the same processEvents call
// sends Exiting and returns false.
TEST_F(WindowTest, UnsuppressedBackKeyExits) {
    open();
    pushKey(SDLK_ESCAPE);
    EXPECT_FALSE(win->processEvents(rt));
    EXPECT_TRUE(rt.exitRequested());
    EXPECT_EQ(lifecycle, std::vector<std::string>{events::Exiting});
}

// The first batch yields one Deactivate. In the second, focus gained activates, going to the
// background deactivates and coming back activates again, which makes four entries in all.
TEST_F(WindowTest, FocusMinimiseAndMobileEventsDriveTheLifecycle) {
    open();
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);  // already inactive: no second event
    EXPECT_TRUE(win->processEvents(rt));
    EXPECT_FALSE(rt.active());
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushType(SDL_APP_WILLENTERBACKGROUND);
    pushType(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_TRUE(win->processEvents(rt));
    EXPECT_TRUE(rt.active());
    EXPECT_EQ(lifecycle,
              (std::vector<std::string>{events::Deactivate, events::Activate, events::Deactivate, events::Activate}));
}

TEST_F(WindowTest, QuitAndTerminateSendExitingOnce) {
    for (Uint32 type : {Uint32(SDL_QUIT), Uint32(SDL_APP_TERMINATING)}) {
        SCOPED_TRACE(type);
        lifecycle.clear();
        // Each round has its own runtime and window, so the second event type meets a runtime that
        // has not yet been told to exit.
        Runtime fresh{std::make_unique<ManualClock>()};
        Window w(fresh, {});
        Scope s;
        fresh.lifecycle().addEventListener(
            events::Exiting, [&](Event& e) { lifecycle.push_back(e.type()); }, s);
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pushType(type);
        // A second quit waits behind the first event and processEvents is called twice, yet just
        // one Exiting may be recorded.
        pushType(SDL_QUIT);
        EXPECT_FALSE(w.processEvents(fresh));
        EXPECT_FALSE(w.processEvents(fresh));
        EXPECT_EQ(lifecycle, std::vector<std::string>{events::Exiting});
    }
}

// No event is queued here: processEvents must notice the request by itself and send Exiting.
TEST_F(WindowTest, AppRequestedExitEndsEventProcessingWithExiting) {
    open();
    rt.requestExit();
    EXPECT_FALSE(win->processEvents(rt));
    EXPECT_EQ(lifecycle, std::vector<std::string>{events::Exiting});
}

// Each arrow press shifts x by 0.1 and sends an update: three rights give 0.1, 0.2, 0.3 and the
// left brings it back to 0.2. Down puts x back to 0. The count is checked as at least four, so
// extra updates do not fail the test.
TEST_F(WindowTest, ArrowKeysTiltTheSimulatedAccelerometer) {
    WindowOptions o;
    o.accelerometerKeys = true;
    open(o);
    ASSERT_TRUE(rt.accelerometer().isSupported());
    std::vector<double> xs;
    rt.accelerometer().addEventListener(events::AccelerometerUpdate, [&](Event& e) {
        xs.push_back(static_cast<AccelerometerEvent&>(e).accelerationX);
    });
    for (int i = 0; i < 3; ++i) pushKey(SDLK_RIGHT);
    pushKey(SDLK_LEFT);
    EXPECT_TRUE(win->processEvents(rt));
    ASSERT_GE(xs.size(), 4u);
    EXPECT_DOUBLE_EQ(xs[0], 0.1);
    EXPECT_DOUBLE_EQ(xs[2], 0.3);
    EXPECT_DOUBLE_EQ(xs[3], 0.2);
    EXPECT_DOUBLE_EQ(rt.accelerometer().lastX(), 0.2);
    pushKey(SDLK_DOWN);
    EXPECT_TRUE(win->processEvents(rt));
    EXPECT_DOUBLE_EQ(rt.accelerometer().lastX(), 0);
}

// When both options are set, noAccelerometer wins over the key simulation.
TEST_F(WindowTest, NoAccelerometerOptionMeansNone) {
    WindowOptions o;
    o.accelerometerKeys = true;
    o.noAccelerometer = true;
    open(o);
    EXPECT_FALSE(rt.accelerometer().isSupported());
}

// The added shape makes the first call draw; nothing changes before the second call, so it must
// report that it drew nothing.
TEST_F(WindowTest, DrawsOnlyWhenTheStageChanged) {
    open();
    RectDrawing::Style st;
    rt.stage().addChild(std::make_shared<Shape>(std::make_shared<RectDrawing>(Rect{0, 0, 10, 10}, st)));
    EXPECT_TRUE(win->renderIfChanged());
    EXPECT_FALSE(win->renderIfChanged());
}

TEST_F(WindowTest, TheStageKnowsHowFarTheWindowStretchesIt) {
    EXPECT_DOUBLE_EQ(rt.stage().screenMatrix().a, 1);  // no window yet: the screen is the design size
    open();
    EXPECT_DOUBLE_EQ(rt.stage().screenMatrix().a, 0.5);
    EXPECT_DOUBLE_EQ(rt.stage().screenMatrix().d, 0.25);
    // After the resize the factors are 1024 / 1280 = 0.8 and 768 / 768 = 1. The size event has to
    // be pumped and processed before the matrix is read.
    SDL_SetWindowSize(win->sdlWindow(), 1024, 768);
    SDL_PumpEvents();
    win->processEvents(rt);
    EXPECT_DOUBLE_EQ(rt.stage().screenMatrix().a, 0.8);
    EXPECT_DOUBLE_EQ(rt.stage().screenMatrix().d, 1);
}

// With accelerometerKeys on, the arrows are used up by the tilt and F11 by the fullscreen switch,
// so F3 is the one key listed, under its SDL keycode.
TEST_F(WindowTest, KeysTheWindowKeepsNeverReachTheGame) {
    WindowOptions o;
    o.accelerometerKeys = true;
    open(o);
    std::vector<int> codes;
    rt.stage().addEventListener(events::KeyDown,
                                [&](Event& e) { codes.push_back(static_cast<KeyboardEvent&>(e).keyCode); });
    for (SDL_Keycode k : {SDLK_F11, SDLK_LEFT, SDLK_RIGHT, SDLK_DOWN, SDLK_F11}) pushKey(k);
    pushKey(SDLK_F3);  // a device key: the game hears it
    EXPECT_TRUE(win->processEvents(rt));
    EXPECT_EQ(codes, std::vector<int>{int(SDLK_F3)});
    EXPECT_FALSE(win->fullscreen());  // toggled twice
}
