// Pictures from the program's resources, decoded once each.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace rotekar::platform {

// The picture at a resource path, read by the decoder its file name's suffix names. The
// toolkit's own loading asks every image-format plugin whether it reads a built-in format
// (BMP, PNG), which loads plugins the program never uses; it is spared here. A picture that
// two windows show is decoded once and shared. A BMP laid out as the picture is held in
// memory (top-down rows of 8-bit indices or 24-bit colours, as make_assets.py writes the
// banner, the gears and the error sign) is not decoded at all: it is shown from the
// program's own pages. An indexed picture stays indexed, a byte a pixel instead of four (the
// banner: 0.3 MB instead of 1.1 MB); the other decoded ones are held in the screen's format.
QPixmap LoadPicture(const QString& resource);

// The picture as a stretched picture control shows it: smoothly scaled to `size` (device
// pixels) from its 32-bit colours, with the device pixel ratio `ratio`. The controls that
// show one picture at one size share one copy (the splash and about windows' banner and
// gears); a copy no control holds any more is let go. A picture held in the program's own
// pages gives them back once the copy is made.
QPixmap ScaledPicture(const QPixmap& picture, QSize size, qreal ratio);

// Gives back the pages of the program that hold the pictures read so far: a decoded one is
// never read again, one held in place only when a scaled copy is made, yet their pages would
// stay resident. The pages stay mapped: read again, they come back from the program's file
// unchanged.
void GiveBackEncodedPictures();

} // namespace rotekar::platform
