// The conventional peer of the calculate path, for comparison only.
#pragma once

#include <Eigen/Dense>

#include <array>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>

#include "texts.h"

namespace rotekar::bench {

// The peer: the same 24 texts (with a point, for strtod), V(r, d) as complex numbers,
// T(d, i) = V(i+1, d) - V(1, d), b(d) = -V(1, d), solved by PartialPivLU; mass = 100 |W|,
// angle = 360 - arg W in degrees.
inline std::array<std::string, 6> PeerCalculate(const std::array<std::string, 24>& texts) {
    using Complex = std::complex<double>;
    std::array<std::array<Complex, 3>, 4> v; // [run][plane]
    for (std::size_t i = 0; i < texts.size(); i += 2) {
        const std::size_t plane = i / 8;
        const std::size_t run = (i % 8) / 2;
        const double amplitude = std::strtod(texts[i].c_str(), nullptr);
        const double phase = std::strtod(texts[i + 1].c_str(), nullptr) * std::numbers::pi / 180;
        v[run][plane] = std::polar(amplitude, phase);
    }
    Eigen::Matrix3cd t;
    Eigen::Vector3cd b;
    for (int d = 0; d < 3; ++d) {
        for (int i = 0; i < 3; ++i)
            t(d, i) = v[i + 1][d] - v[0][d];
        b(d) = -v[0][d];
    }
    const Eigen::Vector3cd w = t.partialPivLu().solve(b);

    std::array<std::string, 6> out;
    char buffer[64];
    for (int k = 0; k < 3; ++k) {
        std::snprintf(buffer, sizeof buffer, "%.2f", 100.0 * std::abs(w(k)));
        out[k] = buffer;
        double degrees = std::arg(w(k)) * 180 / std::numbers::pi;
        if (degrees < 0)
            degrees += 360;
        std::snprintf(buffer, sizeof buffer, "%.2f", 360.0 - degrees);
        out[3 + k] = buffer;
    }
    return out;
}

inline std::array<std::string, 24> PeerTexts() {
    std::array<std::string, 24> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = DefaultReadingTexts[i];
        for (char& c : texts[i])
            c = c == ',' ? '.' : c;
    }
    return texts;
}

} // namespace rotekar::bench
