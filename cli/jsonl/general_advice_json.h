// The advice of a job of any size in its answer, with the three-plane answer's names where
// they mean the same thing.
#pragma once

#include "general_advice.h"
#include "jsonl/json_writer.h"

namespace rotekar::cli {

void WriteGeneralAdvice(JsonWriter& json, const advice::GeneralAdvice& advice);

// What goes on the rotor for a weight: "fitted", the pieces (position where the rotor has
// positions, angle_degrees, grams), when the rotor has positions or weights come in steps.
void WriteGeneralPieces(JsonWriter& json, double grams, double angleDegrees,
                        const advice::AdviceSettings& settings);

} // namespace rotekar::cli
