// Pictures from the program's resources, decoded once each.
#pragma once

#include <QPixmap>
#include <QString>

namespace rotekar::platform {

// The picture at a resource path, read by the decoder its file name's suffix names. The
// toolkit's own loading asks every image-format plugin whether it reads a built-in format
// (BMP, PNG), which loads plugins the program never uses; it is spared here. A picture that
// two windows show is decoded once and shared.
QPixmap LoadPicture(const QString& resource);

} // namespace rotekar::platform
