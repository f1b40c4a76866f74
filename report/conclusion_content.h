// What the first page says before any figure, and the facts a customer checks the job by,
// worked out without Qt from the report's content: the conclusion (verdict, standard and
// grade, vibration before and after per plane, the next step in words, the trim's pieces),
// the rotor's data with its tolerance, the trial weights and the weights left on the rotor.
#pragma once

#include <string>
#include <vector>

#include "report_content.h"

namespace rotekar::report {

struct Conclusion {
    std::string verdict;
    std::string permissible; // U_per in a sentence; empty without a tolerance
    // Plane, before, after, reduction; no rows without a judged check run.
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::string nextStep;
    std::vector<std::string> trimLines; // with the trim as the next step only
};

Conclusion BuildConclusion(const ReportContent& content);

// A figure the engineer typed, as short as it reads: "6,3", "500", "450"; "н.д." beyond the
// range of numbers.
std::string ShortFigure(double value, std::string_view symbol);

// The job's vibration unit, or the instrument's unnamed one.
std::string VibrationUnit(const job::JobDetails& details);

// Caption and value rows.
using FactRows = std::vector<std::vector<std::string>>;

// The rotor's data, U_per with its formula and figures, the unit, the phase sense and the
// rotation; the rows it has.
FactRows RotorFacts(const ReportContent& content);

// One row a plane: the plane, the trial mass, its place, its radius.
FactRows TrialWeightRows(const ReportContent& content);

// One row a piece: the plane, the position with its angle F, the mass, the radius. The pieces
// the request lists, else the advised ones, else the exact correction.
FactRows WeightsLeftRows(const ReportContent& content);

// The report's title: the three-plane job's, or one that names the planes of a job of any size.
std::string ReportTitleText(const ReportContent& content);

// Whether the request has a check run (a three-plane job's or one of any size).
bool HasCheckRun(const ReportContent& content);

// Whether the job ends with the weights as they are (no check run asks for more).
bool WeightsFinal(const ReportContent& content);

} // namespace rotekar::report
