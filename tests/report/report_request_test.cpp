// The report's request: rotekar-calc's request, "job" member included, read by rotekar-calc's
// reader, so that every line gets exactly the reader's answer.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "report_request.h"
#include "request/request_reader.h"

namespace rotekar::report {
namespace {

// The member text alone, with no outer braces and no comma at either end, so each test can put it
// anywhere in a line: what follows it brings its own leading comma, and what precedes it, as in
// job_first, ends with one. It holds all 24 readings, EditV10 first and EditF33 last, as texts
// with a decimal comma; rows that expect a message about something else need it complete.
const std::string Fields =
    R"("fields":{"EditV10":"7,2","EditF10":"238","EditV11":"4,9","EditF11":"114","EditV12":"4,0",)"
    R"("EditF12":"79","EditV13":"8,2","EditF13":"123","EditV20":"13,5","EditF20":"296",)"
    R"("EditV21":"9,2","EditF21":"347","EditV22":"12,0","EditF22":"292","EditV23":"9,7",)"
    R"("EditF23":"231","EditV30":"3,5","EditF30":"128","EditV31":"2,7","EditF31":"251",)"
    R"("EditV32":"6,3","EditF32":"396","EditV33":"9,5","EditF33":"43"})";

// One request line with the answer expected for it. An empty error picks the branch that wants a
// parsed request; otherwise only the message is compared, so machine and notes stay empty in the
// rows that are refused.
struct RequestCase {
    const char* name;
    // The whole request, outer braces included, unlike the member tails in the tables further
    // down.
    std::string line;
    std::string error; // empty: read
    std::string machine;
    std::string notes;
};

// GoogleTest prints a failing parameter through this operator, found because it shares the type's
// namespace; without it the struct would be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const RequestCase& c) {
    return out << c.name;
}

class ReportRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(ReportRequestTest, ReadsTheJobAndTheRequest) {
    const RequestCase& c = GetParam();
    // The result is a variant: a string is the refusal message, a job::JobRequest is the request
    // as read.
    const auto read = ReadReportRequest(c.line);
    if (!c.error.empty()) {
        // ASSERT rather than EXPECT: std::get on the wrong alternative throws, so the test has to
        // stop here if the line was accepted.
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read), c.error);
        return;
    }
    // The streamed std::get runs only when the assertion fails, which is when the variant holds
    // the message; on success it would throw.
    ASSERT_TRUE(std::holds_alternative<job::JobRequest>(read)) << std::get<std::string>(read);
    const job::JobRequest& r = std::get<job::JobRequest>(read);
    // A line with no "job" has to leave both texts empty, which is what without_job expects.
    EXPECT_EQ(r.details.machine, c.machine);
    EXPECT_EQ(r.details.notes, c.notes);
    // The two ends of the 24 readings, EditV10 at index 0 and EditF33 at index 23, which catches a
    // shift in the order. The values are those of Fields, so every row meant to be read must be
    // built from it.
    EXPECT_EQ(r.readings[0], "7,2");
    EXPECT_EQ(r.readings[23], "43");
}

