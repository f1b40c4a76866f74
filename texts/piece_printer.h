// The trim and a named mistake's moves as the pieces on the rotor, in words: what to keep,
// take off and put on by position, and each piece to move from where it sits to where it
// belongs. Sheet mode prints the lines after the check run's section; rotekar-report shows
// them there too.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trim_pieces.h"

namespace rotekar::cli {

// `trimPieces` as the job layer gave them (none: no trim), `moves` the named mistake's;
// `unitIsGram` tells how the masses count. No lines when there is nothing to say.
std::vector<std::string>
PieceLines(const std::optional<std::vector<advice::PieceChange>>& trimPieces,
           const std::vector<advice::PieceMove>& moves, bool unitIsGram, bool withStep,
           std::string_view decimalSymbol);

} // namespace rotekar::cli
