#include "balancing_job.h"

#include "texts.h"

namespace rotekar {

JobOutcome BalancingJob::Calculate(const ReadingTexts& texts, std::string_view decimalSymbol) {
    std::vector<std::string> refused = ReadReadings(texts, decimalSymbol);
    if (refused.empty())
        return CalculateCorrection(decimalSymbol);
    JobOutcome outcome;
    outcome.status = JobStatus::Refused;
    outcome.messages = std::move(refused);
    return outcome;
}

std::vector<std::string> BalancingJob::ReadReadings(const ReadingTexts& texts,
                                                    std::string_view decimalSymbol) {
    return ParseReadings(sheet, texts, decimalSymbol);
}

JobOutcome BalancingJob::CalculateCorrection(std::string_view decimalSymbol) {
    const CorrectionOutcome correction = ComputeCorrection(sheet, trialMass, influence);
    JobOutcome outcome;
    switch (correction.status) {
    case CorrectionStatus::Results:
        outcome.status = JobStatus::Results;
        outcome.result = correction.result;
        outcome.texts = ResultTexts(correction.result, decimalSymbol);
        break;
    case CorrectionStatus::ZeroDeterminant:
        outcome.status = JobStatus::ZeroDeterminant;
        outcome.messages.emplace_back(ZeroDeterminantMessage);
        break;
    case CorrectionStatus::Overflow:
        outcome.status = JobStatus::Overflow;
        outcome.messages.emplace_back(OverflowMessage);
        break;
    }
    return outcome;
}

} // namespace rotekar
