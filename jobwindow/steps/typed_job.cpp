/*
 * Turns what was typed into numbers, a calculation request and sentences for the technician.
 * ReadField is the base: it yields a value, a worded refusal or "empty", and ReadRun and
 * ReadRequest collect these into a whole run or request, or into the list of reasons there is
 * none. Nothing partial is handed out, and reading goes on past a bad field so that the list
 * covers the others too. TrialJudgement reads two runs the same way and words how strong the trial
 * weight was. No state is kept between calls; setup, typed texts and decimal symbol are passed in.
 */
#include "typed_job.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "general_advice.h"
#include "polar.h"
#include "step_texts.h"
#include "trial_enlargement.h"
#include "weight_fitting.h"

namespace rotekar::jobsteps {

namespace {

// Strips only spaces and tabs at the ends. The result is a view into the caller's text and lives
// no longer than that text.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A sign, digits and at most one decimal symbol (the locale's or a point); nothing else, so
// that a stray letter or a second separator is refused rather than half read.
std::optional<double> Number(std::string_view text, std::string_view decimalSymbol) {
    // A copy in the one form std::from_chars reads: a point as the decimal symbol whatever the
    // locale, and no leading plus. With "," as the symbol, "+4,1" becomes "+4.1" here and "4.1"
    // before the conversion.
    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        plain += text[i++];
    bool digits = false, separator = false;
    while (i < text.size()) {
        if (text[i] >= '0' && text[i] <= '9') {
            plain += text[i++];
            digits = true;
        } else if (!separator && text[i] == '.') {
            plain += '.';
            ++i;
            // Shared by the point and the locale's symbol, so "1.234,5" is refused at the comma
            // instead of being read as some other number.
            separator = true;
        } else if (!separator && !decimalSymbol.empty() &&
                   text.substr(i).starts_with(decimalSymbol)) {
            plain += '.';
            i += decimalSymbol.size();
            separator = true;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a lone sign or separator. It also guarantees that plain is not empty when its first
    // character is looked at next.
    if (!digits)
        return std::nullopt;
    if (plain.front() == '+')
        plain.erase(0, 1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A row of digits too long for a double comes back as an error and is refused like any other
    // text that is not a number.
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The example is written with the same decimal symbol the reader accepts, so typing it exactly as
// shown gives a number: "4,1" where the symbol is a comma.
std::string Example(FieldKind kind, std::string_view decimalSymbol) {
    switch (kind) {
    case FieldKind::Amplitude:
        return "4" + std::string(decimalSymbol) + "1";
    case FieldKind::Phase:
        return "212";
    case FieldKind::Plane:
    case FieldKind::Position:
        return "1";
    case FieldKind::Grams:
        return "20" + std::string(decimalSymbol) + "5";
    case FieldKind::Angle:
        return "90";
    }
    return "1";
}

// Negative whole numbers pass as well; the callers test the range separately.
bool Whole(double value) {
    return std::floor(value) == value;
}

// The fewest decimals, 0 to 3, that show the step exactly: 0.25 gives 2.5 at one decimal and 25 at
// two, so the answer is 2. The tolerance absorbs binary rounding in the product. Anything finer
// than thousandths is shown with 3.
int StepDecimals(double step) {
    for (int d = 0; d < 3; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) < 1e-9)
            return d;
    }
    return 3;
}

// A run number of 0 stands for the check run, which has no number of its own.
std::string RunWord(int runNumber) {
    return runNumber > 0 ? Fill(texts::RunLabel, {std::to_string(runNumber)})
                         : std::string(texts::CheckRunLabel);
}

// Reads exactly as many readings as the setup calls for: missing entries at the end of `typed`
// count as empty fields, and surplus ones are ignored. Any field without a value makes the whole
// result none, yet the loop goes on so that later fields are reported too.
std::optional<Eigen::VectorXcd> ReadReadings(const JobSetup& setup,
                                             const std::vector<TypedReading>& typed, int runNumber,
                                             std::string_view decimalSymbol,
                                             std::vector<std::string>& problems,
                                             bool withMissing = true) {
    const int count = ReadingCount(setup);
    Eigen::VectorXcd readings(count);
    // Kept apart from the problem list because with withMissing false an empty field adds no
    // problem and still must prevent a result.
    bool whole = true;
    for (int i = 0; i < count; ++i) {
        const TypedReading none;
        const TypedReading& t =
            static_cast<std::size_t>(i) < typed.size() ? typed[static_cast<std::size_t>(i)] : none;
        const FieldValue a = ReadField(t.amplitude, FieldKind::Amplitude, decimalSymbol);
        const FieldValue f = ReadField(t.phase, FieldKind::Phase, decimalSymbol);
        for (const auto& [value, word] :
             {std::pair{&a, texts::AmplitudeWord}, std::pair{&f, texts::PhaseWord}}) {
            if (value->empty) {
                if (withMissing)
                    problems.push_back(
                        Fill(texts::ReadingMissing,
                             {RunWord(runNumber), ReadingCaption(setup, i), std::string(word)}));
            } else if (!value->value) {
                problems.push_back(
                    Fill(texts::ReadingRefused, {RunWord(runNumber), ReadingCaption(setup, i),
                                                 std::string(word), value->problem}));
            }
        }
        // Both halves are needed to form the complex reading: amplitude 4 at phase 90 becomes 4i.
        // The entry skipped here stays unset, which is harmless only because `whole` then
        // withholds the vector.
        if (!a.value || !f.value) {
            whole = false;
            continue;
        }
        // As the request reader takes a pair [amplitude, phase_degrees].
        readings(i) = std::polar(*a.value, *f.value / DegreesPerRadian);
    }
    if (!whole)
        return std::nullopt;
    return readings;
}

} // namespace

// Takes a 0-based plane and writes the 1-based number a technician would type. A plane outside the
// setup throws from at().
TypedWeight FreshWeight(const JobSetup& setup, int plane, std::string_view decimalSymbol) {
    TypedWeight weight;
    weight.plane = std::to_string(plane + 1);
    const PlaneSetup& p = setup.planes.at(static_cast<std::size_t>(plane));
    // Without a suggested mass the field stays empty, and ReadRun then reports it as missing. A
    // suggested 12.5 is shown with one decimal, 20 with none.
    if (p.trialGrams)
        weight.grams = FormatNumber(*p.trialGrams, StepDecimals(*p.trialGrams), decimalSymbol);
    // Only one of the two fields is filled, because ReadRun prefers a typed position and would not
    // look at the angle beside it.
    if (p.positions)
        weight.position = "0";
    else
        weight.angle = "0";
    return weight;
}

TypedRunTexts FreshTrialRun(const JobSetup& setup, int plane, std::string_view decimalSymbol) {
    TypedRunTexts run;
    run.readings.resize(static_cast<std::size_t>(ReadingCount(setup)));
    run.weights.push_back(FreshWeight(setup, plane, decimalSymbol));
    return run;
}

TypedJob FreshJob(const JobSetup& setup, std::string_view decimalSymbol) {
    TypedJob job;
    job.runs.push_back(
        {std::vector<TypedReading>(static_cast<std::size_t>(ReadingCount(setup))), {}});
    // One trial run for each plane meets the minimum ReadRequest demands. With two planes the job
    // has three runs: the reference, run 2 with a weight in plane 1 and run 3 with a weight in
    // plane 2.
    for (std::size_t k = 0; k < setup.planes.size(); ++k)
        job.runs.push_back(FreshTrialRun(setup, static_cast<int>(k), decimalSymbol));
    return job;
}

// Exactly one of three outcomes is set: empty, problem or value. Callers rely on a value having
// passed its kind's range test, for instance when they use a plane number as an index. With the
// default limit of 0 no plane or position is accepted.
FieldValue ReadField(std::string_view text, FieldKind kind, std::string_view decimalSymbol,
                     int limit) {
    FieldValue field;
    text = Trimmed(text);
    if (text.empty()) {
        field.empty = true;
        return field;
    }
    const std::optional<double> number = Number(text, decimalSymbol);
    if (!number) {
        field.problem = Fill(texts::NotANumber, {Example(kind, decimalSymbol)});
        return field;
    }
    const double v = *number;
    switch (kind) {
    case FieldKind::Amplitude:
        if (v < 0.0)
            field.problem = texts::AmplitudeNegative;
        break;
    case FieldKind::Phase:
        if (std::abs(v) > 3600.0)
            field.problem = texts::PhaseTooLarge;
        break;
    case FieldKind::Angle:
        if (std::abs(v) > 3600.0)
            field.problem = texts::AngleTooLarge;
        break;
    case FieldKind::Grams:
        if (!(v > 0.0))
            field.problem = texts::GramsNotPositive;
        break;
    case FieldKind::Plane:
        // Wholeness comes first so that 1,5 is answered as a broken number, not as a plane that
        // does not exist. Together the two tests make the later cast to int exact.
        if (!Whole(v))
            field.problem = texts::WholeNumberNeeded;
        else if (v < 1 || v > limit)
            field.problem = Fill(texts::PlaneOutside, {std::to_string(limit)});
        break;
    case FieldKind::Position:
        // A plane without positions arrives here with limit 0; testing that first leads the user
        // to the angle field instead of showing a range that ends at -1.
        if (limit <= 0)
            field.problem = texts::PositionWithoutPositions;
        else if (!Whole(v))
            field.problem = texts::WholeNumberNeeded;
        else if (v < 0 || v >= limit)
            field.problem = Fill(texts::PositionOutside, {std::to_string(limit - 1)});
        break;
    }
    // The one place where a value is set, after the range tests, so a refused number never reaches
    // a caller.
    if (field.problem.empty())
        field.value = v;
    return field;
}

// Rounds to the given decimals and then swaps the point for the locale's symbol. -0.04 with one
// decimal prints as "-0.0" and comes out as zero without the minus; -0.06 stays "-0.1" with its
// sign.
std::string FormatNumber(double value, int decimals, std::string_view decimalSymbol) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text(buffer);
    // A figure that rounds to zero is shown without a sign.
    if (text.starts_with('-') && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSymbol);
    return text;
}

// Arguments go straight to the output and are not scanned again, so a sensor name containing "%2"
// comes through unchanged. Only one digit is read after the sign: "%10" is the first argument
// followed by a 0. A marker without an argument stays as written.
std::string Fill(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < arguments.size()) {
                text += arguments[n];
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

// Readings run through the sensors at the first speed, then at the next: with 3 sensors, reading 4
// is sensor index 1 at speed index 1. The setup must have at least one sensor, since the index is
// taken modulo their number.
std::string ReadingCaption(const JobSetup& setup, int reading) {
    const auto m = setup.sensors.size();
    const auto r = static_cast<std::size_t>(reading);
    const std::string sensor = "«" + setup.sensors.at(r % m) + "»";
    // With a single speed or none the sensor's name already tells the readings apart.
    if (setup.speedsRpm.size() < 2)
        return sensor;
    return Fill(texts::SensorAtSpeed, {sensor, FormatNumber(setup.speedsRpm.at(r / m), 0, ",")});
}

// Reads the readings first, then each weight, and gives a run only if every field has a value.
// With withMissing false the run can be absent while the problem list is empty, so callers have to
// test the run itself.
RunReadout ReadRun(const JobSetup& setup, const TypedRunTexts& typed, int runNumber,
                   std::string_view decimalSymbol, bool withMissing) {
    RunReadout readout;
    std::optional<Eigen::VectorXcd> readings = ReadReadings(
        setup, typed.readings, runNumber, decimalSymbol, readout.problems, withMissing);
    bool whole = readings.has_value();
    advice::GeneralRun run;
    const int planes = static_cast<int>(setup.planes.size());
    int index = 0;
    for (const TypedWeight& w : typed.weights) {
        ++index;
        const std::vector<std::string> at{std::to_string(runNumber), std::to_string(index)};
        // Adds at most one message for a field; an accepted value adds none. The word names the
        // field within the sentence.
        const auto problem = [&](std::string_view word, const FieldValue& v) {
            if (v.empty) {
                if (withMissing)
                    readout.problems.push_back(
                        Fill(texts::WeightFieldMissing, {at[0], at[1], std::string(word)}));
            } else if (!v.value) {
                readout.problems.push_back(
                    Fill(texts::WeightFieldRefused, {at[0], at[1], std::string(word), v.problem}));
            }
        };
        const FieldValue plane = ReadField(w.plane, FieldKind::Plane, decimalSymbol, planes);
        const FieldValue grams = ReadField(w.grams, FieldKind::Grams, decimalSymbol);
        problem(texts::PlaneWord, plane);
        problem(texts::GramsWord, grams);
        std::optional<double> angle;
        // A typed position wins and the angle text is then not read, so a bad angle beside it
        // raises no problem.
        if (!Trimmed(w.position).empty()) {
            // A position stands for its angle; it needs the plane to know the positions.
            if (plane.value) {
                const std::optional<int> positions =
                    setup.planes[static_cast<std::size_t>(*plane.value) - 1].positions;
                const FieldValue p = ReadField(w.position, FieldKind::Position, decimalSymbol,
                                               positions.value_or(0));
                problem(texts::AngleWord, p);
                // An accepted position implies a limit above 0, so `positions` certainly holds a
                // number where it is dereferenced.
                if (p.value)
                    angle = advice::PositionAngle(static_cast<int>(*p.value), *positions);
            }
        } else {
            const FieldValue a = ReadField(w.angle, FieldKind::Angle, decimalSymbol);
            problem(texts::AngleWord, a);
            angle = a.value;
        }
        // The plane goes back to 0-based here. The angle is also absent when a position was typed
        // but the plane was refused; the weight then fails without a second message about the
        // position.
        if (plane.value && grams.value && angle)
            run.weights.push_back({static_cast<int>(*plane.value) - 1, *grams.value, *angle});
        else
            whole = false;
    }
    // Both tests count: `whole` catches empty fields passed over in silence, and it also
    // guarantees that `readings` holds a vector.
    if (whole && readout.problems.empty()) {
        run.readings = *readings;
        readout.run = std::move(run);
    }
    return readout;
}

// Collects the reasons from every stage before deciding, so the user sees them in one list. The
// request is built along the way even when something failed, but it is handed over only if the
// list is still empty at the end.
RequestReadout ReadRequest(const JobSetup& setup, const TypedJob& typed,
                           std::string_view decimalSymbol) {
    RequestReadout readout;
    auto& problems = readout.problems;
    const int planes = static_cast<int>(setup.planes.size());
    if (planes < 1 || planes > advice::MostGeneralPlanes)
        problems.push_back(Fill(texts::PlanesOutside, {std::to_string(planes)}));
    const int count = ReadingCount(setup);
    if (count < planes)
        problems.push_back(
            Fill(texts::TooFewReadings, {std::to_string(count), std::to_string(planes)}));
    // The first run is the reference and does not count. Without runs this is -1, which the
    // message shows as 0.
    const int trialRuns = static_cast<int>(typed.runs.size()) - 1;
    if (trialRuns < planes)
        problems.push_back(Fill(texts::TooFewTrialRuns,
                                {std::to_string(std::max(trialRuns, 0)), std::to_string(planes)}));

    job::GeneralRequest general;
    general.job.planes = planes;
    general.job.trialWeightsLeftOn = typed.weightsLeftOn;
    general.sensors = setup.sensors;
    general.speedsRpm = setup.speedsRpm;
    for (std::size_t r = 0; r < typed.runs.size(); ++r) {
        RunReadout run = ReadRun(setup, typed.runs[r], static_cast<int>(r) + 1, decimalSymbol);
        problems.insert(problems.end(), run.problems.begin(), run.problems.end());
        if (r > 0 && typed.runs[r].weights.empty())
            problems.push_back(Fill(texts::NoWeights, {std::to_string(r + 1)}));
        // A run that failed is left out, which would shift the numbers of those after it. That
        // does no harm, because such a run has also left a problem and the request is withheld.
        if (run.run)
            general.job.runs.push_back(std::move(*run.run));
    }
    // The check run is optional: fields holding nothing but blanks mean there is none. Once one
    // field is typed, the rest become required and are listed as missing.
    const bool checkTyped =
        std::any_of(typed.checkRun.begin(), typed.checkRun.end(), [](const TypedReading& t) {
            return !Trimmed(t.amplitude).empty() || !Trimmed(t.phase).empty();
        });
    if (checkTyped)
        general.checkRun = ReadReadings(setup, typed.checkRun, 0, decimalSymbol, problems);

    job::JobRequest request;
    request.advice = true;
    request.settings.accuracy = setup.accuracy;
    const std::optional<int> positions =
        setup.planes.empty() ? std::nullopt : setup.planes[0].positions;
    // The request has a single number of positions for all planes, so it is set only if they
    // agree: 12 and 12 give 12, while 12 and 16, or 12 and none, leave it unset.
    if (positions && std::all_of(setup.planes.begin(), setup.planes.end(),
                                 [&](const PlaneSetup& p) { return p.positions == positions; }))
        request.settings.positions = positions;
    request.settings.weightStep = setup.weightStep;
    if (auto problem = advice::CheckSettings(request.settings, true))
        problems.push_back(*problem);
    // The rotor goes in only beside a check run that was read, and only when mass, speed and grade
    // are all known. If one is missing, the request is still made without a rotor.
    if (general.checkRun && setup.rotorMassKg && setup.rotorSpeedRpm && setup.gradeMmPerS) {
        advice::GeneralRotor rotor;
        rotor.massKg = *setup.rotorMassKg;
        rotor.speedRpm = *setup.rotorSpeedRpm;
        rotor.gradeMmPerS = *setup.gradeMmPerS;
        for (const PlaneSetup& p : setup.planes)
            rotor.radiusMm.push_back(p.radiusMm);
        if (auto problem = advice::CheckGeneralRotor(rotor, planes))
            problems.push_back(*problem);
        general.rotor = std::move(rotor);
    }
    request.general = std::move(general);
    request.details = setup.details;
    request.orientation.phaseSense = setup.phaseSense;
    request.orientation.rotation = setup.rotation;
    // The side the rotor is seen from gives a direction of rotation its meaning, so it is set only
    // together with one.
    if (setup.rotation)
        request.orientation.seenFrom = std::string(job::DefaultSeenFrom);
    if (problems.empty())
        readout.request = std::move(request);
    return readout;
}

// Statuses without words of their own get the overflow text. The returned view points to a
// constant and stays valid after the call.
std::string_view RefusalWords(advice::GeneralStatus status) {
    switch (status) {
    case advice::GeneralStatus::WeightsDoNotSpan:
        return texts::WeightsDoNotSpan;
    case advice::GeneralStatus::TableDeficient:
        return texts::TableDeficient;
    case advice::GeneralStatus::Overflow:
    case advice::GeneralStatus::InvalidShape:
    case advice::GeneralStatus::Results:
        break;
    }
    return texts::Overflow;
}

std::optional<std::string> TrialJudgement(const JobSetup& setup, const TypedJob& typed, int run,
                                          std::string_view decimalSymbol) {
    // Run 1 is the reference and has nothing to be judged against. Testing for less than 2 first
    // also keeps a negative number from turning into a huge one in the cast.
    if (run < 2 || static_cast<std::size_t>(run) > typed.runs.size())
        return std::nullopt;
    // The run is judged on the change its own weights made: against the reference, or with the
    // weights left on against the run before it.
    const std::size_t before = typed.weightsLeftOn ? static_cast<std::size_t>(run) - 2 : 0;
    // With the weights left on, run 4 is compared with run 3, otherwise with run 1; for run 2 both
    // ways give the reference.
    const RunReadout first =
        ReadRun(setup, typed.runs[before], static_cast<int>(before) + 1, decimalSymbol);
    const RunReadout last =
        ReadRun(setup, typed.runs[static_cast<std::size_t>(run) - 1], run, decimalSymbol);
    if (!first.run || !last.run || last.run->weights.empty())
        return std::nullopt;
    advice::GeneralJob job;
    job.planes = static_cast<int>(setup.planes.size());
    job.runs = {*first.run, *last.run};
    // The earlier run plays the reference in this two-run job. Its own weights are in both runs
    // when they stay on, so only the later run's weights may count as the cause of the change.
    job.runs.front().weights.clear();
    advice::AdviceSettings settings;
    settings.accuracy = setup.accuracy;
    const double error = advice::ReadingRelativeError(advice::CombinedAccuracy(settings));
    const advice::GeneralTrialResponse response = advice::JudgeGeneralTrialRuns(job, error).back();
    const std::string number = std::to_string(run);
    if (!response.weak) {
        const auto figure = [&](double v, int decimals) {
            return std::isfinite(v) ? FormatNumber(v, decimals, decimalSymbol)
                                    : std::string(texts::InfiniteWord);
        };
        return Fill(texts::TrialStrong, {number, figure(100.0 * response.changeShare, 0),
                                         figure(response.changeToError, 1)});
    }
    // The judged run is the second of the job built above, whatever its number among the typed
    // runs.
    const std::optional<double> factor = advice::TrialEnlargement(job, 2, error);
    if (!factor)
        return Fill(texts::TrialWeakHopeless, {number});
    // Rounds up, so the advised mass does not fall short of the required one. Without a weight
    // step it goes by 0.1 g below 10 g and by 1 g from there: 4 g times 1.53 gives 6.2 g, 8 g
    // times 1.53 gives 13 g. The small subtraction keeps a quotient just above a whole number
    // through binary error from costing an extra step.
    const auto heavier = [&](double grams) {
        const double step = setup.weightStep         ? *setup.weightStep
                            : grams * *factor < 10.0 ? 0.1
                                                     : 1.0;
        const double rounded = std::ceil(grams * *factor / step - 1e-9) * step;
        return FormatNumber(rounded, StepDecimals(step), decimalSymbol);
    };
    const auto& weights = last.run->weights;
    if (weights.size() == 1)
        return Fill(texts::TrialWeakOne, {number, heavier(weights.front().grams)});
    // Every weight is scaled by the same factor, so apart from rounding their proportions stay as
    // they were.
    std::string pieces;
    for (const advice::GeneralWeight& w : weights) {
        if (!pieces.empty())
            pieces += ", ";
        pieces += Fill(texts::TrialWeakPiece, {std::to_string(w.plane + 1), heavier(w.grams)});
    }
    return Fill(texts::TrialWeakMany, {number, pieces});
}

} // namespace rotekar::jobsteps
