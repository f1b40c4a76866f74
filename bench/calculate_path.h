// One calculate command from 24 texts to six texts, as the calculator window runs it.
#pragma once

#include <array>
#include <string>

#include "balancing_job.h"
#include "texts.h"

namespace rotekar::bench {

inline ReadingTexts DefaultTexts() {
    ReadingTexts texts;
    for (int position = 0; position < ReadingCount; ++position)
        texts[position] = std::string(DefaultReadingTexts[position]);
    return texts;
}

class CalculatePath {
  public:
    explicit CalculatePath(ReadingTexts texts) : texts_(std::move(texts)) {}

    // Returns false when a reading was refused or no results came out.
    bool Run(std::array<std::string, ResultCount>& out) {
        JobOutcome outcome = job_.Calculate(texts_, ",");
        if (outcome.status != JobStatus::Results)
            return false;
        out = std::move(outcome.texts);
        return true;
    }

  private:
    ReadingTexts texts_;
    BalancingJob job_;
};

} // namespace rotekar::bench
