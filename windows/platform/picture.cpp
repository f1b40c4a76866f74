#include "picture.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QResource>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace rotekar::platform {

namespace {

QHash<QString, QPixmap>& Decoded() {
    static QHash<QString, QPixmap> decoded;
    return decoded;
}

} // namespace

QPixmap LoadPicture(const QString& resource) {
    QHash<QString, QPixmap>& decoded = Decoded();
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

void GiveBackEncodedPictures() {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    for (auto it = Decoded().cbegin(); it != Decoded().cend(); ++it) {
        const QResource encoded(it.key());
        // Stored uncompressed, the resource's bytes are the program's own read-only pages.
        if (!encoded.isValid() || encoded.compressionAlgorithm() != QResource::NoCompression)
            continue;
        const auto start = reinterpret_cast<std::uintptr_t>(encoded.data());
        // Only the pages wholly inside the picture: its neighbours' bytes stay as they are.
        const std::uintptr_t first = (start + page - 1) & ~(page - 1);
        const std::uintptr_t end =
            (start + static_cast<std::uintptr_t>(encoded.size())) & ~(page - 1);
        if (end > first)
            madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
    }
}

} // namespace rotekar::platform
