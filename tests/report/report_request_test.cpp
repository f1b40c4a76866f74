// The report's request: rotekar-calc's request, "job" member included, read by rotekar-calc's
// reader, so that every line gets exactly the reader's answer.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>

#include "report_request.h"
#include "request/request_reader.h"

namespace rotekar::report {
namespace {

const std::string Fields =
    R"("fields":{"EditV10":"7,2","EditF10":"238","EditV11":"4,9","EditF11":"114","EditV12":"4,0",)"
    R"("EditF12":"79","EditV13":"8,2","EditF13":"123","EditV20":"13,5","EditF20":"296",)"
    R"("EditV21":"9,2","EditF21":"347","EditV22":"12,0","EditF22":"292","EditV23":"9,7",)"
    R"("EditF23":"231","EditV30":"3,5","EditF30":"128","EditV31":"2,7","EditF31":"251",)"
    R"("EditV32":"6,3","EditF32":"396","EditV33":"9,5","EditF33":"43"})";

struct RequestCase {
    const char* name;
    std::string line;
    std::string error; // empty: read
    std::string machine;
    std::string notes;
};

std::ostream& operator<<(std::ostream& out, const RequestCase& c) {
    return out << c.name;
}

class ReportRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(ReportRequestTest, ReadsTheJobAndTheRequest) {
    const RequestCase& c = GetParam();
    const auto read = ReadReportRequest(c.line);
    if (!c.error.empty()) {
        ASSERT_TRUE(std::holds_alternative<std::string>(read));
        EXPECT_EQ(std::get<std::string>(read), c.error);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<job::JobRequest>(read)) << std::get<std::string>(read);
    const job::JobRequest& r = std::get<job::JobRequest>(read);
    EXPECT_EQ(r.details.machine, c.machine);
    EXPECT_EQ(r.details.notes, c.notes);
    EXPECT_EQ(r.readings[0], "7,2");
    EXPECT_EQ(r.readings[23], "43");
}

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
    const auto expected = reader.Read(GetParam());
    ASSERT_TRUE(std::holds_alternative<std::string>(expected));
    const auto read = ReadReportRequest(GetParam());
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), std::get<std::string>(expected));
}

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

// A job of any size is answered by rotekar-calc; the report says so rather than drawing the
// three-plane pages for it, or naming the advice it switches on by itself.
TEST(ReportRequestTest, JobOfAnySizeIsRefusedWithWhereToGo) {
    const auto read = ReadReportRequest(
        R"({"planes":1,"sensors":1,"runs":[{"readings":[[4,30]]},)"
        R"({"readings":[[6,80]],"weights":[{"plane":1,"grams":20,"angle_degrees":0}]}]})");
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read),
              "a job of any size (\"planes\") has no report yet; rotekar-calc --jsonl answers it "
              "with its weights, table, residual and fit");
}

} // namespace
} // namespace rotekar::report
