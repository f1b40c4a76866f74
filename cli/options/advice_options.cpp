#include "options/advice_options.h"

#include <charconv>
#include <cmath>

#include "io/option_argument.h"
#include "io/quoted_value.h"

namespace rotekar::cli {

namespace {

std::optional<double> ParseDouble(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string_view WithoutSuffix(std::string_view text, std::string_view suffix) {
    if (text.ends_with(suffix))
        text.remove_suffix(suffix.size());
    return text;
}

// Each value of a list separated by commas, read by `read`; none when one is refused.
template <typename T, typename Read>
std::optional<std::vector<T>> ParseCommaList(std::string_view text, Read read) {
    std::vector<T> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::optional<T> value = read(text.substr(start, comma - start));
        if (!value)
            return std::nullopt;
        values.push_back(*value);
        if (comma == std::string_view::npos)
            return values;
        start = comma + 1;
    }
}

// A value with one comma that reads as a number with a point in its place: the decimal comma
// the sheet takes under Russian settings, typed into an option. The point in its place, else
// none.
std::optional<std::string> WithPointForComma(std::string_view value) {
    const std::size_t comma = value.find(',');
    if (comma == std::string_view::npos || value.find(',', comma + 1) != std::string_view::npos)
        return std::nullopt;
    std::string pointed(value);
    pointed[comma] = '.';
    if (!ParseDouble(pointed))
        return std::nullopt;
    return pointed;
}

struct AdviceOptionName {
    std::string_view name;
    bool takesValue;
};

constexpr AdviceOptionName AdviceOptionNames[] = {
    {"--advice", false},     {"--trial-mass", true}, {"--positions", true},
    {"--weight-step", true}, {"--accuracy", true},   {"--repeatability", true},
    {"--check-run", true},   {"--rotor", true},      {"--fitted", true},
};

std::optional<std::string> ApplyValue(std::string_view name, std::string_view value,
                                      job::JobRequest& request) {
    const auto bad = [&](std::string_view needs) {
        return std::optional<std::string>(std::string(name) + " needs " + std::string(needs) +
                                          GotValue(value));
    };
    advice::AdviceSettings& s = request.settings;
    if (name == "--trial-mass") {
        s.trialGrams = ParseTrialMass(value);
        if (!s.trialGrams)
            return bad("one or three positive masses in grams separated by commas");
    } else if (name == "--positions") {
        s.positions = ParsePositions(value);
        if (!s.positions)
            return bad("a whole number " + advice::PositionsRangeText());
    } else if (name == "--weight-step") {
        s.weightStep = ParseGrams(value);
        if (!s.weightStep) {
            // Options are the same under every locale, so they take a point; a comma in them
            // separates the values of the planes.
            if (const std::optional<std::string> pointed = WithPointForComma(value))
                return std::string(name) + " needs a point as decimal symbol" + GotValue(value) +
                       ": option values take a point (" + *pointed +
                       "), the sheet takes the locale's decimal symbol, and in options a comma "
                       "separates per-plane values, as in --trial-mass 20,30,40";
            return bad("a positive number of grams");
        }
    } else if (name == "--accuracy") {
        const std::optional<advice::Accuracy> accuracy = ParseAccuracy(value);
        if (!accuracy)
            return bad("A%,Bdeg with 0 <= A < 100 and 0 <= B <= 180");
        s.accuracy = *accuracy;
    } else if (name == "--repeatability") {
        const std::optional<advice::Accuracy> repeatability = ParseAccuracy(value);
        if (!repeatability)
            return bad("A%,Bdeg with 0 <= A < 100 and 0 <= B <= 180");
        s.repeatability = *repeatability;
    } else if (name == "--check-run") {
        request.checkRun = ParseCheckRun(value);
        if (!request.checkRun)
            return bad("the six texts Vo1;Fo1;Vo2;Fo2;Vo3;Fo3 of the check run");
    } else if (name == "--rotor") {
        request.rotor = ParseRotor(value);
        if (!request.rotor)
            return bad("M,N,G,R1,R2,R3 (kg, rpm, mm/s, the weights' radii in mm), optionally "
                       "followed by three plane shares");
    } else if (name == "--fitted") {
        request.fitted = ParseFitted(value);
        if (!request.fitted)
            return bad("pieces P:G@A separated by commas (plane 1-3, grams of at least 0, the "
                       "result angle in degrees " +
                       advice::FittedAngleRangeText() + ")");
    }
    return std::nullopt;
}

} // namespace

std::optional<std::array<double, PlaneCount>> ParseTrialMass(std::string_view text) {
    const auto values = ParseCommaList<double>(text, ParseGrams);
    if (!values)
        return std::nullopt;
    if (values->size() == 1)
        return std::array<double, PlaneCount>{(*values)[0], (*values)[0], (*values)[0]};
    if (values->size() == PlaneCount)
        return std::array<double, PlaneCount>{(*values)[0], (*values)[1], (*values)[2]};
    return std::nullopt;
}

std::optional<job::TypedRun> ParseCheckRun(std::string_view text) {
    job::TypedRun texts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t end = text.find(';', start);
        if ((end == std::string_view::npos) != (i + 1 == texts.size()))
            return std::nullopt;
        texts[i] = std::string(text.substr(start, end - start));
        start = end + 1;
    }
    return texts;
}

