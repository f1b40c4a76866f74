// One calculate command from 24 texts to six texts, as the calculator window runs it.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>

#include "correction.h"
#include "influence.h"
#include "reading_sheet.h"

namespace rotekar::bench {

class CalculatePath {
  public:
    explicit CalculatePath(std::map<std::string, std::string, std::less<>> texts)
        : texts_(std::move(texts)) {}

    // Returns false when a reading was refused or no results came out.
    bool Run(std::array<std::string, 6>& out) {
        const FieldTextSource fieldText = [this](std::string_view name) {
            return texts_.find(name)->second;
        };
        const WarningSink ignore = [](const std::string&) {};
        if (!ParseReadings(sheet_, fieldText, ignore, ","))
            return false;
        CorrectionOutcome outcome = ComputeCorrection(sheet_, trialMass_, table_, ",");
        if (outcome.status != CorrectionStatus::Results)
            return false;
        out = std::move(outcome.texts);
        return true;
    }

  private:
    std::map<std::string, std::string, std::less<>> texts_;
    ReadingSheet sheet_;
    InfluenceTable table_;
    TrialMass trialMass_;
};

} // namespace rotekar::bench
