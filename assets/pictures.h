// Where the pictures are found among the program's resources.
#pragma once

#include <QString>

namespace rotekar::assets {

// The grey gear wheel in the sizes a desktop asks for; 32 x 32 is the 16-colour original.
// They are installed for the desktop's icon theme (icons/*.png) and are not compiled in.
inline constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};
// The sizes the windows carry for title bars and task switchers. The larger ones are left to
// the installed icon theme: decoding them before the splash shows costs about a tenth of the
// start-up.
inline constexpr int WindowIconSizes[] = {16, 24, 32, 48, 64};
// The window icon of a size in WindowIconSizes: the theme's PNG, pixel for pixel, as a 32-bit
// BMP with alpha (read with no decoder library, in a tenth of the PNG's time).
QString IconPicture(int size);
QString BannerPicture();     // the maker's logo banner, 992 x 280, 16 colours
QString GearJpegPicture();   // yellow gear on blue, 216 x 217: the JPEG, decoded, as a BMP
QString GearBitmapPicture(); // the same gear as a 16-colour bitmap
QString ErrorSignPicture();  // red disc with a white cross on silver, 84 x 66

} // namespace rotekar::assets
