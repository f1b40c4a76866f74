/*
 * Reads four short texts into the draft, three for the rotor's orientation and one for the plot
 * scale. Each reader checks its text before it stores anything, so a refused value leaves the
 * draft as it was. ReadRotation sees to it that a rotation has a place it is seen from, and
 * ReadSeenFrom, run after it, replaces that place with the line's own.
 */
#include "request/orientation_members.h"

#include "io/input_limits.h"

namespace rotekar::cli {

namespace {

// The one line a drawing caption can hold.
constexpr std::size_t SeenFromLimit = 64;

} // namespace

std::optional<std::string> ReadPhaseSense(simdjson::dom::element value, RequestDraft& draft) {
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS || (text != "lag" && text != "lead"))
        return std::string("\"phase_sense\" is neither \"lag\" nor \"lead\"");
    // The check above lets only two texts through, so whatever is not "lag" is "lead".
    draft.request.orientation.phaseSense =
        text == "lag" ? job::PhaseSense::Lag : job::PhaseSense::Lead;
    return std::nullopt;
}

std::optional<std::string> ReadRotation(simdjson::dom::element value, RequestDraft& draft) {
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS || (text != "cw" && text != "ccw"))
        return std::string("\"rotation\" is neither \"cw\" (clockwise) nor \"ccw\" "
                           "(counterclockwise)");
    job::RotorOrientation& orientation = draft.request.orientation;
    orientation.rotation =
        text == "cw" ? job::Rotation::Clockwise : job::Rotation::Counterclockwise;
    // Only an empty place gets the default; one already in the draft outlives a new rotation.
    if (orientation.seenFrom.empty())
        orientation.seenFrom = job::DefaultSeenFrom;
    return std::nullopt;
}

std::optional<std::string> ReadSeenFrom(simdjson::dom::element value, RequestDraft& draft) {
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS)
        return std::string("\"rotation_seen_from\" is not a string");
    // The rotation may also come from the defaults the draft is copied from, so the line itself
    // need not give it.
    if (!draft.request.orientation.rotation)
        return std::string("\"rotation_seen_from\" needs \"rotation\": it says where the "
                           "rotation is seen from");
    // The limit counts bytes, not characters: 64 pass and 65 are refused, and a letter of two
    // UTF-8 bytes counts twice.
    if (text.empty() || text.size() > SeenFromLimit ||
        text.find_first_of("\n\r\t") != std::string_view::npos)
        return "\"rotation_seen_from\" is not one line of 1 to " + std::to_string(SeenFromLimit) +
               " bytes";
    draft.request.orientation.seenFrom.assign(text);
    return std::nullopt;
}

std::optional<std::string> ReadPlotScale(simdjson::dom::element value, RequestDraft& draft) {
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS ||
        (text != "per_plane" && text != "common"))
        return std::string("\"plot_scale\" is neither \"per_plane\" nor \"common\"");
    draft.request.plotScale = text == "common" ? job::PlotScale::Common : job::PlotScale::PerPlane;
    return std::nullopt;
}

} // namespace rotekar::cli
