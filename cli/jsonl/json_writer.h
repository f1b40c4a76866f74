// The one JSON writer of rotekar-calc: compact JSON appended to a buffer, commas placed by
// the writer. Strings are escaped as JSON requires, non-ASCII characters kept as UTF-8 and
// bytes that are not UTF-8 replaced by U+FFFD, so that what it writes is always valid JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace rotekar::cli {

class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // A member's name; its value is the next thing written.
    void Key(std::string_view name);

    void String(std::string_view text);
    void Integer(long long value);
    void Integer(unsigned long long value);
    void Bool(bool value);
    void Null();
    // A figure that does not exist (none, infinite, not a number) is null. A double is
    // spelled as nlohmann::json spells it (Grisu2, "1.0" for a whole number, "1e+20"), the
    // spelling the advice's figures have always had; std::to_chars' shortest form differs in
    // the last digit for about one double in 1,600.
    void Number(std::optional<double> value);

  private:
    void BeforeValue();

    std::string& out_;
    bool comma_ = false; // a value was written, so the next member or element needs a comma
};

// Shorthands for the common members.
template <typename Value> void Member(JsonWriter& writer, std::string_view name, Value value) {
    writer.Key(name);
    if constexpr (std::is_same_v<Value, bool>)
        writer.Bool(value);
    else if constexpr (std::is_integral_v<Value> && std::is_unsigned_v<Value>)
        writer.Integer(static_cast<unsigned long long>(value));
    else if constexpr (std::is_integral_v<Value>)
        writer.Integer(static_cast<long long>(value));
    else if constexpr (std::is_convertible_v<Value, std::string_view>)
        writer.String(value);
    else
        writer.Number(value);
}

// An array of figures, each spelled as Number spells it.
template <typename Figures> void NumberArray(JsonWriter& writer, const Figures& figures) {
    writer.BeginArray();
    for (const double figure : figures)
        writer.Number(figure);
    writer.EndArray();
}

} // namespace rotekar::cli
