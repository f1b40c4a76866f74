// Runs the calculate path on the default sheet a given number of times (default 1), for
// instruction counts under callgrind: the difference between two counts is the cost of the
// extra paths alone. With "peer" as second argument it runs the Eigen peer instead.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calculate_path.h"
#include "peer_calculation.h"

int main(int argc, char** argv) {
    const long repeats = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1;
    const bool peer = argc > 2 && std::string_view(argv[2]) == "peer";

    std::array<std::string, 6> texts;
    if (peer) {
        const std::array<std::string, 24> input = rotekar::bench::PeerTexts();
        for (long i = 0; i < repeats; ++i)
            texts = rotekar::bench::PeerCalculate(input);
    } else {
        rotekar::bench::CalculatePath path(rotekar::bench::DefaultTexts());
        for (long i = 0; i < repeats; ++i) {
            if (!path.Run(texts))
                return 1;
        }
    }
    if (repeats > 0)
        std::printf("%s %s %s %s %s %s\n", texts[0].c_str(), texts[1].c_str(), texts[2].c_str(),
                    texts[3].c_str(), texts[4].c_str(), texts[5].c_str());
    return 0;
}
