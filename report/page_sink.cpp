#include "page_sink.h"

#include <cmath>

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

namespace rotekar::report {

namespace {

constexpr double InchesPerMetre = 1.0 / 0.0254;

// An image whose logical resolution is 72 dpi, so that a font's point size is its size in
// the painter's units on every sink.
QImage PointImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(72.0 * InchesPerMetre)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(72.0 * InchesPerMetre)));
    image.fill(Qt::white);
    return image;
}

void PrepareForPoints(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

} // namespace

NullSink::NullSink() : scratch_(PointImage(1, 1)) {
    painter_.begin(&scratch_);
    PrepareForPoints(painter_);
}

bool NullSink::Finish() {
    return painter_.end();
}

PdfSink::PdfSink(QIODevice& device, const QString& title, const QByteArray& xmp)
    : writer_(std::make_unique<QPdfWriter>(&device)) {
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    writer_->setResolution(72);
    writer_->setTitle(title);
    writer_->setCreator("rotekar-report");
    // Written with the document's header, so set before painting starts.
    writer_->setDocumentXmpMetadata(xmp);
    painter_.begin(writer_.get());
    PrepareForPoints(painter_);
}

PdfSink::~PdfSink() {
    if (painter_.isActive())
        painter_.end();
}

void PdfSink::NewPage() {
    writer_->newPage();
}

bool PdfSink::Finish() {
    return painter_.end();
}

ImageSink::ImageSink(int dpi)
    : dpi_(dpi), image_(PointImage(static_cast<int>(std::lround(PageWidth * dpi / 72.0)),
                                   static_cast<int>(std::lround(PageHeight * dpi / 72.0)))),
      scratch_(PointImage(1, 1)) {
    painter_.begin(&image_);
    PrepareForPoints(painter_);
    painter_.scale(dpi / 72.0, dpi / 72.0);
}

void ImageSink::NewPage() {
    if (!firstPage_)
        return;
    firstPage_ = false;
    painter_.end();
    painter_.begin(&scratch_);
    PrepareForPoints(painter_);
}

bool ImageSink::Finish() {
    const bool ended = painter_.end();
    // The file says the resolution it was drawn at, so that a viewer shows it at A4.
    image_.setDotsPerMeterX(static_cast<int>(std::lround(dpi_ * InchesPerMetre)));
    image_.setDotsPerMeterY(static_cast<int>(std::lround(dpi_ * InchesPerMetre)));
    return ended;
}

} // namespace rotekar::report
