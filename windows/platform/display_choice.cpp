#include "display_choice.h"

#include <cstdlib>

namespace rotekar::platform {

namespace {

bool IsSet(const std::optional<std::string_view>& value) {
    return value && !value->empty();
}

std::optional<std::string_view> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string_view(value);
}

} // namespace

DisplayChoice ChooseDisplay(const DisplayEnvironment& environment) {
    const bool x11 = IsSet(environment.x11Display);
    const bool wayland = IsSet(environment.waylandDisplay);
    if (IsSet(environment.qtPlatform)) {
        // The toolkit's X11 platform cannot start without an X display; every other platform
        // the user names knows its own needs.
        if (environment.qtPlatform->starts_with("xcb") && !x11)
            return DisplayChoice::NoDisplay;
        return DisplayChoice::AsGiven;
    }
    if (x11 && wayland)
        return DisplayChoice::X11;
    if (x11 || wayland)
        return DisplayChoice::AsGiven;
    return DisplayChoice::NoDisplay;
}

DisplayEnvironment ProcessDisplayEnvironment() {
    return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

} // namespace rotekar::platform
