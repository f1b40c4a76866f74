// The trim and a named mistake's moves as pieces on the rotor, in the answer: check.trim.pieces
// and check.moves. Planes and positions as the advice's fitted pieces count them (planes from
// 1, positions from 0), angles in the result angle's sense, masses under "grams" (or
// "mass_percent" without a trial mass).
#pragma once

#include <optional>
#include <vector>

#include "advice_settings.h"
#include "jsonl/json_writer.h"
#include "trim_pieces.h"

namespace rotekar::cli {

// [{"plane", "action": "keep" | "remove" | "add", "position", "angle_degrees", "grams"}, …],
// position null without positions; null for no trim.
void WriteTrimPieces(JsonWriter& json,
                     const std::optional<std::vector<advice::PieceChange>>& pieces,
                     const advice::AdviceSettings& settings);

// [{"action": "move" | "remove", "plane", "position", "angle_degrees", "grams", "from_plane",
// "from_position", "from_angle_degrees"}, …]: a move names where the piece goes and, in from_*,
// where it sits; a removal (a trial weight left on) names where it sits, from_* null.
void WriteMoves(JsonWriter& json, const std::vector<advice::PieceMove>& moves,
                const advice::AdviceSettings& settings);

} // namespace rotekar::cli
