/*
 * Reads a card's typed texts into a machine record and turns a record back into texts.
 * ReadMachineTexts goes through the whole card and gathers a problem for each refused field
 * instead of stopping at the first; a refused figure or list is left empty in the record.
 * TextsOfMachine goes the other way, with FigureText writing the figures. SuggestedTrialMasses
 * reads mass, speed and radius by the same rule as ReadMachineTexts, but throws the problems away.
 */
#include "machine_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "job_texts.h"
#include "register/typed_number.h"
#include "trial_mass_rule.h"

namespace rotekar::jobwindow {

namespace {

bool Blank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// An optional figure above 0: blank is none; otherwise a number above 0 or a problem.
std::optional<double> PositiveFigure(const std::string& text, FieldId field,
                                     std::vector<FieldProblem>& problems) {
    // Blank and refused both come back as no value; only the entry in problems tells them apart.
    if (Blank(text))
        return std::nullopt;
    const auto value = reg::TypedNumber(text);
    if (!value || !std::isfinite(*value)) {
        problems.push_back({field, texts::NeedNumber});
        return std::nullopt;
    }
    if (*value <= 0.0) {
        problems.push_back({field, texts::NeedPositive});
        return std::nullopt;
    }
    return value;
}

std::optional<int> WholeCount(const std::string& text, FieldId field,
                              std::vector<FieldProblem>& problems) {
    if (Blank(text))
        return std::nullopt;
    const auto value = reg::TypedNumber(text);
    // A NaN gets past both range tests but not the last, as it is unequal to itself. With the
    // range checked first, the cast to int below cannot overflow.
    if (!value || *value < 1.0 || *value > 3600.0 || std::floor(*value) != *value) {
        problems.push_back({field, texts::NeedWholePositive});
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// "A; B;" gives A and B, "A;;B" keeps the empty middle part for the caller to refuse, and an empty
// text gives one empty part.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(';', start);
        parts.push_back(Trimmed(text.substr(start, end == std::string::npos ? end : end - start)));
        if (end == std::string::npos)
            break;
        // At most the text's length, where substr still gives an empty string rather than
        // throwing.
        start = end + 1;
    }
    // A ';' at the very end is a habit, not a sensor without a name.
    if (parts.size() > 1 && parts.back().empty())
        parts.pop_back();
    return parts;
}

} // namespace

MachineReading ReadMachineTexts(const MachineTexts& texts, std::int64_t id) {
    MachineReading reading;
    auto& machine = reading.machine;
    auto& problems = reading.problems;
    machine.id = id;
    machine.name = Trimmed(texts.name);
    if (machine.name.empty())
        problems.push_back({{FieldKind::Name}, texts::NeedName});
    machine.place = Trimmed(texts.place);
    machine.customer = Trimmed(texts.customer);
    machine.rotorMassKg = PositiveFigure(texts.rotorMass, {FieldKind::RotorMass}, problems);
    machine.speedRpm = PositiveFigure(texts.speed, {FieldKind::Speed}, problems);
    machine.gradeMmPerS = PositiveFigure(texts.grade, {FieldKind::Grade}, problems);
    machine.phaseSense = texts.phaseSense;
    machine.rotation = texts.rotation;
    // Keeps the index into texts.planes within the array whatever count was given.
    const int count = std::clamp(texts.planeCount, 1, reg::MostPlanes);
    for (int k = 1; k <= count; ++k) {
        const auto& plane = texts.planes[static_cast<std::size_t>(k - 1)];
        // The braces are evaluated left to right, so a plane's radius problem comes before the one
        // for positions; the page puts the cursor in the first problem's field.
        reg::PlaneRecord record{k, PositiveFigure(plane.radius, {FieldKind::Radius, k}, problems),
                                WholeCount(plane.positions, {FieldKind::Positions, k}, problems)};
        machine.planes.push_back(record);
        // Not part of the machine's record, so it goes back beside it.
        reading.trialMassGrams[static_cast<std::size_t>(k - 1)] =
            PositiveFigure(plane.trialMass, {FieldKind::TrialMass, k}, problems);
    }
    if (!Blank(texts.sensors)) {
        machine.sensors = SplitList(texts.sensors);
        for (const auto& name : machine.sensors)
            if (name.empty()) {
                problems.push_back({{FieldKind::Sensors}, texts::NeedSensors});
                // One empty name drops the whole list, so a half-read list is not left in the
                // record.
                machine.sensors.clear();
                break;
            }
    }
    if (!Blank(texts.speeds)) {
        for (const auto& part : SplitList(texts.speeds)) {
            const auto value = reg::TypedNumber(part);
            if (!value || !std::isfinite(*value) || *value <= 0.0) {
                // The same for speeds: "1500; -1" gives one problem and no speeds, not 1500 alone.
                problems.push_back({{FieldKind::Speeds}, texts::NeedSpeeds});
                machine.speedsRpm.clear();
                break;
            }
            machine.speedsRpm.push_back(*value);
        }
    }
    return reading;
}

std::string FigureText(double value, int decimals, const std::string& decimalSymbol) {
    // to_chars, not printf: the window's process runs in the user's locale, whose decimal
    // symbol printf would take; the symbol shown is the one given.
    char text[400];
    // A double has at most 309 digits before the point; with a sign, the point and six decimals
    // that is 317, which fits.
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    // If the figure did not fit, ec is set and the text comes out empty.
    std::string shown(text, written.ec == std::errc() ? written.ptr : text);
    // Zeros are cut only behind a point: 2.500000 becomes 2.5 and 1500.000000 becomes 1500, but a
    // plain 1500 keeps its zeros.
    if (shown.find('.') != std::string::npos) {
        while (shown.back() == '0')
            shown.pop_back();
        if (shown.back() == '.')
            shown.pop_back();
    }
    // Swapped last, because the trimming above looks for '.'.
    if (const auto point = shown.find('.'); point != std::string::npos)
        shown.replace(point, 1, decimalSymbol);
    return shown;
}

MachineTexts TextsOfMachine(const reg::MachineRecord& machine, const std::string& decimalSymbol) {
    MachineTexts texts;
    const auto figure = [&decimalSymbol](const std::optional<double>& value) {
        return value ? FigureText(*value, 6, decimalSymbol) : std::string();
    };
    texts.name = machine.name;
    texts.place = machine.place;
    texts.customer = machine.customer;
    texts.rotorMass = figure(machine.rotorMassKg);
    texts.speed = figure(machine.speedRpm);
    texts.grade = figure(machine.gradeMmPerS);
    int count = 1;
    for (const auto& plane : machine.planes) {
        if (plane.number < 1 || plane.number > reg::MostPlanes)
            continue;
        auto& shown = texts.planes[static_cast<std::size_t>(plane.number - 1)];
        shown.radius = figure(plane.radiusMm);
        shown.positions = plane.positions ? std::to_string(*plane.positions) : std::string();
        // The highest plane number, not how many there are: records for planes 1 and 3 give 3,
        // with plane 2 shown empty.
        count = std::max(count, plane.number);
    }
    texts.planeCount = count;
    for (std::size_t i = 0; i < machine.sensors.size(); ++i)
        texts.sensors += (i ? "; " : "") + machine.sensors[i];
    for (std::size_t i = 0; i < machine.speedsRpm.size(); ++i)
        texts.speeds += (i ? "; " : "") + figure(machine.speedsRpm[i]);
    texts.phaseSense = machine.phaseSense;
    texts.rotation = machine.rotation;
    return texts;
}

std::array<std::optional<double>, reg::MostPlanes> SuggestedTrialMasses(const MachineTexts& texts) {
    std::array<std::optional<double>, reg::MostPlanes> suggested{};
    std::vector<FieldProblem> ignored;
    const auto mass = PositiveFigure(texts.rotorMass, {FieldKind::RotorMass}, ignored);
    const auto speed = PositiveFigure(texts.speed, {FieldKind::Speed}, ignored);
    if (!mass || !speed)
        return suggested;
    // Planes past planeCount get a suggestion too if their radius is valid.
    for (std::size_t k = 0; k < suggested.size(); ++k)
        if (const auto radius =
                PositiveFigure(texts.planes[k].radius, {FieldKind::Radius}, ignored))
            suggested[k] = advice::SuggestedTrialMassGrams(*mass, *speed, *radius);
    return suggested;
}

} // namespace rotekar::jobwindow
