// The members that say how the rotor turns and how the instrument counts phase, for the
// report's rotor drawing: "phase_sense" ("lag" or "lead"), "rotation" ("cw" or "ccw") and
// "rotation_seen_from" (a text, with "rotation" only); and "plot_scale" ("per_plane" or
// "common"), how the report scales its polar plots.
#pragma once

#include "request/request_members.h"

namespace rotekar::cli {

std::optional<std::string> ReadPhaseSense(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadRotation(simdjson::dom::element value, RequestDraft& draft);
// Read after "rotation", which it needs.
std::optional<std::string> ReadSeenFrom(simdjson::dom::element value, RequestDraft& draft);
std::optional<std::string> ReadPlotScale(simdjson::dom::element value, RequestDraft& draft);

} // namespace rotekar::cli
