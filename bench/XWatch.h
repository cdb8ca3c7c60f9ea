#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <vector>
#include <xcb/xcb.h>

namespace sorabito::bench {

// A second connection to the X server the program runs on: it sees top-level windows appear and receive their
// first picture, and clicks like a user through the XTEST extension. A window's first picture is the first
// drawing into it (reported by the DAMAGE extension) that changes what the screen showed there before: a
// freshly mapped window without a background still shows what was under it, and the server may report that
// mapping as damage too.
class XWatch {
public:
    using Clock = std::chrono::steady_clock;

    XWatch();
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;

    bool ok() const { return damageEvent_ >= 0; }

    // Forgets every window seen so far; the next waitShown looks only at windows mapped after this call. Keeps
    // the screen as it is now, to tell a window's picture from what was under it.
    void reset();
    // Waits for a top-level window mapped after the last reset (menus and tips when `popup`) to get its first
    // picture; returns it and when it was seen, or 0 after the timeout.
    xcb_window_t waitShown(bool popup, Clock::time_point& shownAt, std::chrono::milliseconds timeout);
    // The window's top-left corner on the screen.
    bool origin(xcb_window_t window, int& x, int& y);
    // A left click at a screen position, as the mouse would give it.
    void click(int x, int y);

private:
    struct Seen {
        bool mapped = false;
        bool popup = false;
        bool painted = false;
        Clock::time_point paintedAt;
        uint64_t order = 0;
        uint32_t damage = 0;
    };
    void handle(xcb_generic_event_t* event);
    void pump(int timeoutMs);
    // Whether the window shows something else than the screen did at the last reset (sampled along a few rows).
    bool changedSinceReset(xcb_window_t window);
    std::vector<uint32_t> grabRow(xcb_drawable_t drawable, int x, int y, int width);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    int damageEvent_ = -1;
    std::map<xcb_window_t, Seen> windows_;
    uint64_t mapCount_ = 0;
    uint64_t resetAt_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::vector<std::vector<uint32_t>> screenRows_; // the screen at the last reset, every row
};

} // namespace sorabito::bench
