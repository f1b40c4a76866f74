#include "monotonic_clock.h"

#include <utility>

namespace rotekar::platform {

namespace {

TMonotonicClock& CurrentClock() {
    static TMonotonicClock clock;
    return clock;
}

} // namespace

TMonotonicTime MonotonicNow() {
    const TMonotonicClock& clock = CurrentClock();
    return clock ? clock() : std::chrono::steady_clock::now();
}

void SetMonotonicClock(TMonotonicClock clock) {
    CurrentClock() = std::move(clock);
}

} // namespace rotekar::platform
