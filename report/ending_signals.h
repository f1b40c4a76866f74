// The one file a run leaves under a name of its own while it writes, removed when a signal
// ends the program (hang-up, interrupt, quit, terminate, the file size limit), so that the
// signal ends it as it would have without leaving the file behind.
#pragma once

#include <csignal>
#include <string>

namespace rotekar::report {

// Holds the ending signals back while it lives, so that creating or renaming the file and
// arming or disarming its removal happen as one step for a signal.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  private:
    sigset_t previous_;
};

// From now on an ending signal removes `name` in the folder `folder` (a descriptor) first. A
// signal ignored when the program started stays ignored.
void RemoveOnEndingSignal(int folder, const std::string& name);

// The signals' own actions again.
void KeepOnEndingSignal();

} // namespace rotekar::report
