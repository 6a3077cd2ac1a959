// The page's visibility as the app's activation: hidden is the background, shown the foreground.
#pragma once

namespace lullen::platform::web {

/// While it lives, the page being hidden (another tab, the phone's home screen, a locked screen) and shown
/// again arrive as SDL's "will enter background" and "did enter foreground" events, which the window turns
/// into the app's deactivation and activation, as a phone's app switch. The window's focus events are
/// dropped: a page loses focus to its own address bar and to a click beside the canvas, while it is still
/// in front of the player. Make it after SDL's window and its renderer: SDL takes every visibility handler
/// of the page away when it makes a window anew (as a GL renderer does for a window made without GL).
class PageVisibility {
public:
    PageVisibility();
    ~PageVisibility();
    PageVisibility(const PageVisibility&) = delete;
    PageVisibility& operator=(const PageVisibility&) = delete;

    /// Whether the page was hidden at the last change (or at start).
    bool hidden() const { return hidden_; }

    /// Records a change and queues the matching SDL event (called by the page's visibilitychange).
    void changed(bool hidden);

private:
    bool hidden_ = false;
};

}  // namespace lullen::platform::web
