// The report's UTF-8 texts as Qt strings.
#pragma once

#include <string_view>

#include <QString>

namespace rotekar::report {

inline QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Lines ("\n" between them) as Qt's text layout breaks them: at a line separator.
inline QString QLines(std::string_view text) {
    return Q(text).replace(QChar(u'\n'), QChar(QChar::LineSeparator));
}

} // namespace rotekar::report
