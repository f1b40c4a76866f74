// Which windowing system the program asks the toolkit for, from what the desktop session
// puts in the environment.
#pragma once

#include <optional>
#include <string_view>

namespace rotekar::platform {

// The variables that decide it; none or an empty value: not set.
struct DisplayEnvironment {
    std::optional<std::string_view> qtPlatform;     // QT_QPA_PLATFORM, the user's choice
    std::optional<std::string_view> x11Display;     // DISPLAY
    std::optional<std::string_view> waylandDisplay; // WAYLAND_DISPLAY
};

enum class DisplayChoice {
    NoDisplay, // nothing to show the windows on
    AsGiven,   // the user's choice, or the toolkit's own
    X11,       // X11, through XWayland on a Wayland desktop
};

// On Wayland the compositor places the windows and draws their title bars; through
// XWayland the program centres its windows, puts them back where the user left them and
// keeps its close-only title bars. So X11 is taken whenever the desktop offers it and the
// user has not chosen a platform.
DisplayChoice ChooseDisplay(const DisplayEnvironment& environment);

// The variables of this process.
DisplayEnvironment ProcessDisplayEnvironment();

} // namespace rotekar::platform
