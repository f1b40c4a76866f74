// The machine card's fields as typed, read into a machine for the register, each field that
// will not do named with the reason in the user's words; the typed texts stay as they are.
// Qt-free, so that the rules are tested without a window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "register/register_records.h"

namespace rotekar::jobwindow {

enum class FieldKind {
    Name,
    Place,
    Customer,
    RotorMass,
    Speed,
    Grade,
    Sensors,
    Speeds,
    Radius,    // of a plane
    Positions, // of a plane
    TrialMass, // of a plane
};

struct FieldId {
    FieldKind kind = FieldKind::Name;
    int plane = 0; // 1-8 for a plane's fields
    bool operator==(const FieldId&) const = default;
};

struct PlaneTexts {
    std::string radius;
    std::string positions;
    std::string trialMass;
};

struct MachineTexts {
    std::string name;
    std::string place;
    std::string customer;
    std::string rotorMass;
    std::string speed;
    std::string grade;
    int planeCount = 1; // 1-8: the planes used, the rest of `planes` is kept but not read
    std::array<PlaneTexts, reg::MostPlanes> planes;
    std::string sensors; // names separated by ';'
    std::string speeds;  // rpm separated by ';'
    std::optional<reg::PhaseSense> phaseSense;
    std::optional<reg::Rotation> rotation;
};

struct FieldProblem {
    FieldId field;
    const char* message; // job_texts.h
};

struct MachineReading {
    reg::MachineRecord machine;                                        // what the valid fields say
    std::array<std::optional<double>, reg::MostPlanes> trialMassGrams; // as typed, if valid
    std::vector<FieldProblem> problems; // empty: the machine may be saved
};

// `id`: the machine's id in the register (0 for a new one).
MachineReading ReadMachineTexts(const MachineTexts& texts, std::int64_t id);

// The texts that show a machine from the register (figures with `decimalSymbol`); the trial
// masses empty.
MachineTexts TextsOfMachine(const reg::MachineRecord& machine, const std::string& decimalSymbol);

// A figure as the card shows it: up to `decimals` places, no trailing zeros.
std::string FigureText(double value, int decimals, const std::string& decimalSymbol);

// The manual's trial mass for each plane from the card's valid mass, speed and radius (none
// where one of them is missing or refused).
std::array<std::optional<double>, reg::MostPlanes> SuggestedTrialMasses(const MachineTexts& texts);

} // namespace rotekar::jobwindow
