// A reading is known by its position in the pass order: plane by plane, run by run, the
// amplitude before the phase. Position 0 is Vo1 of run 1, position 23 Fo3 of run 4.
#pragma once

#include <array>
#include <string>

namespace rotekar {

constexpr int RunCount = 4;
constexpr int PlaneCount = 3;
constexpr int ReadingCount = 2 * RunCount * PlaneCount;
// Three masses, then three angles.
constexpr int ResultCount = 2 * PlaneCount;

enum class ReadingKind { Amplitude, Phase };

struct ReadingPosition {
    ReadingKind kind;
    int plane; // 1-3
    int run;   // 1-4
};

constexpr int ReadingIndex(ReadingKind kind, int plane, int run) {
    return ((plane - 1) * RunCount + (run - 1)) * 2 + (kind == ReadingKind::Phase ? 1 : 0);
}

constexpr ReadingPosition ReadingAt(int position) {
    return {position % 2 == 0 ? ReadingKind::Amplitude : ReadingKind::Phase,
            position / (2 * RunCount) + 1, position % (2 * RunCount) / 2 + 1};
}

// The 24 typed texts of one calculation, in pass order.
using ReadingTexts = std::array<std::string, ReadingCount>;

} // namespace rotekar
