#include "XWatch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xtest.h>

namespace sorabito::bench {

XWatch::XWatch() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    root_ = screens.data->root;
    screenWidth_ = screens.data->width_in_pixels;
    screenHeight_ = screens.data->height_in_pixels;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_, &xcb_test_id);
    if (!damage || !damage->present || !xtest || !xtest->present)
        return;
    free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    damageEvent_ = damage->first_event;
}

XWatch::~XWatch() {
    if (connection_)
        xcb_disconnect(connection_);
}

void XWatch::handle(xcb_generic_event_t* event) {
    const int type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
        auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
        if (created->parent != root_)
            return;
        const xcb_damage_damage_t damage = xcb_generate_id(connection_);
        xcb_damage_create(connection_, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection_);
        windows_[created->window] = Seen{};
        windows_[created->window].damage = damage;
    } else if (type == XCB_MAP_NOTIFY) {
        auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
        auto it = windows_.find(mapped->window);
        if (it == windows_.end())
            return;
        it->second.mapped = true;
        it->second.popup = mapped->override_redirect != 0;
        it->second.painted = false;
        it->second.order = ++mapCount_;

    } else if (type == XCB_DESTROY_NOTIFY) {
        auto* destroyed = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
        windows_.erase(destroyed->window);
    } else if (type == damageEvent_ + XCB_DAMAGE_NOTIFY) {
        auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
        auto it = windows_.find(damaged->drawable);
        if (it != windows_.end() && it->second.mapped && !it->second.painted && changedSinceReset(it->first)) {
            it->second.painted = true;
            it->second.paintedAt = Clock::now();
        }
    }
}

void XWatch::pump(int timeoutMs) {
    pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
    xcb_generic_event_t* event = xcb_poll_for_event(connection_);
    if (!event) {
        ::poll(&fd, 1, timeoutMs);
        event = xcb_poll_for_event(connection_);
    }
    while (event) {
        handle(event);
        free(event);
        event = xcb_poll_for_event(connection_);
    }
}

std::vector<uint32_t> XWatch::grabRow(xcb_drawable_t drawable, int x, int y, int width) {
    std::vector<uint32_t> row;
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(connection_,
                            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<int16_t>(x),
                                          static_cast<int16_t>(y), static_cast<uint16_t>(width), 1, ~0u),
                            nullptr);
    if (!image)
        return row;
    const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
    row.assign(pixels, pixels + xcb_get_image_data_length(image) / 4);
    free(image);
    return row;
}

bool XWatch::changedSinceReset(xcb_window_t window) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    int x = 0, y = 0;
    if (!geometry || !origin(window, x, y)) {
        free(geometry);
        return false;
    }
    const int width = geometry->width;
    const int height = geometry->height;
    free(geometry);
    int differing = 0;
    int compared = 0;
    for (int fraction = 1; fraction <= 9; fraction += 2) {
        const int row = height * fraction / 10;
        const int screenY = y + row;
        const int left = std::max(0, -x);
        const int right = std::min(width, screenWidth_ - x);
        if (screenY < 0 || screenY >= screenHeight_ || right <= left ||
            static_cast<size_t>(screenY) >= screenRows_.size())
            continue;
        const std::vector<uint32_t> now = grabRow(window, left, row, right - left);
        const std::vector<uint32_t>& before = screenRows_[static_cast<size_t>(screenY)];
        for (size_t i = 0; i < now.size() && x + left + static_cast<int>(i) < static_cast<int>(before.size()); ++i) {
            ++compared;
            differing += (now[i] & 0xffffff) != (before[static_cast<size_t>(x + left) + i] & 0xffffff);
        }
    }
    // More than a few pixels: a picture, not a cursor or a caret.
    return compared > 0 && differing * 50 > compared;
}

void XWatch::reset() {
    pump(0);
    resetAt_ = mapCount_;
    // Every row asked for at once, then the answers collected: one wait instead of a thousand.
    std::vector<xcb_get_image_cookie_t> cookies;
    for (int y = 0; y < screenHeight_; ++y)
        cookies.push_back(xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, 0, static_cast<int16_t>(y),
                                        static_cast<uint16_t>(screenWidth_), 1, ~0u));
    screenRows_.assign(static_cast<size_t>(screenHeight_), {});
    for (int y = 0; y < screenHeight_; ++y) {
        xcb_get_image_reply_t* image = xcb_get_image_reply(connection_, cookies[static_cast<size_t>(y)], nullptr);
        if (!image)
            continue;
        const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
        screenRows_[static_cast<size_t>(y)].assign(pixels, pixels + xcb_get_image_data_length(image) / 4);
        free(image);
    }
}

xcb_window_t XWatch::waitShown(bool popup, Clock::time_point& shownAt, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        pump(5);
        for (const auto& [window, seen] : windows_) {
            if (seen.mapped && seen.painted && seen.popup == popup && seen.order > resetAt_) {
                shownAt = seen.paintedAt;
                return window;
            }
        }
    }
    return 0;
}

bool XWatch::origin(xcb_window_t window, int& x, int& y) {
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr);
    if (!reply)
        return false;
    x = reply->dst_x;
    y = reply->dst_y;
    free(reply);
    return true;
}

void XWatch::click(int x, int y) {
    xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<int16_t>(x),
                        static_cast<int16_t>(y), 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection_);
}

} // namespace sorabito::bench
