// Where the pages of a report go: a PDF, the first page as an image, or nowhere (the pass
// that counts the pages). Every sink paints in points on an A4 sheet, 72 to the inch.
#pragma once

#include <memory>

#include <QImage>
#include <QPainter>

class QIODevice;
class QPdfWriter;

namespace rotekar::report {

inline constexpr double PageWidth = 595.2756; // A4, points
inline constexpr double PageHeight = 841.8898;

class PageSink {
  public:
    virtual ~PageSink() = default;
    QPainter& Painter() { return painter_; }
    // Ends the current page and starts the next one, blank.
    virtual void NewPage() = 0;
    // False when the device reported a failure.
    virtual bool Finish() = 0;

  protected:
    QPainter painter_;
};

// Pages painted nowhere: only the layout is run.
class NullSink : public PageSink {
  public:
    NullSink();
    void NewPage() override {}
    bool Finish() override;

  private:
    QImage scratch_;
};

class PdfSink : public PageSink {
  public:
    // `xmp`: the document's XMP metadata packet.
    PdfSink(QIODevice& device, const QString& title, const QByteArray& xmp);
    ~PdfSink() override;
    void NewPage() override;
    bool Finish() override;

  private:
    std::unique_ptr<QPdfWriter> writer_;
};

// The first page at `dpi`; later pages are painted into a scratch image and dropped.
class ImageSink : public PageSink {
  public:
    explicit ImageSink(int dpi);
    void NewPage() override;
    bool Finish() override;
    const QImage& Image() const { return image_; }

  private:
    int dpi_;
    QImage image_;
    QImage scratch_;
    bool firstPage_ = true;
};

} // namespace rotekar::report
