// The window system's own news that a window got the input focus. On X11 the toolkit hands
// the focus of a window blocked by a modal window straight on to the modal window, without
// activating the blocked one; a modal window that is minimised then stays minimised (its
// activation waits until it is shown again), so the window beneath has to see the news
// itself.
#pragma once

#include <QByteArray>

namespace rotekar::platform {

// True for a native event that gives a window the input focus (an X11 FocusIn that is not
// only the pointer's), as the platform hands it to the window's nativeEvent.
bool IsNativeFocusIn(const QByteArray& eventType, const void* message);

} // namespace rotekar::platform
