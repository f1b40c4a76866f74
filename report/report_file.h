// Writes a report to a file: a PDF, or the first page as PNG, by the name's ending. The
// file appears under its name only when it is complete.
#pragma once

#include <optional>
#include <string>

#include <QString>

#include "report_content.h"

namespace rotekar::report {

enum class ReportFormat { Pdf, Png };

// By the ending, in any case: ".pdf" or ".png"; none for anything else.
std::optional<ReportFormat> FormatOfName(const std::string& path);

// The problem when the file cannot be written (the target is left as it was).
std::optional<std::string> WriteReport(const QString& path, ReportFormat format,
                                       const ReportContent& content, const QString& version);

} // namespace rotekar::report
