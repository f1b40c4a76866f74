#include "pictures.h"

namespace rotekar::assets {

QString IconPicture(int size) {
    return QStringLiteral(":/assets/icons/rotekar-%1.png").arg(size);
}
QString BannerPicture() {
    return QStringLiteral(":/assets/logo.bmp");
}
QString GearJpegPicture() {
    return QStringLiteral(":/assets/gear.jpg");
}
QString GearBitmapPicture() {
    return QStringLiteral(":/assets/gear.bmp");
}
QString ErrorSignPicture() {
    return QStringLiteral(":/assets/error.bmp");
}

} // namespace rotekar::assets
