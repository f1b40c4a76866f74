#include "calculation_session.h"

namespace rotekar::cli {

SessionResult CalculationSession::Calculate(const FieldTexts& fields,
                                            std::string_view decimalSymbol) {
    SessionResult result;
    const FieldTextSource fieldText = [&fields](std::string_view name) {
        const auto found = fields.find(name);
        return found == fields.end() ? std::string() : found->second;
    };
    const WarningSink collect = [&result](const std::string& text) {
        result.messages.push_back(text);
    };

    if (!ParseReadings(sheet_, fieldText, collect, decimalSymbol)) {
        result.outcome = Outcome::Refused;
        return result;
    }

    CorrectionOutcome correction = ComputeCorrection(sheet_, trialMass_, table_, decimalSymbol);
    switch (correction.status) {
    case CorrectionStatus::Results:
        result.outcome = Outcome::Results;
        result.texts = std::move(correction.texts);
        break;
    case CorrectionStatus::ZeroDeterminant:
        result.outcome = Outcome::ZeroDeterminant;
        result.messages.emplace_back(ZeroDeterminantMessage);
        break;
    case CorrectionStatus::Overflow:
        result.outcome = Outcome::Overflow;
        result.messages.emplace_back(OverflowMessage);
        break;
    }
    return result;
}

} // namespace rotekar::cli
