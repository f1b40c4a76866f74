// The pages of a report as a flow: a running header and the page number on every page, and
// blocks that go on the next page when they do not fit on this one.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include "page_sink.h"

namespace rotekar::report {

inline constexpr double MarginLeft = 50.0;
inline constexpr double MarginRight = 42.0;
inline constexpr double MarginTop = 40.0;
inline constexpr double MarginBottom = 40.0;
inline constexpr double ContentLeft = MarginLeft;
inline constexpr double ContentWidth = PageWidth - MarginLeft - MarginRight;
inline constexpr double ContentRight = ContentLeft + ContentWidth;
// Below the running header, above the footer.
inline constexpr double ContentTop = MarginTop + 22.0;
inline constexpr double ContentBottom = PageHeight - MarginBottom - 20.0;

class PageFlow {
  public:
    // `totalPages` as a first pass counted them; 0 while counting.
    PageFlow(PageSink& sink, QString runningHeader, int totalPages);

    QPainter& Painter() { return sink_.Painter(); }
    int Page() const { return page_; }
    double Y() const { return y_; }
    void Advance(double height) { y_ += height; }

    // Text across the content width, broken at spaces and carried over to the next page
    // line by line, however long it is.
    void Paragraph(const QFont& font, const QString& text);

    // Starts a new page unless `height` more points fit below the current position.
    void Reserve(double height);
    void NextPage();
    // Ends the last page (its footer).
    void Close();

  private:
    void PaintHeader();
    void PaintFooter();

    PageSink& sink_;
    QString runningHeader_;
    int totalPages_;
    int page_ = 1;
    double y_ = ContentTop;
};

// Text in `width` points from (x, y), broken at spaces; returns the height it took. With
// `paint` false only measures.
double FlowText(QPainter& painter, const QFont& font, const QString& text, double x, double y,
                double width, bool paint = true, Qt::Alignment align = Qt::AlignLeft);

// One line, cut with "…" when wider than `width`.
void LineText(QPainter& painter, const QFont& font, const QString& text, const QRectF& box,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

double LineHeight(QPainter& painter, const QFont& font);
double TextWidth(QPainter& painter, const QFont& font, const QString& text);

} // namespace rotekar::report
