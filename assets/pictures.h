// Where the pictures are found among the program's resources.
#pragma once

#include <QString>

namespace rotekar::assets {

QString IconPicture();       // grey gear wheel, 32 x 32, 16 colours
QString BannerPicture();     // the maker's logo banner, 992 x 280, 16 colours
QString GearJpegPicture();   // yellow gear on blue, 216 x 217, JPEG
QString GearBitmapPicture(); // the same gear as a 16-colour bitmap
QString ErrorSignPicture();  // red disc with a white cross on silver, 84 x 66

} // namespace rotekar::assets
