#include "fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

namespace rotekar::platform {

namespace {

QString g_sansSerif = QStringLiteral("Tahoma");
QString g_unicode = QStringLiteral("Liberation Sans");

bool AddFont(const QString& path, QString& family) {
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty())
        family = families.first();
    return true;
}

} // namespace

bool RegisterFonts() {
    static bool registered = false;
    static bool ok = true;
    if (registered)
        return ok;
    registered = true;
    ok &= AddFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"), g_sansSerif);
    // Wine's Tahoma Bold draws no heavier than the regular face; without it the toolkit
    // emboldens the regular one, which gives bold text its weight.
    // Liberation Sans lies in fontconfig's own folders, which the toolkit reads anyway;
    // parsing its files a second time as application fonts only costs start-up time. They
    // are registered only where fontconfig does not know the family.
    if (!QFontDatabase::hasFamily(g_unicode)) {
        ok &= AddFont(
            QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"),
            g_unicode);
        ok &=
            AddFont(QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"),
                    g_unicode);
    }
    return ok;
}

QString SansSerifFamily() {
    return g_sansSerif;
}
QString UnicodeFamily() {
    return g_unicode;
}

QFont SansSerifFont(int pixelHeight, bool bold, bool underline) {
    QFont font(g_sansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont UnicodeFont(int pixelHeight, bool bold) {
    QFont font(g_unicode);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

WindowFaceAsDefault::WindowFaceAsDefault() : m_desktopFace(QApplication::font()) {
    QApplication::setFont(SansSerifFont(11));
}

WindowFaceAsDefault::~WindowFaceAsDefault() {
    QApplication::setFont(m_desktopFace);
}

} // namespace rotekar::platform
