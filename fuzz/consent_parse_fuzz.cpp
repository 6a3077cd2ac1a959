// Feeds arbitrary bytes to the consent script parser, then drives the popups it opened.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/privacy/CtrlEU.h"
#include "privacy_fake_display.h"

using namespace lullen::game;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    MemoryConsentStore store;
    testing::FakeDisplay display;
    CtrlEU ctrl(display, store);
    display.ctrl = &ctrl;
    display.aspect = 1.5;
    ctrl.parse(script);
    for (int frame = 0; frame < 3; ++frame) ctrl.enterFrame();
    // Press whatever is on screen (a press may switch popups, so look the list up afresh).
    for (std::size_t i = 0; i < 4 && i < display.onScreen.size(); ++i) display.onScreen[i]->press();
    ctrl.pressConsentButton();
    ctrl.parseCmdList(script);
    // The stored table must always read back.
    if (auto level = store.get("level"))
        if (!ConsentTable::parseStoredText(*level)) __builtin_trap();
    return 0;
}