// Rows worth tracing: in job_long_unknown_key_cut a key of 70 letters comes back as its first 64
// and an ellipsis; in job_repeated_member_last "machine" is given as A and then B, and B stands.
// For "positions", 2 and 1000000000 fall outside 3 to 360, while 360 itself is read. The row name
// becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Requests, ReportRequestTest,
    ::testing::Values(
        RequestCase{"without_job", "{" + Fields + "}", "", "", ""},
        RequestCase{"with_job",
                    "{" + Fields + R"(,"job":{"machine":"Дымосос ДН-17","notes":"радиус 450 мм"}})",
                    "", "Дымосос ДН-17", "радиус 450 мм"},
        RequestCase{"job_first",
                    R"({"job":{"machine":"M"},)" + Fields + R"(,"decimal_symbol":","})", "", "M",
                    ""},
        RequestCase{"job_not_object", "{" + Fields + R"(,"job":"M"})", "\"job\" is not an object",
                    "", ""},
        RequestCase{"job_unknown_member", "{" + Fields + R"(,"job":{"owner":"M"}})",
                    "unknown key \"owner\" in \"job\"", "", ""},
        RequestCase{"job_member_not_text", "{" + Fields + R"(,"job":{"date":20261216}})",
                    "\"job\" member \"date\" is not a string", "", ""},
        RequestCase{"job_member_null", "{" + Fields + R"(,"job":{"notes":null}})",
                    "\"job\" member \"notes\" is not a string", "", ""},
        RequestCase{"job_long_unknown_key_cut",
                    "{" + Fields + R"(,"job":{")" + std::string(70, 'k') + R"(":"M"}})",
                    "unknown key \"" + std::string(64, 'k') + "…\" in \"job\"", "", ""},
        // Of several faults inside "job", the first by name, whatever the order on the line.
        RequestCase{"job_faults_by_name", "{" + Fields + R"(,"job":{"place":1,"date":2}})",
                    "\"job\" member \"date\" is not a string", "", ""},
        RequestCase{"job_repeated_member_last",
                    "{" + Fields + R"(,"job":{"machine":"A","machine":"B"}})", "", "B", ""},
        RequestCase{"job_texts_kept_as_given",
                    "{" + Fields + R"(,"job":{"machine":"\"A\"\tB","notes":""}})", "", "\"A\"\tB",
                    ""},
        // A good "job" changes nothing in how the rest is judged.
        RequestCase{"job_and_unknown_key", "{" + Fields + R"(,"job":{},"colour":1})",
                    "unknown key \"colour\"", "", ""},
        RequestCase{"job_and_missing_field", R"({"job":{},"fields":{}})",
                    "missing field \"EditV10\"", "", ""},
        RequestCase{"job_and_bad_advice", "{" + Fields + R"(,"job":{},"positions":2})",
                    "\"positions\" is not an integer from 3 to 360", "", ""},
        // The report draws every position: it refuses what rotekar-calc refuses.
        RequestCase{"positions_a_degree_each", "{" + Fields + R"(,"positions":360})", "", "", ""},
        RequestCase{"positions_beyond_a_degree_each", "{" + Fields + R"(,"positions":1000000000})",
                    "\"positions\" is not an integer from 3 to 360", "", ""},
        // The job is read after the members the answer depends on.
        RequestCase{"bad_job_and_bad_field", R"({"job":1,"fields":{"EditV10":7}})",
                    "field \"EditV10\" is not a string", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Every line, with "job" or without, gets the reader's own message.
class SameAsCalculatorTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SameAsCalculatorTest, GivesTheReadersMessage) {
    cli::RequestReader reader;
    // The expected message is asked of the reader at run time instead of being written out here,
    // so a reworded message needs no change in this test, but a difference between the two readers
    // shows.
    const auto expected = reader.Read(GetParam());
    // Guards the table: a line that the reader accepts has no message to compare and fails here,
    // so only malformed requests belong in the list.
    ASSERT_TRUE(std::holds_alternative<std::string>(expected));
    const auto read = ReadReportRequest(GetParam());
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), std::get<std::string>(expected));
}

// The list mixes faults of syntax (an empty line, text after the closing brace), of type, and of
// value: 1e400 is beyond the range of a double, and the byte \xff cannot occur in UTF-8. With no
// name generator the cases are known by their index, so a line inserted in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(
    Malformed, SameAsCalculatorTest,
    ::testing::Values("", "[1]", "{", "{\"fields\":1}", "{\"fields\":{}, \"x\":1e400}",
                      "{\"fields\":{\"EditV10\":7}}", "{} {}", "{\"job\":{}, \"fields\":{}} x",
                      "{\"fields\":{},\"decimal_symbol\":\"1\"}", "{\"job\":[], \"fields\":{}}",
                      "{\"job\":{\"date\":1e400}}", "{\"job\":{\"notes\":\"\xff\"}}",
                      "{\"job\":{\"notes\":{\"a\":[1]}}}",
                      // The first unknown key on the line, not the first in another order.
                      "{\"job\":{},\"zz\":1,\"aa\":2}"));

} // namespace
} // namespace rotekar::report

