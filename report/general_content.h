// A job of any size as the report shows it, worked out without Qt from the job layer's run:
// its readings per point and run, the trial weights run by run, the correction per plane with
// its pieces, the influence table, the vibration predicted after the correction, the fit, the
// check run with its tolerance per plane, and the conclusion in the three-plane report's words.
// Every table is rows of text, the first row its captions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <Eigen/Core>

#include "fitted_weights.h"
#include "general_advice.h"
#include "general_check.h"
#include "general_job.h"
#include "job/general_request.h"
#include "job/job_details.h"
#include "weight_fitting.h"

namespace rotekar::report {

struct GeneralReportContent {
    job::GeneralRequest request;
    advice::GeneralOutcome outcome; // with results: the report is drawn for no other
    std::optional<advice::GeneralAdvice> advice;
    std::optional<advice::GeneralCheck> check;
    advice::AdviceSettings settings; // positions and step, as requested
    // The pieces the request says were fitted before the check run; none: the advised ones.
    std::optional<std::vector<advice::FittedPiece>> fitted;
    // The weights taken to be on the rotor at the check run: the advised pieces, else the
    // exact correction, complex grams.
    Eigen::VectorXcd onRotor;
};

using GeneralRows = std::vector<std::vector<std::string>>;

// "Отчёт о балансировке ротора в двух плоскостях".
std::string GeneralTitle(int planes);

// Reading i of a run: its sensor, and its speed where the job names speeds.
std::string PointName(const job::GeneralRequest& request, int reading, const std::string& symbol);

// The readings, a table per group of at most `runsATable` runs (the check run last).
std::vector<GeneralRows> GeneralReadingTables(const GeneralReportContent& content,
                                              const std::string& unit, const std::string& symbol,
                                              int runsATable = 5);

// One row a trial weight: run, plane, mass, angle, left on or removed.
GeneralRows GeneralTrialRows(const GeneralReportContent& content, const std::string& symbol);

// One row a plane: plane, M, F, the pieces to fit.
GeneralRows GeneralCorrectionRows(const GeneralReportContent& content, const std::string& symbol);

// The settings plane k (0-based) is fitted with: its own positions and step where the request
// gives them one a plane.
advice::AdviceSettings PlaneSettingsOf(const GeneralReportContent& content, int k);

// The pieces of plane k (0-based) of the correction, as fitted: on the positions and rounded
// to the step where the request gives them, else the exact weight; none for a plane that
// needs no weight.
std::vector<advice::FittedWeight> CorrectionPieces(const GeneralReportContent& content, int k);

// The influence table, a table per group of at most `planesATable` planes.
std::vector<GeneralRows> GeneralInfluenceTables(const GeneralReportContent& content,
                                                const std::string& unit, const std::string& symbol,
                                                int planesATable = 4);

// One row a reading: the vibration predicted after the correction, its share of run 1, and
// with more trial runs than planes the table's misfit.
GeneralRows GeneralResidualRows(const GeneralReportContent& content, const std::string& unit,
                                const std::string& symbol);
// The note under it: with a fit, its largest misfit and where.
std::string GeneralResidualNote(const GeneralReportContent& content, const std::string& unit,
                                const std::string& symbol);

// With a judged check run: one row a reading, predicted against measured.
GeneralRows GeneralCheckRows(const GeneralReportContent& content, const std::string& unit,
                             const std::string& symbol);
// With the rotor's data: one row a plane, the residual unbalance, its range, share, verdict.
GeneralRows GeneralToleranceRows(const GeneralReportContent& content, const std::string& symbol);
// The lines under the check run's tables: χ² against its limit, the trim's expected effect.
std::vector<std::string> GeneralCheckLines(const GeneralReportContent& content,
                                           const std::string& symbol);

struct GeneralConclusion {
    std::string verdict;
    std::string permissible;
    std::vector<std::string> header; // point, before, after, reduction
    std::vector<std::vector<std::string>> rows;
    std::string nextStep;               // "Дальше: …"
    std::vector<std::string> trimLines; // with the trim as the next step only
};
GeneralConclusion BuildGeneralConclusion(const GeneralReportContent& content,
                                         const std::string& unit, const std::string& symbol);

// The rotor's data with U_per and its figures, for `planes` planes; none without the rotor.
GeneralRows GeneralRotorRows(const GeneralReportContent& content, const std::string& symbol);

// One row a piece on the rotor: plane, place, mass, radius.
GeneralRows GeneralLeftRows(const GeneralReportContent& content, const std::string& symbol);

// The advice in words, for the appendix; none without it.
std::vector<std::string> GeneralAppendixParagraphs(const GeneralReportContent& content,
                                                   const std::string& symbol);

} // namespace rotekar::report
