// The rules of rotekar-job that need no window: its command line, the machine card's fields
// read into a machine (each refused field named with its reason, nothing else lost), a
// machine shown on the card and read back unchanged, and the trial mass the card suggests by
// the manual's rule.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "job_command_line.h"
#include "job_texts.h"
#include "machine_fields.h"
#include "trial_mass_rule.h"

namespace rotekar::jobwindow {
namespace {

// One row of the trial mass table. An empty `grams` means that the rule must give no suggestion
// for these figures, which is a different result from a suggestion of 0 g.
struct TrialCase {
    const char* name;
    double massKg, speedRpm, radiusMm;
    std::optional<double> grams;
};

// 0.1 · M · g / (r · ω²), ω = π n / 30, worked by hand: 400 kg, 3000 rpm, 200 mm is the
// manual's example (0.0199 kg, "about 20 g").
const std::vector<TrialCase> TrialCases{
    {"the manual's example", 400, 3000, 200, 19.8792},
    {"twice the speed, a quarter of the weight", 400, 6000, 200, 4.96980},
    {"twice the radius, half the weight", 400, 3000, 400, 9.93961},
    {"a small fan", 25, 1480, 150, 6.80671},
    {"no mass", 0, 3000, 200, std::nullopt},
    {"a negative speed", 400, -3000, 200, std::nullopt},
    {"no radius", 400, 3000, 0, std::nullopt},
    {"a mass that is no number", NAN, 3000, 200, std::nullopt},
    {"an endless radius", 400, 3000, INFINITY, std::nullopt},
};

// Runs the table through the rule. The ASSERT inside the loop ends the whole test at the first row
// that disagrees on whether there is a suggestion, so the rows after it are not run.
TEST(TrialMassRule, IsATenthOfTheRotorsWeight) {
    for (const auto& c : TrialCases) {
        SCOPED_TRACE(c.name);
        const auto grams = advice::SuggestedTrialMassGrams(c.massKg, c.speedRpm, c.radiusMm);
        // Both sides must agree on having a value before either is read: the `if` below tests
        // `grams` alone and then dereferences `c.grams` too.
        ASSERT_EQ(grams.has_value(), c.grams.has_value());
        if (grams) {
            // The tolerance is relative, one part in ten thousand: about 0.002 g on 19.8792 g.
            // That is tight enough to fix g at 9.81, since 9.80665 would give 19.8724 g and fail.
            EXPECT_NEAR(*grams, *c.grams, 1e-4 * *c.grams);
        }
    }
}

// One command line and what must come of it: either `error` is set and the parse is refused, or it
// is empty and the two paths are compared. An empty path means that the option was not given.
struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    std::optional<std::string> error; // a part of the message
    std::optional<std::string> registerPath;
    std::optional<std::string> importFile;
};

// The word after an option is taken as its value whatever it looks like, so `--import --help`
// imports a file called "--help" and does not ask for help. A repeated option is refused even when
// its two spellings differ, as in `--register a --register=b`.
const std::vector<CommandCase> CommandCases{
    {"nothing: the window on the default register", {}, {}, {}, {}},
    {"a register", {"--register", "r.sqlite"}, {}, "r.sqlite", {}},
    {"a register with =", {"--register=r.sqlite"}, {}, "r.sqlite", {}},
    {"an import", {"--import", "job.json", "--register", "r"}, {}, "r", "job.json"},
    {"an import with =", {"--import=job.json"}, {}, {}, "job.json"},
    {"a file named like an option", {"--import", "--help"}, {}, {}, "--help"},
    {"an unknown option", {"--frobnicate"}, "неизвестный ключ '--frobnicate'", {}, {}},
    {"a Qt option", {"-platform", "offscreen"}, "неизвестный ключ '-platform'", {}, {}},
    {"an argument", {"job.json"}, "лишний аргумент 'job.json'", {}, {}},
    {"no value", {"--register"}, "--register: нужно значение", {}, {}},
    {"an empty value", {"--import="}, "--import: имя файла пустое", {}, {}},
    {"twice", {"--register", "a", "--register=b"}, "ключ задан дважды: --register", {}, {}},
    {"an escape shown, not sent", {"--\x1b[2J"}, "'--\\u001b[2J'", {}, {}},
};

TEST(JobCommandLine, ReadsItsOptionsAndRefusesTheRest) {
    for (const auto& c : CommandCases) {
        SCOPED_TRACE(c.name);
        const auto parsed = ParseJobCommandLine(c.args);
        // A row that expects a refusal ends here with `continue`, because such a result holds no
        // JobOptions for the checks further down.
        if (c.error) {
            ASSERT_TRUE(std::holds_alternative<JobUsageError>(parsed));
            const std::string& message = std::get<JobUsageError>(parsed).message;
            // Looks for a part of the message, so a row names the words that matter and the rest
            // of the sentence may change.
            EXPECT_NE(message.find(*c.error), std::string::npos) << message;
            continue;
        }
        // The streamed `std::get` runs when the assertion has failed, so it does not throw for a
        // row that parsed well.
        ASSERT_TRUE(std::holds_alternative<JobOptions>(parsed))
            << std::get<JobUsageError>(parsed).message;
        const auto& options = std::get<JobOptions>(parsed);
        EXPECT_EQ(options.registerPath, c.registerPath);
        EXPECT_EQ(options.importFile, c.importFile);
    }
    // The flags stand outside the table because its rows compare paths alone. If one of these were
    // refused, `std::get` would throw and the test would fail on the exception.
    EXPECT_TRUE(std::get<JobOptions>(ParseJobCommandLine({"--help"})).help);
    EXPECT_TRUE(std::get<JobOptions>(ParseJobCommandLine({"-h"})).help);
    EXPECT_TRUE(std::get<JobOptions>(ParseJobCommandLine({"--version"})).version);
}

// A card that reads without a problem but is typed untidily on purpose: spaces round the name and
// the speed, a comma in one figure and a point in another, a semicolon left at the end of the
// sensors. The cases below each spoil one thing in a copy of it.
MachineTexts Typed() {
    MachineTexts t;
    t.name = "  Дымосос ДН-17 ";
    t.place = "Котельная № 3";
    t.customer = "Теплосеть";
    t.rotorMass = "500";
    t.speed = " 1500 ";
    t.grade = "6,3";
    t.planeCount = 2;
    // The order is radius in mm, positions, trial mass in g. The trial mass is blank here and 25
    // on the next plane, so both readings are covered.
    t.planes[0] = {"450", "8", ""};
    t.planes[1] = {"450.5", "12", "25"};
    // A third plane typed, then the count lowered: kept on the card, not read.
    t.planes[2] = {"x", "y", "z"};
    // The last semicolon adds no third sensor, whereas an empty name between two others, as in
    // "a;;b", is refused.
    t.sensors = "1 верт.; 1 гор.;";
    t.speeds = "1480;990";
    t.phaseSense = reg::PhaseSense::Lead;
    t.rotation = reg::Rotation::Clockwise;
    return t;
}

// One change to the good card and the problems it must cause, in the order in which they are
// reported. `change` is a plain function pointer, so its lambdas cannot capture anything.
struct FieldCase {
    const char* name;
    void (*change)(MachineTexts& t);
    std::vector<FieldProblem> problems;
};

// Planes are numbered from 1 in a FieldProblem but from 0 in `planes`, so spoiling `planes[1]` is
// reported as plane 2. Raising the count to 3 brings in the "x", "y", "z" already on the card and
// gives three problems at once: radius, positions, trial mass.
const std::vector<FieldCase> FieldCases{
    {"all well", [](MachineTexts&) {}, {}},
    {"a name of spaces",
     [](MachineTexts& t) { t.name = "   "; },
     {{{FieldKind::Name}, texts::NeedName}}},
    {"a mass with a letter",
     [](MachineTexts& t) { t.rotorMass = "5OO"; },
     {{{FieldKind::RotorMass}, texts::NeedNumber}}},
    {"a speed of 0",
     [](MachineTexts& t) { t.speed = "0"; },
     {{{FieldKind::Speed}, texts::NeedPositive}}},
    {"a negative class",
     [](MachineTexts& t) { t.grade = "-2,5"; },
     {{{FieldKind::Grade}, texts::NeedPositive}}},
    {"a radius with two commas",
     [](MachineTexts& t) { t.planes[1].radius = "4,5,0"; },
     {{{FieldKind::Radius, 2}, texts::NeedNumber}}},
    {"half a position",
     [](MachineTexts& t) { t.planes[0].positions = "7,5"; },
     {{{FieldKind::Positions, 1}, texts::NeedWholePositive}}},
    {"no positions",
     [](MachineTexts& t) { t.planes[0].positions = "0"; },
     {{{FieldKind::Positions, 1}, texts::NeedWholePositive}}},
    {"a trial mass of 0",
     [](MachineTexts& t) { t.planes[1].trialMass = "0"; },
     {{{FieldKind::TrialMass, 2}, texts::NeedPositive}}},
    {"a sensor without a name",
     [](MachineTexts& t) { t.sensors = "a;;b"; },
     {{{FieldKind::Sensors}, texts::NeedSensors}}},
    {"a speed that is no number",
     [](MachineTexts& t) { t.speeds = "1480; полный"; },
     {{{FieldKind::Speeds}, texts::NeedSpeeds}}},
    {"the third plane counted",
     [](MachineTexts& t) { t.planeCount = 3; },
     {{{FieldKind::Radius, 3}, texts::NeedNumber},
      {{FieldKind::Positions, 3}, texts::NeedWholePositive},
      {{FieldKind::TrialMass, 3}, texts::NeedNumber}}},
    {"blank figures are not said",
     [](MachineTexts& t) {
         // The name is left alone, as it is the one text here that may not be blank.
         t.rotorMass = t.speed = t.grade = t.sensors = t.speeds = "";
         // The plane count stays at 2, so this also shows that a counted plane may be wholly
         // blank.
         t.planes[0] = t.planes[1] = {};
     },
     {}},
};

TEST(MachineFields, NameEachRefusedFieldWithItsReason) {
    for (const auto& c : FieldCases) {
        SCOPED_TRACE(c.name);
        // A fresh card for each row, so that one row's damage does not reach the next.
        MachineTexts texts = Typed();
        c.change(texts);
        const MachineReading reading = ReadMachineTexts(texts, 7);
        // Stops before the loop if the counts differ, since the loop indexes both lists by the
        // expected size.
        ASSERT_EQ(reading.problems.size(), c.problems.size());
        for (std::size_t i = 0; i < c.problems.size(); ++i) {
            EXPECT_EQ(reading.problems[i].field, c.problems[i].field) << i;
            // Compares the characters; plain equality on C strings would compare their addresses.
            EXPECT_STREQ(reading.problems[i].message, c.problems[i].message) << i;
        }
    }
}

TEST(MachineFields, ReadAMachineAsTyped) {
    const MachineReading reading = ReadMachineTexts(Typed(), 7);
    const auto& m = reading.machine;
    // The id is the one handed in by the caller, not something read from the card.
    EXPECT_EQ(m.id, 7);
    EXPECT_EQ(m.name, "Дымосос ДН-17");
    EXPECT_EQ(m.place, "Котельная № 3");
    EXPECT_EQ(m.rotorMassKg, 500.0);
    EXPECT_EQ(m.speedRpm, 1500.0);
    EXPECT_EQ(m.gradeMmPerS, 6.3);
    // Two planes, although a third has text: the count decides how many are read. It is an ASSERT
    // because `planes[1]` is read next.
    ASSERT_EQ(m.planes.size(), 2u);
    EXPECT_EQ(m.planes[1].number, 2);
    EXPECT_EQ(m.planes[1].radiusMm, 450.5);
    EXPECT_EQ(m.planes[1].positions, 12);
    // Trial masses come back beside the machine, not inside its planes, and are indexed from 0. A
    // blank one is empty, not 0.
    EXPECT_EQ(reading.trialMassGrams[0], std::nullopt);
    EXPECT_EQ(reading.trialMassGrams[1], 25.0);
    EXPECT_EQ(m.sensors, (std::vector<std::string>{"1 верт.", "1 гор."}));
    EXPECT_EQ(m.speedsRpm, (std::vector<double>{1480, 990}));
    EXPECT_EQ(m.phaseSense, reg::PhaseSense::Lead);
    EXPECT_EQ(m.rotation, reg::Rotation::Clockwise);
}

// Guards the way from a stored machine to the card and back: a machine opened and saved untouched
// must not drift. The figures are compared exactly, so the shown text has to carry enough digits
// to give back the same number.
TEST(MachineFields, AMachineShownReadsBackUnchanged) {
    const reg::MachineRecord machine = ReadMachineTexts(Typed(), 7).machine;
    for (const std::string symbol : {",", "."}) {
        const MachineTexts shown = TextsOfMachine(machine, symbol);
        EXPECT_EQ(shown.grade, "6" + symbol + "3");
        EXPECT_EQ(shown.planeCount, 2);
        // The reader is not told which symbol was used, so it has to take "6,3" and "6.3" alike.
        const MachineReading back = ReadMachineTexts(shown, 7);
        EXPECT_TRUE(back.problems.empty());
        EXPECT_EQ(back.machine.rotorMassKg, machine.rotorMassKg);
        EXPECT_EQ(back.machine.gradeMmPerS, machine.gradeMmPerS);
        EXPECT_EQ(back.machine.planes[1].radiusMm, machine.planes[1].radiusMm);
        EXPECT_EQ(back.machine.planes[1].positions, machine.planes[1].positions);
        EXPECT_EQ(back.machine.sensors, machine.sensors);
        EXPECT_EQ(back.machine.speedsRpm, machine.speedsRpm);
        EXPECT_EQ(back.machine.phaseSense, machine.phaseSense);
    }
}

// The suggestion works from the texts on the card, before anything is saved, and plane by plane.
// Doubling the radius from 200 to 400 mm halves it from 19.88 to 9.94 g.
TEST(MachineFields, SuggestTheTrialMassOfEachPlaneWithARadius) {
    MachineTexts texts = Typed();
    texts.rotorMass = "400";
    texts.speed = "3000";
    texts.planes[0].radius = "200";
    texts.planes[1].radius = "400";
    texts.planes[3].radius = "";
    const auto suggested = SuggestedTrialMasses(texts);
    ASSERT_TRUE(suggested[0] && suggested[1]);
    EXPECT_NEAR(*suggested[0], 19.8792, 1e-3);
    EXPECT_NEAR(*suggested[1], 9.93961, 1e-3);
    EXPECT_FALSE(suggested[2]); // "x"
    EXPECT_FALSE(suggested[3]);
    // The speed is shared by the planes, so once it cannot be read, plane 1 loses its suggestion
    // although its own radius is still good.
    texts.speed = "три тысячи";
    EXPECT_FALSE(SuggestedTrialMasses(texts)[0]);
}

// The second argument is the most decimals to show, not a fixed number: 19.8786 rounds to "19,9",
// while 20.0 drops its empty decimal and the symbol with it.
TEST(MachineFields, ShowFiguresWithTheUsersSymbol) {
    EXPECT_EQ(FigureText(19.8786, 1, ","), "19,9");
    EXPECT_EQ(FigureText(20.0, 1, ","), "20");
    EXPECT_EQ(FigureText(0.25, 6, "."), "0.25");
    EXPECT_EQ(FigureText(1500, 6, ","), "1500");
    // The symbol is a string because it may take more than one byte, as this Arabic one does in
    // UTF-8. The 0 before it stays.
    EXPECT_EQ(FigureText(-0.5, 2, "٫"), "-0٫5");
}

} // namespace
} // namespace rotekar::jobwindow
