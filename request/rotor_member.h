// "rotor" of a job of either kind: the mass, the service speed, the grade, and a radius (and
// a share, where given) per plane, read by one reader for any number of planes. The caller
// checks the figures by its own rule (CheckRotor, CheckGeneralRotor).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <simdjson.h>

#include "general_check.h"

namespace rotekar::cli {

// `listWording` ends the message for a "radius_mm" or "plane_shares" that is not one finite
// number a plane: "\"rotor\" member \"radius_mm\" is not " + listWording.
std::optional<std::string> ReadRotorFigures(simdjson::dom::element value, int planes,
                                            std::string_view listWording,
                                            advice::GeneralRotor& rotor);

} // namespace rotekar::cli
