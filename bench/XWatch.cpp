#include "XWatch.h"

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
        xcb_damage_create(connection_, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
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
        // Drawing that arrives from now on is a new picture.
        xcb_damage_subtract(connection_, it->second.damage, XCB_NONE, XCB_NONE);
        xcb_flush(connection_);
    } else if (type == XCB_DESTROY_NOTIFY) {
        auto* destroyed = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
        windows_.erase(destroyed->window);
    } else if (type == damageEvent_ + XCB_DAMAGE_NOTIFY) {
        auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
        auto it = windows_.find(damaged->drawable);
        if (it != windows_.end() && it->second.mapped && !it->second.painted) {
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

void XWatch::reset() {
    pump(0);
    resetAt_ = mapCount_;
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
