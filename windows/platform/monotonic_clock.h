// The program's clock for rates and intervals: monotonic, so that setting the wall clock (by
// hand or by time synchronisation) never stretches or shortens an interval.
#pragma once

#include <chrono>
#include <functional>

namespace rotekar::platform {

using TMonotonicTime = std::chrono::steady_clock::time_point;
using TMonotonicClock = std::function<TMonotonicTime()>;

// Now, by the clock in use (the system's steady clock, unless replaced).
TMonotonicTime MonotonicNow();

// Replaces the clock (tests drive time with it); an empty one restores the system's.
void SetMonotonicClock(TMonotonicClock clock);

} // namespace rotekar::platform
