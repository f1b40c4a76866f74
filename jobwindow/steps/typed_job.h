// The job's runs as the technician typed them, and what they read as: each field's number or
// the reason it is refused, the request of a job of any size (the members rotekar-calc --jsonl
// reads), and the judgement of each trial run in words. Qt-free, so that the page only shows it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "job/job_request.h"
#include "job_setup.h"

namespace rotekar::jobsteps {

struct TypedReading {
    std::string amplitude;
    std::string phase;
};

struct TypedWeight {
    std::string plane; // 1-based
    std::string grams;
    std::string position; // with positions; when typed it stands for the angle
    std::string angle;    // degrees from the plane's mark, counted as the correction's angle
};

struct TypedRunTexts {
    std::vector<TypedReading> readings; // every sensor at every speed, speed by speed
    std::vector<TypedWeight> weights;   // none on the reference run
};

struct TypedJob {
    std::vector<TypedRunTexts> runs; // the reference first, then the trial runs
    bool weightsLeftOn = false;
    std::vector<TypedReading> checkRun; // empty until a check run is typed
};

// A fresh job: the reference and one trial run a plane, trial run k with the suggested trial
// mass in plane k at position 0 (or 0°).
TypedJob FreshJob(const JobSetup& setup, std::string_view decimalSymbol);
TypedRunTexts FreshTrialRun(const JobSetup& setup, int plane,
                            std::string_view decimalSymbol); // 0-based plane
TypedWeight FreshWeight(const JobSetup& setup, int plane, std::string_view decimalSymbol);

enum class FieldKind { Amplitude, Phase, Plane, Grams, Position, Angle };

struct FieldValue {
    bool empty = false;
    std::optional<double> value;
    std::string problem; // in words, when typed and refused
};

// `decimalSymbol` is the locale's; a point is taken as well. `limit`: the planes for a plane,
// the positions for a position.
FieldValue ReadField(std::string_view text, FieldKind kind, std::string_view decimalSymbol,
                     int limit = 0);

// A figure with `decimals` digits after the locale's decimal symbol.
std::string FormatNumber(double value, int decimals, std::string_view decimalSymbol);
// "%1" … "%9" replaced by the arguments in order.
std::string Fill(std::string_view pattern, const std::vector<std::string>& arguments);

// The caption of reading i of a run: the sensor, and its speed where speeds are named.
std::string ReadingCaption(const JobSetup& setup, int reading);

// A run as numbers, or the reasons it is not whole yet (empty and refused fields).
struct RunReadout {
    std::optional<advice::GeneralRun> run;
    std::vector<std::string> problems;
};
// `withMissing`: an empty field is a problem too (else only the refused ones are, as the
// page shows them while typing).
RunReadout ReadRun(const JobSetup& setup, const TypedRunTexts& typed, int runNumber,
                   std::string_view decimalSymbol, bool withMissing = true);

struct RequestReadout {
    std::optional<job::JobRequest> request;
    std::vector<std::string> problems; // empty with a request
};
// The request of the job (advice asked, the check run with the rotor where typed); none while
// a field is missing or refused or the runs cannot make a job.
RequestReadout ReadRequest(const JobSetup& setup, const TypedJob& typed,
                           std::string_view decimalSymbol);

// Why a job of any size gave no correction, in words.
std::string_view RefusalWords(advice::GeneralStatus status);

// Trial run `run` (1-based, 2 or later) judged in words once it and the runs it is judged
// against are whole; none before.
std::optional<std::string> TrialJudgement(const JobSetup& setup, const TypedJob& typed, int run,
                                          std::string_view decimalSymbol);

} // namespace rotekar::jobsteps
