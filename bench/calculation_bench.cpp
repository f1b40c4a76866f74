// Timings of the numeric core, next to a conventional peer: the same system solved with
// std::complex and Eigen's partial-pivoting LU, texts written with snprintf.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

#include "calculate_path.h"
#include "decimal_number.h"
#include "peer_calculation.h"

namespace {

using namespace rotekar;

// Representative texts: short amplitude, whole phase, padded and signed, exponent form,
// many digits, and a refused text.
constexpr std::array<std::string_view, 6> ParseTexts{
    "7,2", "238", "  +12,0 ", "1,5E20", "0,000123456789012345678", "н.д."};

void BM_ParseNumber(benchmark::State& state) {
    const std::string_view text = ParseTexts[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(text));
    for (auto _ : state) {
        std::string_view input = text;
        benchmark::DoNotOptimize(input);
        benchmark::DoNotOptimize(ParseNumber(input, ","));
    }
}
BENCHMARK(BM_ParseNumber)->DenseRange(0, ParseTexts.size() - 1);

void BM_CalculatePath(benchmark::State& state) {
    bench::CalculatePath path(bench::DefaultTexts());
    std::array<std::string, 6> texts;
    if (!path.Run(texts)) {
        state.SkipWithError("the default sheet gave no results");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.Run(texts));
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_CalculatePath);

void BM_PeerEigenLu(benchmark::State& state) {
    const std::array<std::string, 24> texts = bench::PeerTexts();
    // Both must agree on the default sheet before their timings mean anything.
    bench::CalculatePath path(bench::DefaultTexts());
    std::array<std::string, 6> ours;
    path.Run(ours);
    const std::array<std::string, 6> peer = bench::PeerCalculate(texts);
    for (std::size_t i = 0; i < ours.size(); ++i) {
        std::string expected = ours[i];
        for (char& c : expected)
            c = c == ',' ? '.' : c;
        if (peer[i] != expected) {
            state.SkipWithError(("peer disagrees: " + peer[i] + " vs " + ours[i]).c_str());
            return;
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::PeerCalculate(texts));
}
BENCHMARK(BM_PeerEigenLu);

} // namespace

BENCHMARK_MAIN();
