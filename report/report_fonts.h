// The report's fonts: Liberation Sans loaded from its files, so that the PDF embeds the same
// font whatever fontconfig would have chosen.
#pragma once

#include <optional>
#include <string>

#include <QFont>
#include <QString>

namespace rotekar::report {

// Loads the regular and bold faces from `folder`; the problem when a file is missing or
// unreadable.
std::optional<std::string> LoadReportFonts(const QString& folder);

// Liberation Sans at `points` (1/72 inch on the page).
QFont ReportFont(double points, bool bold = false);

} // namespace rotekar::report
