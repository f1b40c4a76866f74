/*
 * Reads a run's six texts as numbers, checks them and joins each amplitude and phase into one
 * complex vibration per plane. All six are examined before the function gives up, so one call
 * reports every refused text.
 */
#include "options/run_texts.h"

#include <optional>

#include "decimal_number.h"
#include "extended.h"
#include "polar.h"

namespace rotekar::cli {

std::variant<advice::ComplexVector, std::vector<std::string>>
ReadRunTexts(const RunTexts& texts, std::string_view decimalSymbol, std::string_view runName) {
    std::vector<std::string> messages;
    advice::ComplexVector v;
    std::array<double, 2 * PlaneCount> values{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::optional<long double> number = ParseNumber(texts[i], decimalSymbol);
        double value = 0.0;
        bool readable = false;
        if (number) {
            if (const std::optional<double> rounded = RoundToDouble(*number)) {
                value = *rounded;
                readable = true;
            }
        }
        const std::string name =
            "Неверно задан " + std::string(RunTextNames[i]) + ", " + std::string(runName);
        if (!readable) {
            messages.push_back(name);
            continue;
        }
        values[i] = value;
        if (value < 0.0) // as in the reading pass: -0 passes
            messages.push_back(name + " !!!");
    }
    // Must come before the conversion: std::polar is undefined for a negative magnitude.
    if (!messages.empty())
        return messages;
    for (int p = 0; p < PlaneCount; ++p)
        v(p) = std::polar(values[2 * p], values[2 * p + 1] / DegreesPerRadian);
    return v;
}

} // namespace rotekar::cli
