// Pictures from the program's resources, decoded once each.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace rotekar::platform {

// The picture at a resource path, read by the decoder its file name's suffix names. The
// toolkit's own loading asks every image-format plugin whether it reads a built-in format
// (BMP, PNG), which loads plugins the program never uses; it is spared here. A picture that
// two windows show is decoded once and shared. An indexed picture (a 16-colour bitmap) stays
// indexed, a byte a pixel instead of four (the banner: 0.3 MB instead of 1.1 MB); the others
// are held in the screen's format.
QPixmap LoadPicture(const QString& resource);

// The picture as a stretched picture control shows it: smoothly scaled to `size` (device
// pixels) from its 32-bit colours, with the device pixel ratio `ratio`. The controls that
// show one picture at one size share one copy (the splash and about windows' banner and
// gears); a copy no control holds any more is let go.
QPixmap ScaledPicture(const QPixmap& picture, QSize size, qreal ratio);

// Gives back the pages of the program that hold the encoded pictures read so far: each is
// decoded once and never read again, yet its pages (0.35 MB in all) would stay resident.
// The pages stay mapped: read again, they come back from the program's file unchanged.
void GiveBackEncodedPictures();

} // namespace rotekar::platform
