#include <cstdio>
#include <cstdlib>

#include "ProgramWindows.h"
#include "application.h"
#include "display_choice.h"

int main(int argc, char** argv) {
    using rotekar::platform::DisplayChoice;
    const DisplayChoice display =
        rotekar::platform::ChooseDisplay(rotekar::platform::ProcessDisplayEnvironment());
    // Without a display the toolkit would abort with a message about its plugins; say plainly
    // what is missing instead.
    if (display == DisplayChoice::NoDisplay) {
        std::fputs("rotekar: there is no desktop to show the windows on; start Rotekar from a "
                   "desktop session.\n"
                   "rotekar: without a desktop, a virtual X server can run it: xvfb-run -a "
                   "rotekar\n",
                   stderr);
        return 1;
    }
    if (display == DisplayChoice::X11)
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    rotekar::platform::TApplication application(argc, argv);
    // Programs started from here, such as the manual's viewer, choose for themselves.
    if (display == DisplayChoice::X11)
        unsetenv("QT_QPA_PLATFORM");
    CreateProgramWindows();
    return application.Run();
}
