// rotekar-calc --jsonl and the "job" member: read and checked like any other member, and
// without any effect on the answers, so that one request file serves rotekar-report too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "requests.h"

namespace rotekar::test {
namespace {

// The notes hold a line break and double quotes on purpose. Serialising turns them into escapes,
// so the request still takes up one input line while the reader has to decode them.
const Json FullJob{{"machine", "Дымосос ДН-17"},    {"place", "Котельная № 3"},
                   {"customer", "ООО «Теплосеть»"}, {"technician", "И. П. Сидоров"},
                   {"date", "16.12.2026"},          {"notes", "радиус 450 мм\nмуфта \"МУВП\""}};

// A batch of requests, each with the members given; `job` is added to every line unless null.
std::string Batch(const std::vector<Sheet>& sheets, const Json& members, const Json& job) {
    std::string batch;
    for (const Sheet& sheet : sheets) {
        Json request{{"fields", FieldsOf(sheet)}};
        // Assigned by key after "fields", so a member of that name would replace the sheet's
        // readings rather than be added beside them.
        for (const auto& [key, value] : members.items())
            request[key] = value;
        // Null stands for "no job at all". An empty object is not null, so the EmptyJob row really
        // sends "job":{} and differs from the run without it.
        if (!job.is_null())
            request["job"] = job;
        // dump() without an indent writes no line breaks of its own and escapes those inside
        // strings, so the newline added here is the only one and each sheet stays one line.
        batch += request.dump() + "\n";
    }
    return batch;
}

struct SameAnswerCase {
    std::string name;
    std::vector<Sheet> sheets;
    Json members;
    // Extra options put after --jsonl, the same for both runs, so that the job is the only
    // difference between them.
    std::vector<std::string> args;
    Json job;
};

void PrintTo(const SameAnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class JobMemberIgnored : public testing::TestWithParam<SameAnswerCase> {};

TEST_P(JobMemberIgnored, GivesTheSameAnswersAsWithout) {
    const SameAnswerCase& c = GetParam();
    std::vector<std::string> args{"--jsonl"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // The nullptr becomes a null Json, which makes Batch leave the member out. This run is the
    // reference: no row writes down its expected answers, they are taken from here.
    const ProcessResult without = RunCalc(args, Batch(c.sheets, c.members, nullptr), Russian);
    const ProcessResult with = RunCalc(args, Batch(c.sheets, c.members, c.job), Russian);
    // Answers, not input errors: the job must have been read.
    EXPECT_EQ(without.out.find("input_error"), std::string::npos) << without.out;
    // Two runs that both printed nothing would compare equal below, so an empty reference has to
    // fail by itself.
    EXPECT_FALSE(without.out.empty());
    EXPECT_EQ(with.exitCode, without.exitCode);
    EXPECT_EQ(with.out, without.out);
    EXPECT_EQ(with.err, without.err);
}

// The rows take the job through different outcomes: results, refused readings, a zero determinant
// and an overflow, with advice requested by option, by member, or switched off by the line. The
// last row sends three sheets, the default one before and after a tiny change, so an effect of the
// job on what is kept between lines would show as differing output.
INSTANTIATE_TEST_SUITE_P(
    Requests, JobMemberIgnored,
    testing::Values(
        SameAnswerCase{"DefaultSheet", {Sheet::Defaults()}, Json::object(), {}, FullJob},
        SameAnswerCase{"EmptyJob", {Sheet::Defaults()}, Json::object(), {}, Json::object()},
        SameAnswerCase{"WithTheAdviceMembers",
                       {Sheet::Defaults()},
                       {{"trial_mass", 20}, {"positions", 8}, {"weight_step", 0.5}},
                       {},
                       FullJob},
        SameAnswerCase{
            "WithTheAdviceOption", {Sheet::Defaults()}, Json::object(), {"--advice"}, FullJob},
        SameAnswerCase{"AdviceSwitchedOffByTheLine",
                       {Sheet::Defaults()},
                       {{"advice", false}},
                       {"--advice"},
                       FullJob},
        SameAnswerCase{"RefusedReadings",
                       {Sheet::Defaults().With(Fo(2, 2), "-347")},
                       Json::object(),
                       {"--advice"},
                       FullJob},
        SameAnswerCase{
            "ZeroDeterminant", {RunTwoEqualToRunOne()}, Json::object(), {"--advice"}, FullJob},
        SameAnswerCase{"Overflow", {AmplitudesOf1E120()}, Json::object(), {}, FullJob},
        // The influence table is kept from line to line with the job as without it.
        SameAnswerCase{"ABatchSharingTheTable",
                       {Sheet::Defaults(), TinyChangeInPlaneOne(), Sheet::Defaults()},
                       Json::object(),
                       {"--advice"},
                       {{"notes", "одна из трёх"}}}),
    [](const testing::TestParamInfo<SameAnswerCase>& info) { return info.param.name; });

// A malformed "job": the answer names line 1 and the problem, as for any nested member.
struct BadJobCase {
    std::string name;
    // Kept as raw text rather than as a Json value, because a row may need what a parsed object
    // can't hold, such as the member "date" given twice.
    std::string job; // the member's value as written on the line
    // Spelled as it stands inside the answer's JSON string, with quotes already escaped:
    // InputError pastes it in unchanged, so a bare quote here would not match.
    std::string message;
};

void PrintTo(const BadJobCase& c, std::ostream* os) {
    *os << c.name;
}

class JobMemberMalformed : public testing::TestWithParam<BadJobCase> {};

TEST_P(JobMemberMalformed, GivesAnInputErrorAndStatus65) {
    const BadJobCase& c = GetParam();
    std::string line = RequestText(Sheet::Defaults());
    // RequestText ends with the brace that closes the whole request, so inserting one place before
    // the end adds a last member. With the job null, {"fields":{...}} becomes
    // {"fields":{...},"job":null}.
    line.insert(line.size() - 1, R"(,"job":)" + c.job);
    const ProcessResult result = RunCalc({"--jsonl"}, line + "\n", Russian);
    EXPECT_EQ(result.exitCode, 65);
    EXPECT_EQ(result.out, InputError(1, c.message));
}

// The long-key rows fix where a quoted key is cut, counted in bytes of UTF-8. 40 letters and four
// Cyrillic ones of two bytes each make 48 bytes and are quoted whole. 70 letters are cut to 64.
// With 63 letters before the Cyrillic ones, byte 64 would fall in the middle of a character, so
// only the 63 are kept before the ellipsis. Changing the cut means changing all of these rows
// together.
INSTANTIATE_TEST_SUITE_P(
    Values, JobMemberMalformed,
    testing::Values(
        BadJobCase{"NotAnObject", R"("Дымосос")", R"(\"job\" is not an object)"},
        BadJobCase{"AnArray", R"([{"machine":"M"}])", R"(\"job\" is not an object)"},
        BadJobCase{"Null", "null", R"(\"job\" is not an object)"},
        BadJobCase{"UnknownKey", R"({"machine":"M","owner":"O"})",
                   R"(unknown key \"owner\" in \"job\")"},
        BadJobCase{"CyrillicUnknownKeyQuotedWhole",
                   "{\"" + std::string(40, 'k') + "ключ" + "\":\"x\"}",
                   R"(unknown key \")" + std::string(40, 'k') + "ключ" + R"(\" in \"job\")"},
        BadJobCase{"LongerUnknownKeyCutAtACharacter",
                   "{\"" + std::string(63, 'k') + "ключ" + "\":\"x\"}",
                   R"(unknown key \")" + std::string(63, 'k') + R"(…\" in \"job\")"},
        BadJobCase{"NumberNotAString", R"({"date":20261216})",
                   R"(\"job\" member \"date\" is not a string)"},
        BadJobCase{"NullNotAString", R"({"notes":null})",
                   R"(\"job\" member \"notes\" is not a string)"},
        BadJobCase{"ObjectNotAString", R"({"machine":{"name":"M"}})",
                   R"(\"job\" member \"machine\" is not a string)"},
        BadJobCase{"LongKeyOfAWrongTypeCut", "{\"" + std::string(70, 'k') + "\":1}",
                   R"(unknown key \")" + std::string(64, 'k') + R"(…\" in \"job\")"},
        // Of several faults, the first by name, whatever their order on the line.
        BadJobCase{"FaultsNamedByName", R"({"technician":1,"place":2})",
                   R"(\"job\" member \"place\" is not a string)"},
        BadJobCase{"UnknownBeforeKnownByName", R"({"place":1,"color":"red"})",
                   R"(unknown key \"color\" in \"job\")"},
        BadJobCase{"RepeatedMemberCountsWithItsLastValue", R"({"date":"16.12.2026","date":1})",
                   R"(\"job\" member \"date\" is not a string)"},
        BadJobCase{"TooDeep", R"({"notes":{"a":[[[[1]]]]}})",
                   "nested deeper than a request can be"}),
    [](const testing::TestParamInfo<BadJobCase>& info) { return info.param.name; });

} // namespace
} // namespace rotekar::test
