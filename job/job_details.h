// The job's details: who balanced which machine, where and when. Every member is optional
// text kept as given; no figure depends on it, the report prints it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rotekar::job {

struct JobDetails {
    std::string machine;
    std::string place;
    std::string customer;
    std::string technician;
    std::string date;
    // The unit and measure of the vibration readings ("мм/с СКЗ"); empty: the instrument's
    // own unit, unnamed.
    std::string vibrationUnit;
    std::string instrument;
    std::string instrumentSerial;
    std::string calibrationDate;
    std::string weightsFixedBy; // how the weights are fixed: welded, bolted, clamped …
    std::string notes;
};

struct JobDetailsMember {
    std::string_view name;
    std::string JobDetails::*text;
};

// In the order the report prints them.
inline constexpr std::array<JobDetailsMember, 11> JobDetailsMembers{{
    {"machine", &JobDetails::machine},
    {"place", &JobDetails::place},
    {"customer", &JobDetails::customer},
    {"technician", &JobDetails::technician},
    {"date", &JobDetails::date},
    {"vibration_unit", &JobDetails::vibrationUnit},
    {"instrument", &JobDetails::instrument},
    {"instrument_serial", &JobDetails::instrumentSerial},
    {"calibration_date", &JobDetails::calibrationDate},
    {"weights_fixed_by", &JobDetails::weightsFixedBy},
    {"notes", &JobDetails::notes},
}};

// The vibration unit stands in table headings and after every amplitude: one line, short.
inline constexpr std::size_t VibrationUnitLimit = 32;

// How the instrument counts phase: growing as the heavy spot lags behind the phase mark
// (most instruments) or leads it.
enum class PhaseSense { Lag, Lead };
// The rotor's sense of rotation, as seen from `seenFrom`.
enum class Rotation { Clockwise, Counterclockwise };

inline constexpr std::string_view DefaultSeenFrom = "со стороны привода";

// Which way the rotor turns and how the instrument counts phase: the report draws the rotor's
// scale by it. The figures do not depend on it (F is counted against the phase's growth).
// The report's polar plots: each plane's at the scale its own vectors need, or all at one
// scale, so that the planes' vibration compares at a glance.
enum class PlotScale { PerPlane, Common };

struct RotorOrientation {
    PhaseSense phaseSense = PhaseSense::Lag;
    std::optional<Rotation> rotation; // none: not given
    std::string seenFrom;             // with a rotation only; DefaultSeenFrom when not given
};

} // namespace rotekar::job
