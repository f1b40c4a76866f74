/*
 * Turns moves and trim pieces into text lines: one title line on how angles are read, then the
 * moves, then the trim. Small helpers word the plane, the place and the mass, and Fill sets them
 * into the patterns. An absent trim and an empty one differ: an absent one ends the list after the
 * moves, an empty one still gets the closing remark.
 */
#include "texts/piece_printer.h"

#include "result_format.h"
#include "texts.h"
#include "texts/check_texts.h"
#include "texts/line_pattern.h"

namespace rotekar::cli {

namespace {

using namespace rotekar::advice;

// Pieces count planes from 0 and the text from 1, so plane 0 prints as number 1.
std::string Plane(int plane) {
    return Fill(CheckPlanePattern, {PlaneWord, std::to_string(plane + 1)});
}

std::string Place(const RotorPiece& p, std::string_view symbol) {
    // Position 0 is a real place, so the choice below asks whether a position is present, not
    // whether it is nonzero.
    const std::string angle = FormatFixedTwo(p.angleDegrees, symbol);
    return p.position ? Fill(PositionPlace, {std::to_string(*p.position), angle})
                      : Fill(AnglePlace, {angle});
}

std::string_view ActionPattern(PieceAction action) {
    switch (action) {
    case PieceAction::Keep:
        return KeepPieceLine;
    case PieceAction::Remove:
        return RemovePieceLine;
    case PieceAction::Add:
        return PutPieceLine;
    }
    return KeepPieceLine;
}

} // namespace

std::vector<std::string> PieceLines(const std::optional<std::vector<PieceChange>>& trimPieces,
                                    const std::vector<PieceMove>& moves, bool unitIsGram,
                                    bool withStep, std::string_view symbol) {
    const std::string_view unit = unitIsGram ? GramSuffix : PercentSuffix;
    const auto mass = [&](double m) { return FormatFixedTwo(m, symbol) + std::string(unit); };
    std::vector<std::string> lines;
    if (!trimPieces && moves.empty())
        return lines;
    lines.emplace_back(PiecesTitleLine);
    for (const PieceMove& m : moves) {
        if (!m.to) {
            lines.push_back(Fill(TakeOffPieceLine,
                                 {Plane(m.from.plane), mass(m.from.mass), Place(m.from, symbol)}));
            continue;
        }
        // Between planes each place names its plane; on one plane the line's plane says it.
        const bool across = m.from.plane != m.to->plane;
        const std::string from =
            across ? Fill(PlanePlace, {Plane(m.from.plane), Place(m.from, symbol)})
                   : Place(m.from, symbol);
        const std::string to = across ? Fill(PlanePlace, {Plane(m.to->plane), Place(*m.to, symbol)})
                                      : Place(*m.to, symbol);
        // The target's plane heads the line: a move from plane 0 to plane 1 starts with number 2.
        lines.push_back(Fill(MovePieceLine, {Plane(m.to->plane), mass(m.from.mass), from, to}));
    }
    if (!trimPieces)
        return lines;
    // Stays false for a list of Keep pieces and for an empty list.
    bool changes = false;
    for (const PieceChange& c : *trimPieces) {
        changes = changes || c.action != PieceAction::Keep;
        lines.push_back(Fill(ActionPattern(c.action),
                             {Plane(c.piece.plane), mass(c.piece.mass), Place(c.piece, symbol)}));
    }
    if (!changes)
        lines.push_back(
            Fill(NothingToChangeLine, {withStep ? BelowHalfStepText : BelowShownMassText}));
    return lines;
}

} // namespace rotekar::cli
