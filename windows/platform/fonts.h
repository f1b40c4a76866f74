// The faces the windows are drawn with. "MS Sans Serif" and "@Arial Unicode MS" are not on
// Linux: Tahoma (an outline face of the same design lineage, from fonts-wine) stands in for
// the first and Liberation Sans (Arial's metrics) for the second. Tahoma lies outside
// fontconfig's folders and is registered with the application from Debian's package folder;
// Liberation Sans comes from fontconfig, and from its package's files where fontconfig
// lacks it.
#pragma once

#include <QFont>
#include <QString>

namespace rotekar::platform {

// Registers the faces; call once after the application object exists. Returns false
// when a face could not be loaded (the toolkit's default face is used then).
bool RegisterFonts();

QString SansSerifFamily(); // stands in for "MS Sans Serif"
QString UnicodeFamily();   // stands in for "@Arial Unicode MS"

// A font by character height in pixels, as the windows' tables give it.
QFont SansSerifFont(int pixelHeight, bool bold = false, bool underline = false);
QFont UnicodeFont(int pixelHeight, bool bold = false);

// While it lives, the toolkit's default face is the windows' own (SansSerifFont(11)), and the
// desktop's comes back when it ends. Controls are built in the default face before they get
// their own (an edit field lays its text out at birth), and finding the desktop's face for
// that alone costs a font match with all its fallbacks (5 % of the start-up); every window
// sets its own font, so nothing built meanwhile keeps the default face. The desktop's face,
// set back, is then the application's own: should the desktop change its face while the
// program runs, the error box and the edit fields' menu keep the one of the start.
class WindowFaceAsDefault {
  public:
    WindowFaceAsDefault();
    ~WindowFaceAsDefault();
    WindowFaceAsDefault(const WindowFaceAsDefault&) = delete;
    WindowFaceAsDefault& operator=(const WindowFaceAsDefault&) = delete;

  private:
    QFont m_desktopFace;
};

} // namespace rotekar::platform
