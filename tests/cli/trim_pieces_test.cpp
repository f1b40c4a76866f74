// rotekar-calc giving the trim as pieces on the rotor (check.trim.pieces) and a named mistake's
// moves (check.moves): the members' shape, the pieces on positions and steps, and the same
// pieces in the sheet's text.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "requests.h"

namespace rotekar::test {
namespace {

using Complex = std::complex<double>;
constexpr double Degree = 3.14159265358979323846 / 180.0;
constexpr double TrialGrams = 20.0;

// The advised pieces of the default sheet with a 20 g trial weight, 8 positions and a 0.5 g
// step (rotekar-calc.md): plane, position, grams.
struct Piece {
    int plane;
    int position;
    double grams;
};
const Piece kAdvised[] = {{1, 1, 8.0}, {1, 2, 1.5},  {2, 4, 23.5},
                          {2, 5, 2.5}, {3, 0, 13.5}, {3, 1, 15.0}};

// The default sheet's reading of `plane` (0-2) in `run` (0-3).
Complex Reading(int run, int plane) {
    return Sheet::Defaults().Reading(plane + 1, run + 1);
}

// The weights the advised pieces make when each sits at `turn(position)` of plane
// `plane(p)`, plus `extra` grams at position 0 of `extraPlane` (0: none).
template <typename Turn, typename PlaneOf>
std::array<Complex, 3> Weights(Turn turn, PlaneOf plane, int extraPlane = 0) {
    std::array<Complex, 3> w{};
    for (const Piece& p : kAdvised)
        w[plane(p.plane) - 1] += std::polar(p.grams, -turn(p.position) * 45.0 * Degree);
    if (extraPlane > 0)
        w[extraPlane - 1] += TrialGrams;
    return w;
}

// x with six places after a comma.
std::string Comma(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", x);
    std::string s = text;
    s[s.find('.')] = ',';
    return s;
}

// The check run the rotor gives with weights w (grams, as complex vectors) on.
Json CheckRunTexts(const std::array<Complex, 3>& w) {
    Json texts = Json::object();
    for (int d = 0; d < 3; ++d) {
        Complex v = Reading(0, d);
        for (int k = 0; k < 3; ++k)
            v += (Reading(k + 1, d) - Reading(0, d)) / TrialGrams * w[k];
        double phase = std::arg(v) / Degree;
        if (phase < 0.0)
            phase += 360.0;
        texts["Vo" + std::to_string(d + 1)] = Comma(std::abs(v));
        texts["Fo" + std::to_string(d + 1)] = Comma(phase);
    }
    return texts;
}

const auto Same = [](int x) { return x; };

Json Request(const Json& checkRun, std::optional<int> positions, std::optional<double> step) {
    Json request{{"fields", FieldsOf(Sheet::Defaults())},
                 {"decimal_symbol", ","},
                 {"trial_mass", TrialGrams},
                 {"check_run", checkRun}};
    if (positions)
        request["positions"] = *positions;
    if (step)
        request["weight_step"] = *step;
    return request;
}

nlohmann::json Answer(const Json& request) {
    const ProcessResult r = RunCalc({"--jsonl"}, request.dump() + "\n", Russian);
    EXPECT_EQ(r.err, "");
    return nlohmann::json::parse(r.out);
}

std::set<std::string> Keys(const nlohmann::json& object) {
    std::set<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.insert(it.key());
    return keys;
}

// ---------------------------------------------------------------------------------------

struct ShapeCase {
    const char* name;
    std::optional<int> positions;
    std::optional<double> step;
};

const ShapeCase kShapes[] = {
    {"PositionsAndStep", 8, 0.5},         {"PositionsOnly", 8, std::nullopt},
    {"StepOnly", std::nullopt, 0.5},      {"Neither", std::nullopt, std::nullopt},
    {"TwelvePositionsTwoGrams", 12, 2.0},
};

TEST(TrimPieces, MembersStandOnPositionsAndSteps) {
    const std::set<std::string> members{"plane", "action", "position", "angle_degrees", "grams"};
    for (const ShapeCase& c : kShapes) {
        // A table that is off, by less than the diagnosis calls unexplained at the default
        // accuracy once the pieces are rounded: the trim has something to do.
        const auto w = Weights(Same, Same);
        std::array<Complex, 3> off = w;
        for (Complex& x : off)
            x *= std::polar(1.10, 4.0 * Degree);
        const nlohmann::json a = Answer(Request(CheckRunTexts(off), c.positions, c.step));
        ASSERT_EQ(a["check"]["outcome"], "judged") << c.name << a.dump();
        const nlohmann::json& pieces = a["check"]["trim"]["pieces"];
        ASSERT_TRUE(pieces.is_array()) << c.name << a["check"].dump();
        EXPECT_TRUE(a["check"]["trim"]["add"].is_array()) << c.name; // the exact weights stay
        bool anyAdded = false;
        for (const nlohmann::json& p : pieces) {
            EXPECT_EQ(Keys(p), members) << c.name << p.dump();
            const std::string action = p["action"];
            EXPECT_TRUE(action == "keep" || action == "remove" || action == "add") << c.name;
            EXPECT_GE(p["plane"].get<int>(), 1) << c.name;
            EXPECT_LE(p["plane"].get<int>(), 3) << c.name;
            if (c.positions && action != "remove") {
                ASSERT_TRUE(p["position"].is_number_integer()) << c.name << p.dump();
                EXPECT_NEAR(p["angle_degrees"].get<double>(),
                            p["position"].get<int>() * 360.0 / *c.positions, 1e-9)
                    << c.name;
            }
            if (!c.positions) {
                EXPECT_TRUE(p["position"].is_null()) << c.name << p.dump();
            }
            if (action != "add")
                continue;
            anyAdded = true;
            const double grams = p["grams"];
            if (c.step) {
                EXPECT_NEAR(grams / *c.step, std::round(grams / *c.step), 1e-9) << c.name;
                EXPECT_GE(grams, *c.step) << c.name << ": never a piece under half a step";
            }
        }
        EXPECT_TRUE(anyAdded) << c.name << pieces.dump();
        EXPECT_TRUE(a["check"]["moves"].is_array() && a["check"]["moves"].empty()) << c.name;
    }
}

// Without a trial mass the masses count in percent of the trial weight, as the advice's.
TEST(TrimPieces, MassesInPercentWithoutATrialMass) {
    Json request = Request(CheckRunTexts(Weights(Same, Same)), 8, std::nullopt);
    request.erase("trial_mass");
    request["check_run"] = Json{{"Vo1", "1,1"}, {"Fo1", "40"},  {"Vo2", "0,9"},
                                {"Fo2", "200"}, {"Vo3", "0,5"}, {"Fo3", "300"}};
    const nlohmann::json a = Answer(request);
    const nlohmann::json& pieces = a["check"]["trim"]["pieces"];
    ASSERT_TRUE(pieces.is_array() && !pieces.empty()) << a.dump();
    for (const nlohmann::json& p : pieces) {
        EXPECT_TRUE(p.contains("mass_percent")) << p.dump();
        EXPECT_FALSE(p.contains("grams")) << p.dump();
    }
}

// The pieces on are the fitted ones when the request names them: pieces at no position's
// angle (welded, say) stay where they are, and a check run as they predict puts nothing on.
TEST(TrimPieces, FittedPiecesOffThePositionsStay) {
    const double grams[3] = {9.29, 25.32, 26.48};
    const double angle[3] = {53.39, 183.82, 23.24};
    std::array<Complex, 3> w{};
    Json fitted = Json::array();
    for (int k = 0; k < 3; ++k) {
        w[k] = std::polar(grams[k], -angle[k] * Degree);
        fitted.push_back({{"plane", k + 1}, {"grams", grams[k]}, {"angle_degrees", angle[k]}});
    }
    Json request = Request(CheckRunTexts(w), 8, 0.5);
    request["fitted"] = fitted;
    const nlohmann::json a = Answer(request);
    const nlohmann::json& pieces = a["check"]["trim"]["pieces"];
    ASSERT_TRUE(pieces.is_array()) << a.dump();
    int kept = 0;
    for (const nlohmann::json& p : pieces) {
        EXPECT_EQ(p["action"], "keep") << p.dump();
        const int k = p["plane"].get<int>() - 1;
        EXPECT_TRUE(p["position"].is_null()) << p.dump();
        EXPECT_DOUBLE_EQ(p["grams"].get<double>(), grams[k]) << p.dump();
        EXPECT_DOUBLE_EQ(p["angle_degrees"].get<double>(), angle[k]) << p.dump();
        ++kept;
    }
    EXPECT_EQ(kept, 3) << pieces.dump();
}

TEST(TrimPieces, NoTrimNoPieces) {
    const Json runOne{{"Vo1", "7,2"}, {"Fo1", "238"}, {"Vo2", "13,5"},
                      {"Fo2", "296"}, {"Vo3", "3,5"}, {"Fo3", "128"}};
    const nlohmann::json a = Answer(Request(runOne, 8, 0.5));
    EXPECT_EQ(a["check"]["trim"]["reason"], "weights_missing") << a.dump();
    EXPECT_TRUE(a["check"]["trim"]["pieces"].is_null()) << a.dump();
}

// ---------------------------------------------------------------------------------------
// The moves of each named mistake, in JSON and in the sheet's text.

struct MoveCase {
    const char* name;
    std::array<Complex, 3> sits; // the weights as the pieces sit
    const char* cause;
    // (action, plane, position, from_plane, from_position, grams) per move; from_* −1: null.
    std::vector<std::array<double, 6>> moves;
    const char* actionOf0; // the first move's action
    const char* line;      // a line the sheet prints
};

const MoveCase kMoves[] = {
    {"Mirrored",
     Weights([](int j) { return (8 - j) % 8; }, Same),
     "angles_mirrored",
     {{0, 1, 1, 1, 7, 8.0}, {0, 1, 2, 1, 6, 1.5}, {0, 2, 5, 2, 3, 2.5}, {0, 3, 1, 3, 7, 15.0}},
     "move",
     "Переставить, плоск. 1\t8,00 г: снять с поз. 7 (315,00 град.), поставить на поз. 1 (45,00 "
     "град.)"},
    {"WrongPlane",
     Weights(Same, [](int k) { return k == 1   ? 3
                                      : k == 3 ? 1
                                               : k; }),
     "wrong_plane",
     {{0, 1, 1, 3, 1, 8.0}, {0, 1, 2, 3, 2, 1.5}, {0, 3, 0, 1, 0, 13.5}, {0, 3, 1, 1, 1, 15.0}},
     "move",
     "Переставить, плоск. 3\t13,50 г: снять с плоск. 1, поз. 0 (0,00 град.), поставить на "
     "плоск. 3, поз. 0 (0,00 град.)"},
    {"TrialWeightLeft",
     Weights(Same, Same, 2),
     "trial_weight_left",
     {{1, 2, 0, -1, -1, 20.0}},
     "remove",
     "Снять, плоск. 2\t20,00 г: с поз. 0 (0,00 град.) (пробный груз)"},
};

TEST(TrimPieces, MovesOfANamedMistakePieceByPiece) {
    const std::set<std::string> members{
        "action", "plane",      "position",      "angle_degrees",
        "grams",  "from_plane", "from_position", "from_angle_degrees"};
    for (const MoveCase& c : kMoves) {
        const Json texts = CheckRunTexts(c.sits);
        const nlohmann::json a = Answer(Request(texts, 8, 0.5));
        ASSERT_EQ(a["check"]["outcome"], "judged") << c.name << a.dump();
        ASSERT_EQ(a["check"]["diagnosis"]["cause"], c.cause) << c.name;
        const nlohmann::json& moves = a["check"]["moves"];
        ASSERT_EQ(moves.size(), c.moves.size()) << c.name << moves.dump();
        for (std::size_t j = 0; j < c.moves.size(); ++j) {
            const nlohmann::json& m = moves[j];
            const auto& want = c.moves[j];
            EXPECT_EQ(Keys(m), members) << c.name << m.dump();
            EXPECT_EQ(m["action"], want[0] == 0 ? "move" : "remove") << c.name << m.dump();
            EXPECT_EQ(m["plane"], static_cast<int>(want[1])) << c.name << m.dump();
            EXPECT_EQ(m["position"], static_cast<int>(want[2])) << c.name << m.dump();
            EXPECT_NEAR(m["angle_degrees"].get<double>(), want[2] * 45.0, 1e-9) << c.name;
            EXPECT_DOUBLE_EQ(m["grams"].get<double>(), want[5]) << c.name << m.dump();
            if (want[3] < 0) {
                EXPECT_TRUE(m["from_plane"].is_null() && m["from_position"].is_null() &&
                            m["from_angle_degrees"].is_null())
                    << c.name << m.dump();
            } else {
                EXPECT_EQ(m["from_plane"], static_cast<int>(want[3])) << c.name << m.dump();
                EXPECT_EQ(m["from_position"], static_cast<int>(want[4])) << c.name << m.dump();
            }
        }
        EXPECT_EQ(moves[0]["action"], c.actionOf0) << c.name;

        std::string run;
        for (const char* key : {"Vo1", "Fo1", "Vo2", "Fo2", "Vo3", "Fo3"})
            run += (run.empty() ? "" : ";") + texts[key].get<std::string>();
        const ProcessResult r =
            RunCalc({"--decimal-symbol", ",", "--trial-mass", "20", "--positions", "8",
                     "--weight-step", "0.5", "--check-run", run},
                    Sheet::Defaults().Text(), Russian);
        EXPECT_EQ(r.exitCode, 0) << c.name;
        EXPECT_NE(r.out.find("\nГрузы по местам\tуглы как F"), std::string::npos) << c.name << "\n"
                                                                                  << r.out;
        EXPECT_NE(r.out.find("\n" + std::string(c.line) + "\n"), std::string::npos)
            << c.name << "\n"
            << r.out;
    }
}

// The docs' example: the sheet keeps the pieces on and puts the trim's on by position: a
// trim of 1.75 g in plane 1 is 2 g more at position 5, not the 8 g piece exchanged for 6 g.
TEST(TrimPieces, SheetPrintsThePiecesByPosition) {
    const ProcessResult r =
        RunCalc({"--decimal-symbol", ",", "--trial-mass", "20", "--positions", "8", "--weight-step",
                 "0.5", "--check-run", "1,1;40;0,9;200;0,5;300"},
                Sheet::Defaults().Text(), Russian);
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.find("\nСнять"), std::string::npos) << r.out;
    for (const char* line : {"Оставить, плоск. 1\t8,00 г\tпоз. 1 (45,00 град.)",
                             "Оставить, плоск. 1\t1,50 г\tпоз. 2 (90,00 град.)",
                             "Поставить, плоск. 1\t2,00 г\tпоз. 5 (225,00 град.)"})
        EXPECT_NE(r.out.find("\n" + std::string(line) + "\n"), std::string::npos) << line << "\n"
                                                                                  << r.out;
}

} // namespace
} // namespace rotekar::test

namespace rotekar::test {
namespace {

// Every weight acting 1.15 times as strongly, turned by 6°, is the table's change since the
// trial runs: one plane's weight_scale fitted it nearly as well and was named for it.
TEST(TrimPieces, AWholeTableChangeIsNoWeightScale) {
    std::array<Complex, 3> off = Weights(Same, Same);
    for (Complex& x : off)
        x *= std::polar(1.15, 6.0 * Degree);
    const nlohmann::json a = Answer(Request(CheckRunTexts(off), 8, 0.5));
    ASSERT_EQ(a["check"]["outcome"], "judged") << a.dump();
    EXPECT_EQ(a["check"]["diagnosis"]["cause"], "none") << a["check"]["diagnosis"].dump();
    EXPECT_EQ(a["check"]["next_step"], "trim");
    EXPECT_TRUE(a["check"]["trim"]["pieces"].is_array());
}

} // namespace
} // namespace rotekar::test
