#include "picture.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>

namespace rotekar::platform {

QPixmap LoadPicture(const QString& resource) {
    static QHash<QString, QPixmap> decoded;
    if (const auto found = decoded.constFind(resource); found != decoded.cend())
        return found.value();
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QPixmap picture = QPixmap::fromImage(reader.read());
    decoded.insert(resource, picture);
    return picture;
}

} // namespace rotekar::platform
