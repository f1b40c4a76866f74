// One balancing job: the reading sheet, the trial masses and the influence table that a
// calculator keeps from one calculation to the next. The windowed program holds one for its
// whole run; rotekar-calc holds one per process, so consecutive calculations see each
// other's influence table exactly as consecutive presses of F9 do.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "correction.h"
#include "influence.h"
#include "reading_sheet.h"

namespace rotekar {

enum class JobStatus { Results, Refused, ZeroDeterminant, Overflow };

struct JobOutcome {
    JobStatus status = JobStatus::Results;
    CorrectionResult result;                    // with Results
    std::array<std::string, ResultCount> texts; // with Results: masses 1-3, then angles 1-3
    // Refused: one message per refused reading, in pass order. ZeroDeterminant and
    // Overflow: the one message to show. Results: none.
    std::vector<std::string> messages;
};

class BalancingJob {
  public:
    ReadingSheet sheet;       // the readings of the last reading pass
    TrialMass trialMass;      // the trial weight's mass per plane
    InfluenceTable influence; // kept from one calculation to the next

    // The calculate command: the reading pass and, when it accepted every reading, the
    // correction.
    JobOutcome Calculate(const ReadingTexts& texts, std::string_view decimalSymbol);

    // The reading pass alone: stores the accepted readings and returns the messages of the
    // refused ones in pass order (none: go).
    std::vector<std::string> ReadReadings(const ReadingTexts& texts,
                                          std::string_view decimalSymbol);

    // The correction from the sheet as it stands: the influence table is rebuilt first, so
    // it keeps its new values also when the outcome is not results.
    JobOutcome CalculateCorrection(std::string_view decimalSymbol);
};

} // namespace rotekar
