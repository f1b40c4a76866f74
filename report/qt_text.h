// The report's UTF-8 texts as Qt strings.
#pragma once

#include <string_view>

#include <QString>

namespace rotekar::report {

inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace rotekar::report
