// One plane's rotor scale as the report draws it (report/rotor_scale.h), painted into a widget
// at the size the page gives it: the same drawing for this instrument's phase sense and this
// rotation, so that the window and the signed report never disagree.
#pragma once

#include <QWidget>

#include "rotor_scale.h"

namespace rotekar::jobsteps {

class RotorView : public QWidget {
    Q_OBJECT
  public:
    explicit RotorView(report::RotorMarks marks, QWidget* parent = nullptr);
    const report::RotorMarks& Marks() const { return marks_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    report::RotorMarks marks_;
};

// The report's fonts, loaded once for the drawing (Liberation Sans from its files).
void LoadDrawingFonts();

} // namespace rotekar::jobsteps