std::optional<advice::RotorData> ParseRotor(std::string_view text) {
    const auto list = ParseCommaList<double>(text, ParseDouble);
    if (!list)
        return std::nullopt;
    const std::vector<double>& values = *list;
    if (values.size() != 6 && values.size() != 9)
        return std::nullopt;
    advice::RotorData rotor;
    rotor.massKg = values[0];
    rotor.speedRpm = values[1];
    rotor.gradeMmPerS = values[2];
    rotor.radiusMm = {values[3], values[4], values[5]};
    if (values.size() == 9)
        rotor.planeShares = std::array<double, PlaneCount>{values[6], values[7], values[8]};
    if (advice::CheckRotor(rotor))
        return std::nullopt;
    return rotor;
}

std::optional<advice::FittedPiece> ParseFittedPiece(std::string_view text) {
    const std::size_t colon = text.find(':');
    const std::size_t at = text.find('@');
    if (colon == std::string_view::npos || at == std::string_view::npos || at < colon)
        return std::nullopt;
    const std::string_view planeText = text.substr(0, colon);
    int plane = 0;
    const auto [end, error] =
        std::from_chars(planeText.data(), planeText.data() + planeText.size(), plane);
    if (error != std::errc() || end != planeText.data() + planeText.size() || plane < 1 ||
        plane > PlaneCount)
        return std::nullopt;
    const std::optional<double> grams = ParseDouble(text.substr(colon + 1, at - colon - 1));
    const std::optional<double> angle =
        ParseDouble(WithoutSuffix(WithoutSuffix(text.substr(at + 1), "deg"), "°"));
    if (!grams || !angle)
        return std::nullopt;
    const advice::FittedPiece piece{plane, *grams, *angle};
    if (!advice::PieceAllowed(piece))
        return std::nullopt;
    return piece;
}

std::optional<std::vector<advice::FittedPiece>> ParseFitted(std::string_view text) {
    return ParseCommaList<advice::FittedPiece>(text, ParseFittedPiece);
}

std::optional<int> ParsePositions(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() ||
        !advice::PositionsAllowed(value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseGrams(std::string_view text) {
    const std::optional<double> value = ParseDouble(text);
    if (!value || !(*value > 0.0))
        return std::nullopt;
    return value;
}

std::optional<advice::Accuracy> ParseAccuracy(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const std::optional<double> amplitude = ParseDouble(WithoutSuffix(text.substr(0, comma), "%"));
    std::string_view phaseText = text.substr(comma + 1);
    phaseText = WithoutSuffix(WithoutSuffix(phaseText, "deg"), "°");
    const std::optional<double> phase = ParseDouble(phaseText);
    if (!amplitude || !phase)
        return std::nullopt;
    advice::AdviceSettings check;
    check.accuracy = {*amplitude, *phase};
    if (advice::CheckSettings(check))
        return std::nullopt;
    return check.accuracy;
}

AdviceOptionMatch ParseAdviceOption(const std::vector<std::string>& args, std::size_t& i,
                                    job::JobRequest& request) {
    for (const AdviceOptionName& option : AdviceOptionNames) {
        const OptionArgument given =
            MatchOption(args, i, OptionSpelling{option.name, {}, option.takesValue});
        if (!given.matched)
            continue;
        if (given.error)
            return {true, given.error, option.name, true};
        request.advice = true;
        if (given.value)
            return {true, ApplyValue(option.name, *given.value, request), option.name, true};
        return {true, std::nullopt, option.name, false};
    }
    return {};
}

} // namespace rotekar::cli
