// The check run's section as sheet mode prints it and rotekar-report shows it: Russian captions
// and figures separated by tabs, numbers in the results' format, as the rest of the advice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check_advice.h"

namespace rotekar::cli {

// The section's first two lines: «Заключение: …» and «Что делать: …», the next step in words.
std::vector<std::string> ConclusionLines(const advice::CheckAdvice& check,
                                         std::string_view decimalSymbol);

// The named mistake in Russian with its stable key after it, as the «Причина» line gives it.
std::string CauseWords(const advice::Mistake& mistake, std::string_view decimalSymbol);

// Starts with ConclusionLines. `runOne` is run 1 as read; `unitIsGram` tells how the masses count.
std::vector<std::string> CheckLines(const advice::CheckAdvice& check,
                                    const advice::ComplexVector& runOne, bool unitIsGram,
                                    std::string_view decimalSymbol);

} // namespace rotekar::cli
