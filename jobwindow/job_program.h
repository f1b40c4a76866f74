// rotekar-job from its command line to its exit status: --import is done without a window
// (no display, no GUI platform); otherwise the register is opened and the window shown.
#pragma once

namespace rotekar::jobwindow {

int RunJobProgram(int argc, char** argv);

} // namespace rotekar::jobwindow
