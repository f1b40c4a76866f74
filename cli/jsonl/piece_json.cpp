#include "jsonl/piece_json.h"

#include "jsonl/advice_json.h"

namespace rotekar::cli {

namespace {

using namespace rotekar::advice;

const char* ActionKey(PieceAction action) {
    switch (action) {
    case PieceAction::Keep:
        return "keep";
    case PieceAction::Remove:
        return "remove";
    case PieceAction::Add:
        return "add";
    }
    return "keep";
}

void PositionOrNull(JsonWriter& json, std::string_view name, const std::optional<int>& position) {
    json.Key(name);
    if (position)
        json.Integer(static_cast<long long>(*position));
    else
        json.Null();
}

// plane, position, angle_degrees of a piece, or null for each.
void Place(JsonWriter& json, std::string_view prefix, const std::optional<RotorPiece>& piece) {
    const std::string p(prefix);
    json.Key(p + "plane");
    if (piece)
        json.Integer(static_cast<long long>(piece->plane + 1));
    else
        json.Null();
    PositionOrNull(json, p + "position", piece ? piece->position : std::nullopt);
    json.Key(p + "angle_degrees");
    if (piece)
        json.Number(piece->angleDegrees);
    else
        json.Null();
}

} // namespace

void WriteTrimPieces(JsonWriter& json, const std::optional<std::vector<PieceChange>>& pieces,
                     const AdviceSettings& settings) {
    if (!pieces)
        return json.Null();
    json.BeginArray();
    for (const PieceChange& c : *pieces) {
        json.BeginObject();
        Member(json, "plane", c.piece.plane + 1);
        Member(json, "action", ActionKey(c.action));
        PositionOrNull(json, "position", c.piece.position);
        Member(json, "angle_degrees", c.piece.angleDegrees);
        Member(json, MassKey(settings), c.piece.mass);
        json.EndObject();
    }
    json.EndArray();
}

void WriteMoves(JsonWriter& json, const std::vector<PieceMove>& moves,
                const AdviceSettings& settings) {
    json.BeginArray();
    for (const PieceMove& m : moves) {
        json.BeginObject();
        Member(json, "action", m.to ? "move" : "remove");
        Place(json, "", m.to ? m.to : std::optional<RotorPiece>(m.from));
        Member(json, MassKey(settings), m.from.mass);
        Place(json, "from_", m.to ? std::optional<RotorPiece>(m.from) : std::nullopt);
        json.EndObject();
    }
    json.EndArray();
}

} // namespace rotekar::cli
