#include "picture.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QList>
#include <QResource>
#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace rotekar::platform {

namespace {

QHash<QString, QPixmap>& Decoded() {
    static QHash<QString, QPixmap> decoded;
    return decoded;
}

// Pictures shown from the program's own pages, by their pixmaps' cache keys.
QHash<qint64, QString>& HeldInPlace() {
    static QHash<qint64, QString> held;
    return held;
}

// Gives back the pages wholly inside a resource stored uncompressed (the program's own
// read-only pages; the bytes of its neighbours stay as they are). They stay mapped: read
// again, they come back from the program's file unchanged.
void GiveBackPages(const QString& resource) {
    const QResource file(resource);
    if (!file.isValid() || file.compressionAlgorithm() != QResource::NoCompression)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(file.data());
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + static_cast<std::uintptr_t>(file.size())) & ~(page - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

template <typename T> T Field(const uchar* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return qFromLittleEndian(value);
}

// A BMP laid out as the picture is held in memory (rows top-down, 8 bits a pixel with a
// palette or 24 bits blue-green-red, no compression, the pixels 4-byte aligned) is shown from
// the program's own read-only pages: nothing is decoded or copied. Any other picture gives a
// null image, and the decoder reads it.
QImage PictureInPlace(const QString& resource) {
    const QResource file(resource);
    if (!file.isValid() || file.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const uchar* data = file.data();
    const qint64 size = file.size();
    constexpr qint64 HeadersSize = 14 + 40;
    if (size < HeadersSize || data[0] != 'B' || data[1] != 'M')
        return {};
    const auto offset = Field<quint32>(data + 10);
    const auto infoSize = Field<quint32>(data + 14);
    const auto width = Field<qint32>(data + 18);
    const auto height = Field<qint32>(data + 22);
    const auto bits = Field<quint16>(data + 28);
    const auto compression = Field<quint32>(data + 30);
    const auto colours = Field<quint32>(data + 46);
    if (infoSize != 40 || width <= 0 || height >= 0 || compression != 0 || height < -65535 ||
        width > 65535)
        return {};
    const qint64 rows = -qint64(height);
    const qint64 rowBytes = (qint64(width) * bits + 31) / 32 * 4;
    const bool indexed = bits == 8 && colours >= 1 && colours <= 256;
    if ((!indexed && bits != 24) || offset % 4 != 0 ||
        (reinterpret_cast<quintptr>(data) + offset) % 4 != 0 ||
        HeadersSize + 4 * qint64(indexed ? colours : 0) > offset ||
        qint64(offset) + rowBytes * rows > size)
        return {};
    QImage image(data + offset, width, int(rows), rowBytes,
                 indexed ? QImage::Format_Indexed8 : QImage::Format_BGR888);
    if (indexed) {
        QList<QRgb> table;
        for (quint32 i = 0; i < colours; ++i) {
            const uchar* entry = data + HeadersSize + 4 * i; // blue, green, red, unused
            table.append(qRgb(entry[2], entry[1], entry[0]));
        }
        // An index beyond the palette is drawn black, never from outside the table.
        table.resize(256, qRgb(0, 0, 0));
        image.setColorTable(table);
    }
    return image;
}

} // namespace

QPixmap LoadPicture(const QString& resource) {
    QHash<QString, QPixmap>& decoded = Decoded();
    if (const auto found = decoded.constFind(resource); found != decoded.cend())
        return found.value();
    // A picture held in place keeps its format: it is converted to the screen's only where it
    // is drawn (ScaledPicture), and the conversion is exact, so what is shown does not change.
    QImage image = PictureInPlace(resource);
    const bool inPlace = !image.isNull();
    if (!inPlace) {
        QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
        reader.setAutoDetectImageFormat(false);
        image = reader.read();
    }
    // So does a decoded indexed picture. The others take the screen's format at once, as
    // before (an icon's alpha is premultiplied).
    const QPixmap picture = QPixmap::fromImage(
        image, inPlace || image.format() == QImage::Format_Indexed8 ? Qt::NoFormatConversion
                                                                    : Qt::AutoColor);
    decoded.insert(resource, picture);
    if (inPlace)
        HeldInPlace().insert(picture.cacheKey(), resource);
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
    // A picture held in place is read again only for a copy of another size (a widened
    // window): its pages go until then, the banner's 0.27 MB.
    if (const auto held = HeldInPlace().constFind(picture.cacheKey()); held != HeldInPlace().cend())
        GiveBackPages(held.value());
    return scaled;
}

void GiveBackEncodedPictures() {
    for (auto it = Decoded().cbegin(); it != Decoded().cend(); ++it)
        GiveBackPages(it.key());
}

} // namespace rotekar::platform
