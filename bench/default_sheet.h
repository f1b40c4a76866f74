// The default readings of the calculator window as the benchmarks feed them.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "reading_sheet.h"

namespace rotekar::bench {

// The 24 default texts (comma as decimal symbol) by field name.
inline std::map<std::string, std::string, std::less<>> DefaultFieldTexts() {
    std::map<std::string, std::string, std::less<>> texts;
    for (const ReadingField& field : ReadingFields)
        texts.emplace(field.name, field.defaultText);
    return texts;
}

} // namespace rotekar::bench
