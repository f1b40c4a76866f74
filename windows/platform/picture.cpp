#include "picture.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <vector>

namespace rotekar::platform {

QPixmap LoadPicture(const QString& resource) {
    static QHash<QString, QPixmap> decoded;
    if (const auto found = decoded.constFind(resource); found != decoded.cend())
        return found.value();
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    // An indexed picture is converted to the screen's format only where it is drawn
    // (ScaledPicture): the conversion is exact, so what is shown does not change. The others
    // take the screen's format at once, as before (an icon's alpha is premultiplied).
    const QImage image = reader.read();
    const QPixmap picture = QPixmap::fromImage(
        image, image.format() == QImage::Format_Indexed8 ? Qt::NoFormatConversion : Qt::AutoColor);
    decoded.insert(resource, picture);
    return picture;
}

QPixmap ScaledPicture(const QPixmap& picture, QSize size, qreal ratio) {
    struct Scaled {
        qint64 source;
        QSize size;
        qreal ratio;
        QPixmap picture;
    };
    static std::vector<Scaled> shared;
    std::erase_if(shared, [](const Scaled& copy) { return copy.picture.isDetached(); });
    for (const Scaled& copy : shared)
        if (copy.source == picture.cacheKey() && copy.size == size && copy.ratio == ratio)
            return copy.picture;
    // As a label with scaled contents draws a picture held in the screen's format: the picture
    // is converted to that format first (the toolkit scales an indexed picture another way).
    const QImage onScreen = QPixmap::fromImage(picture.toImage()).toImage();
    QPixmap scaled =
        QPixmap::fromImage(onScreen.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    scaled.setDevicePixelRatio(ratio);
    shared.push_back({picture.cacheKey(), size, ratio, scaled});
    return scaled;
}

} // namespace rotekar::platform
