/*
 * Counts a run's readings: 4 sensors at 2 speeds give 8, with no speeds 4.
 */
#include "job/general_request.h"

#include <algorithm>

namespace rotekar::job {

int ReadingsARun(const GeneralRequest& request) {
    const int speeds = std::max<int>(1, static_cast<int>(request.speedsRpm.size()));
    return static_cast<int>(request.sensors.size()) * speeds;
}

} // namespace rotekar::job
