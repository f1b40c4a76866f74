#include "native_focus.h"

#include <xcb/xproto.h>

namespace rotekar::platform {

bool IsNativeFocusIn(const QByteArray& eventType, const void* message) {
    if (!message || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_FOCUS_IN) // the high bit: sent by a client
        return false;
    // A focus event only because the pointer is over the window, while the focus is
    // elsewhere: the toolkit ignores it too.
    return static_cast<const xcb_focus_in_event_t*>(message)->detail != XCB_NOTIFY_DETAIL_POINTER;
}

} // namespace rotekar::platform
