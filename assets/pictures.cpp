#include "pictures.h"

namespace rotekar::assets {

QString IconPicture(int size) {
    return QStringLiteral(":/assets/window-icons/rotekar-%1.bmp").arg(size);
}
QString BannerPicture() {
    return QStringLiteral(":/assets/logo.bmp");
}
QString GearJpegPicture() {
    return QStringLiteral(":/assets/gear-jpeg.bmp");
}
QString GearBitmapPicture() {
    return QStringLiteral(":/assets/gear.bmp");
}
QString ErrorSignPicture() {
    return QStringLiteral(":/assets/error.bmp");
}

} // namespace rotekar::assets
