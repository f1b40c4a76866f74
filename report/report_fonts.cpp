#include "report_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace rotekar::report {

namespace {

QString& LoadedFamily() {
    static QString family;
    return family;
}

} // namespace

std::optional<std::string> LoadReportFonts(const QString& folder) {
    for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"}) {
        const QString path = folder + "/" + file;
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families =
            id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            return "cannot load the font " + path.toStdString();
        LoadedFamily() = families.front();
    }
    return std::nullopt;
}

QFont ReportFont(double points, bool bold) {
    QFont font(LoadedFamily());
    font.setPointSizeF(points);
    font.setBold(bold);
    // The same glyph advances on the PDF and on a PNG, so that a line measured once fits both.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

} // namespace rotekar::report
