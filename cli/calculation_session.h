// One calculator: the reading sheet and the influence table that live for the whole process,
// so that consecutive calculations see each other's table as the windowed program does.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "correction.h"
#include "field_texts.h"
#include "influence.h"
#include "reading_sheet.h"

namespace rotekar::cli {

enum class Outcome { Results, Refused, ZeroDeterminant, Overflow };

struct SessionResult {
    Outcome outcome = Outcome::Results;
    std::array<std::string, 6> texts;  // Results: in ResultLabelNames order
    std::vector<std::string> messages; // Refused: in pass order; otherwise the one message
};

class CalculationSession {
  public:
    // Runs the reading pass and, when it accepted every reading, the correction. A field
    // missing from the map reads as an empty text.
    SessionResult Calculate(const FieldTexts& fields, std::string_view decimalSymbol);

  private:
    ReadingSheet sheet_;
    InfluenceTable table_;
    TrialMass trialMass_;
};

} // namespace rotekar::cli
