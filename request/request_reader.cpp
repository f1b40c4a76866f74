#include "request/request_reader.h"

#include <array>
#include <cstring>

#include <simdjson.h>

#include "io/input_limits.h"
#include "job/request_rules.h"
#include "request/advice_members.h"
#include "request/request_members.h"
#include "request/wide_integers.h"

namespace rotekar::cli {

struct RequestReader::State {
    simdjson::dom::parser parser;
    std::string padded; // the line, followed by the padding the parser reads ahead into
    bool ready = false;
    job::JobRequest defaults;
    // The value of each member of the table on the current line (a repeated member counts
    // with its last value); none where the line leaves it out.
    std::vector<std::optional<simdjson::dom::element>> values;
};

namespace {

constexpr std::size_t InitialCapacity = 64 * 1024;

std::string ParseFailure(simdjson::error_code code) {
    switch (code) {
    case simdjson::DEPTH_ERROR:
        return "nested deeper than a request can be";
    case simdjson::NUMBER_ERROR:
    case simdjson::NUMBER_OUT_OF_RANGE:
        return "not valid JSON (a number that is malformed or beyond the double range)";
    case simdjson::UTF8_ERROR:
        return "not valid JSON (not UTF-8)";
    case simdjson::UNCLOSED_STRING:
    case simdjson::STRING_ERROR:
    case simdjson::UNESCAPED_CHARS:
        return "not valid JSON (a string that is not closed or has a bad character or escape)";
    case simdjson::MEMALLOC:
        return "out of memory";
    default:
        return "not valid JSON (structure)";
    }
}

// `padded`: the text followed by the padding the parser reads ahead into.
simdjson::simdjson_result<simdjson::dom::element>
Parse(simdjson::dom::parser& parser, std::string& padded, std::string_view text) {
    padded.resize(text.size() + simdjson::SIMDJSON_PADDING);
    std::memcpy(padded.data(), text.data(), text.size());
    return parser.parse(padded.data(), text.size(), false);
}

} // namespace

RequestReader::RequestReader(job::JobRequest defaults) : state_(std::make_unique<State>()) {
    state_->defaults = std::move(defaults);
    state_->values.resize(RequestMembers().size());
}
RequestReader::~RequestReader() = default;

namespace {

// A stored table counts in its own unit of mass (job::TakeStoredTableUnit): the command
// line's trial mass gives way to it; a line's own must be the table's, since a trial mass
// that says otherwise cannot be used without a word.
std::optional<std::string> StoredUnitProblem(const RequestDraft& draft) {
    const std::optional<job::StoredTable>& stored = draft.request.storedTable;
    if (!stored || !draft.ownTrialMass)
        return std::nullopt;
    if (!stored->perGram)
        return std::string("\"trial_mass\" does not apply to an \"influence_table\" in percent "
                           "of the trial weight: a trim request counts in its table's unit "
                           "(a table stored from a job with \"trial_mass\" counts in grams)");
    if (*draft.ownTrialMass != stored->table.trialMass)
        return std::string("\"trial_mass\" differs from the trial mass of the "
                           "\"influence_table\", which a trim request counts in: leave it out "
                           "or give the table's");
    return std::nullopt;
}

// The rules between the members, in the members' words.
std::optional<std::string> MembersProblem(const job::JobRequest& request) {
    const std::vector<job::RequestProblem> problems = job::RequestProblems(request);
    if (problems.empty())
        return std::nullopt;
    switch (problems.front()) {
    case job::RequestProblem::GeneralWithThreePlaneMembers:
        return std::string("a job of any size (\"planes\") counts its weights in grams and "
                           "takes no \"trial_mass\"; \"run_1\" and \"influence_table\" are "
                           "for the three-plane job (\"fields\")");
    case job::RequestProblem::TrimIncomplete:
        return std::string("a trim request needs both \"run_1\" and \"influence_table\"");
    case job::RequestProblem::FittedWithoutCheckRun:
    case job::RequestProblem::RotorWithoutCheckRun:
        return std::string("\"rotor\" and \"fitted\" need a \"check_run\"");
    case job::RequestProblem::FittedWithoutTrialMass:
    case job::RequestProblem::RotorWithoutTrialMass:
        break;
    }
    return std::string("\"rotor\" and \"fitted\" need \"trial_mass\": they count in grams");
}

} // namespace

std::variant<job::JobRequest, std::string> RequestReader::Read(std::string_view line) {
    if (line.empty())
        return std::string("empty line");
    if (line.size() > LineLimit)
        return "longer than " + std::to_string(LineLimit) + " bytes";
    if (!state_->ready) {
        // The depth stays when the parser later grows its buffers for a longer line.
        if (state_->parser.allocate(InitialCapacity, RequestDepthLimit) != simdjson::SUCCESS)
            return std::string("out of memory");
        state_->ready = true;
    }
    simdjson::dom::element document;
    auto error = Parse(state_->parser, state_->padded, line).get(document);
    if (error == simdjson::NUMBER_ERROR || error == simdjson::NUMBER_OUT_OF_RANGE) {
        // Rare: a whole number beyond 64 bits, read again as a double.
        if (const std::optional<std::string> widened = WidenWholeNumbers(line))
            error = Parse(state_->parser, state_->padded, *widened).get(document);
    }
    if (error)
        return ParseFailure(error);
    simdjson::dom::object top;
    if (document.get_object().get(top) != simdjson::SUCCESS)
        return std::string("not a JSON object");

    const std::span<const RequestMember> members = RequestMembers();
    auto& values = state_->values;
    std::fill(values.begin(), values.end(), std::nullopt);
    for (const simdjson::dom::key_value_pair member : top) {
        std::size_t i = 0;
        while (i < members.size() && members[i].name != member.key)
            ++i;
        if (i == members.size())
            return "unknown key " + Quoted(member.key);
        values[i] = member.value;
    }

    RequestDraft draft;
    draft.request = state_->defaults;
    for (std::size_t i = 0; i < members.size(); ++i) {
        // "run_1" (read before the fields) stands for the fields, which a trim request lacks.
        const bool onStoredTable = job::OnStoredTable(draft.request);
        // "planes" (read before the fields too) asks for a job of any size, read from "runs".
        const bool general = draft.request.general.has_value();
        if (!values[i]) {
            if (!members[i].missing.empty() &&
                !((onStoredTable || general) && members[i].name == "fields"))
                return std::string(members[i].missing);
            if (general && members[i].name == "runs")
                return std::string("a job of any size (\"planes\") needs \"runs\"");
            continue;
        }
        if (onStoredTable && members[i].name == "fields")
            return std::string("\"run_1\" stands for the fields: give one or the other");
        if (general && members[i].name == "fields")
            return std::string("\"fields\" are the three-plane job's readings; a job of any "
                               "size (\"planes\") has its readings in \"runs\"");
        if (auto problem = members[i].read(*values[i], draft))
            return std::move(*problem);
    }
    if (auto problem = StoredUnitProblem(draft))
        return std::move(*problem);
    job::TakeStoredTableUnit(draft.request);
    // A job of any size counts in grams: the command line's trial mass is not for it (a
    // line's own is refused with the members' rules).
    if (draft.request.general && !draft.ownTrialMass)
        draft.request.settings.trialGrams.reset();
    if (auto problem = FinishAdvice(draft))
        return std::move(*problem);
    if (auto problem = MembersProblem(draft.request))
        return std::move(*problem);
    return std::move(draft.request);
}

} // namespace rotekar::cli
