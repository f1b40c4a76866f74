// The answers' writer against nlohmann::json, whose spelling the answers have always had:
// names and values that go out in one piece and those that need escapes, short and long,
// plain ASCII, UTF-8 and bytes that are not UTF-8 (U+FFFD in their place).
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "jsonl/json_writer.h"

namespace rotekar::cli {
namespace {

struct TextCase {
    const char* name;
    std::string text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

const TextCase kTextCases[] = {
    {"Empty", ""},
    {"Plain", "LabelM1"},
    {"Result", "46,47"},
    {"Quote", "say \"46,47\""},
    {"Backslash", "a\\b"},
    {"ControlBytes", std::string("\x01\x1f\t\n\r\b\f\x7f", 8)},
    {"Nul", std::string("a\0b", 3)},
    {"Cyrillic", "Неверно задан Vo2, пуск 2 !!!"},
    {"ArabicSymbol", "46\xD9\xAB"
                     "47"},
    {"NotUtf8", "a\xFF\xC3z"},
    {"LongPlain", std::string(300, 'x')},
    {"LongWithEscapeAtTheEnd", std::string(200, 'y') + "\""},
    {"PlainUpToTheBuffer", std::string(124, 'z')},
    {"PlainJustBeyondTheBuffer", std::string(125, 'z')},
};

class JsonWriterTest : public ::testing::TestWithParam<TextCase> {};

// In every place a text can stand: a value after a name, an element after another, a name.
TEST_P(JsonWriterTest, SpellsStringsAsNlohmannJson) {
    const std::string& text = GetParam().text;
    std::string out;
    JsonWriter json(out);
    json.BeginObject();
    json.Key("first");
    json.String(text);
    json.Key(text);
    json.BeginArray();
    json.String(text);
    json.String(text);
    json.EndArray();
    json.EndObject();

    const auto spelled = [](const std::string& s) {
        return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    const std::string expected = "{\"first\":" + spelled(text) + "," + spelled(text) + ":[" +
                                 spelled(text) + "," + spelled(text) + "]}";
    EXPECT_EQ(out, expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonWriterTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rotekar::cli