namespace rotekar::report {
namespace {

// A job of any size gets its report, with the advice as a three-plane job gets it, unless the
// request switches it off.
TEST(ReportRequestTest, JobOfAnySizeIsReadWithTheAdvice) {
    // The smallest general job: a first run without weights and a second with 20 grams in plane 1
    // at 0 degrees, each with one pair of readings for the single sensor.
    const std::string runs =
        R"("runs":[{"readings":[[4,30]]},)"
        R"({"readings":[[6,80]],"weights":[{"plane":1,"grams":20,"angle_degrees":0}]}])";
    // Each member text carries its own trailing comma because it is placed before "runs"; the
    // empty one leaves "advice" out, and the flag must then come back true.
    for (const auto& [members, advice] :
         std::vector<std::pair<std::string, bool>>{{"", true}, {R"("advice":false,)", false}}) {
        const auto read = ReadReportRequest(R"({"planes":1,"sensors":1,)" + members + runs + "}");
        ASSERT_TRUE(std::holds_alternative<job::JobRequest>(read)) << std::get<std::string>(read);
        const job::JobRequest& request = std::get<job::JobRequest>(read);
        // Checked with ASSERT because the next line dereferences it.
        ASSERT_TRUE(request.general);
        EXPECT_EQ(request.general->job.planes, 1);
        // The member text tells which of the two passes failed; an empty one means the pass
        // without "advice".
        EXPECT_EQ(request.advice, advice) << members;
    }
}

} // namespace
} // namespace rotekar::report

namespace rotekar::report {
namespace {

// The members the report's drawing and its facts read: the vibration unit, the instrument and
// how the weights are fixed (texts in "job"), the phase sense and the rotation; every bad
// value answered with the member named.
struct OrientationCase {
    // A tail of members and what the request must then hold. The defaults below are the values
    // expected when a member is absent, so a row states only what it changes, and a refused row
    // stops at its message.
    const char* name;
    std::string members; // after the fields
    std::string error;   // empty: read
    job::PhaseSense sense = job::PhaseSense::Lag;
    // Empty means that no rotation was given, which is kept apart from either direction.
    std::optional<job::Rotation> rotation = std::nullopt;
    // Stays empty without a rotation; once "rotation" is given with no side, the expected text is
    // the default side, as in rotation_default_side.
    std::string seenFrom = "";
    // The one expectation here that is read from inside "job" and lands in the details, not in the
    // orientation.
    std::string unit = "";
};

std::ostream& operator<<(std::ostream& out, const OrientationCase& c) {
    return out << c.name;
}

class OrientationTest : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(OrientationTest, ReadsTheDrawingsMembers) {
    const OrientationCase& c = GetParam();
    // The tail must begin with a comma or be empty: the lead row gives the fields, then
    // ,"phase_sense":"lead" and the closing brace.
    const auto read = ReadReportRequest("{" + Fields + c.members + "}");
    if (!c.error.empty()) {
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read), c.error);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<job::JobRequest>(read)) << std::get<std::string>(read);
    const job::JobRequest& r = std::get<job::JobRequest>(read);
    EXPECT_EQ(r.orientation.phaseSense, c.sense);
    // Two optionals compare equal when both are empty or both hold the same value, so a rotation
    // made up for a request that gave none fails too.
    EXPECT_EQ(r.orientation.rotation, c.rotation);
    EXPECT_EQ(r.orientation.seenFrom, c.seenFrom);
    EXPECT_EQ(r.details.vibrationUnit, c.unit);
}

// One byte over the limit of 32. The limit counts bytes, not letters: "мм/с СКЗ" is 8 characters
// but 14 bytes in UTF-8.
const std::string LongUnit(33, 'u');

