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

// True when the file's own name (the path's last component) is nothing but the ending,
// ".pdf" or "./out/.pdf" alike: a hidden file with no name, refused wherever its folder.
bool NameIsOnlyEnding(const std::string& path);

// The problem when the file cannot be written (the name is left as it was). See
// output_file.h for what is written where.
std::optional<std::string> WriteReport(const std::string& path, ReportFormat format,
                                       const ReportContent& content, const QString& version);

} // namespace rotekar::report
