#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ProgramWindows.h"
#include "application.h"

namespace {

// Without a display the toolkit would abort with a message about its plugins; say plainly
// what is missing instead.
bool DisplayMissing() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool x11 = !platform || !*platform || std::strncmp(platform, "xcb", 3) == 0;
    const auto unset = [](const char* name) {
        const char* value = std::getenv(name);
        return !value || !*value;
    };
    return x11 && unset("DISPLAY") && unset("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv) {
    if (DisplayMissing()) {
        std::fputs("rotekar: no display found (DISPLAY is not set); run it under a virtual X "
                   "server, e.g.: xvfb-run -a rotekar\n",
                   stderr);
        return 1;
    }
    rotekar::platform::TApplication application(argc, argv);
    CreateProgramWindows();
    return application.Run();
}