// In the two-line rows the \n sits in a raw string, so it reaches the reader as a JSON escape and
// becomes a line break only when decoded. In rotation_with_side the side stands before the
// rotation it depends on, so the check that it needs "rotation" must not rely on the order of
// members. A wrong word and a wrong type share one message for "phase_sense", while
// "rotation_seen_from" has a separate one for a value that is not a string.
INSTANTIATE_TEST_SUITE_P(
    Members, OrientationTest,
    ::testing::Values(
        OrientationCase{"none_given", "", "", job::PhaseSense::Lag, std::nullopt, "", ""},
        OrientationCase{"lead", R"(,"phase_sense":"lead")", "", job::PhaseSense::Lead},
        OrientationCase{"lag", R"(,"phase_sense":"lag")", "", job::PhaseSense::Lag},
        OrientationCase{"sense_unknown", R"(,"phase_sense":"late")",
                        "\"phase_sense\" is neither \"lag\" nor \"lead\""},
        OrientationCase{"sense_not_text", R"(,"phase_sense":1)",
                        "\"phase_sense\" is neither \"lag\" nor \"lead\""},
        OrientationCase{"rotation_default_side", R"(,"rotation":"ccw")", "", job::PhaseSense::Lag,
                        job::Rotation::Counterclockwise, "со стороны привода"},
        OrientationCase{"rotation_with_side",
                        R"(,"rotation_seen_from":"со стороны муфты","rotation":"cw")", "",
                        job::PhaseSense::Lag, job::Rotation::Clockwise, "со стороны муфты"},
        OrientationCase{"rotation_unknown", R"(,"rotation":"left")",
                        "\"rotation\" is neither \"cw\" (clockwise) nor \"ccw\" "
                        "(counterclockwise)"},
        OrientationCase{"side_without_rotation", R"(,"rotation_seen_from":"сверху")",
                        "\"rotation_seen_from\" needs \"rotation\": it says where the rotation "
                        "is seen from"},
        OrientationCase{"side_empty", R"(,"rotation":"cw","rotation_seen_from":"")",
                        "\"rotation_seen_from\" is not one line of 1 to 64 bytes"},
        OrientationCase{"side_two_lines", R"(,"rotation":"cw","rotation_seen_from":"a\nb")",
                        "\"rotation_seen_from\" is not one line of 1 to 64 bytes"},
        OrientationCase{"side_not_text", R"(,"rotation":"cw","rotation_seen_from":2)",
                        "\"rotation_seen_from\" is not a string"},
        OrientationCase{"unit", R"(,"job":{"vibration_unit":"мм/с СКЗ"})", "", job::PhaseSense::Lag,
                        std::nullopt, "", "мм/с СКЗ"},
        OrientationCase{"unit_too_long", R"(,"job":{"vibration_unit":")" + LongUnit + "\"}",
                        "\"job\" member \"vibration_unit\" is not one line of at most 32 bytes"},
        OrientationCase{"unit_two_lines", R"(,"job":{"vibration_unit":"мм/с\nСКЗ"})",
                        "\"job\" member \"vibration_unit\" is not one line of at most 32 bytes"},
        OrientationCase{"instrument_not_text", R"(,"job":{"instrument_serial":12})",
                        "\"job\" member \"instrument_serial\" is not a string"},
        OrientationCase{"instrument_texts",
                        R"(,"job":{"instrument":"Вибробалансир","instrument_serial":"0412",)"
                        R"("calibration_date":"01.03.2026","weights_fixed_by":"сварка"})",
                        ""}),
    [](const auto& info) { return std::string(info.param.name); });

// "plot_scale": one scale for every plane's polar plot, or each its own.
struct PlotScaleCase {
    const char* name;
    std::string members;
    std::string error;
    // Also the answer expected when "plot_scale" is absent; refused rows leave it unset because it
    // is not compared there.
    job::PlotScale scale = job::PlotScale::PerPlane;
};

class PlotScaleTest : public ::testing::TestWithParam<PlotScaleCase> {};

TEST_P(PlotScaleTest, ReadsHowThePlotsAreScaled) {
    const PlotScaleCase& c = GetParam();
    // Same assembly as for the orientation: the tail brings its own leading comma.
    const auto read = ReadReportRequest("{" + Fields + c.members + "}");
    if (!c.error.empty()) {
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read), c.error);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<job::JobRequest>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<job::JobRequest>(read).plotScale, c.scale);
}

// none_given and per_plane must give the same scale, so spelling out the default changes nothing;
// a wrong word and a value that is not text get the same message.
INSTANTIATE_TEST_SUITE_P(
    Members, PlotScaleTest,
    ::testing::Values(
        PlotScaleCase{"none_given", "", "", job::PlotScale::PerPlane},
        PlotScaleCase{"per_plane", R"(,"plot_scale":"per_plane")", "", job::PlotScale::PerPlane},
        PlotScaleCase{"common", R"(,"plot_scale":"common")", "", job::PlotScale::Common},
        PlotScaleCase{"unknown", R"(,"plot_scale":"shared")",
                      "\"plot_scale\" is neither \"per_plane\" nor \"common\""},
        PlotScaleCase{"not_text", R"(,"plot_scale":true)",
                      "\"plot_scale\" is neither \"per_plane\" nor \"common\""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rotekar::report
