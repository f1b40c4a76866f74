// The controls the windows are built from, each with the few properties the windows use:
// a name, a box in the parent's client coordinates, a font, a colour, and the events.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <functional>

namespace rotekar::platform {

using TNotifyEvent = std::function<void(QObject* sender)>;

enum class TAlign { None, Top, Bottom, Client };
enum class TAlignment { Left, Center, Right };

// Aligned children of a container take their place in its client area: top-aligned ones
// first, then bottom-aligned, then the one that fills the rest.
void SetAlign(QWidget* control, TAlign align);
void AlignChildren(QWidget* container, QRect clientArea);

// Sets name, box and font of a control in one place.
void Place(QWidget* control, const QString& name, QRect box, const QFont& font);
void SetBackground(QWidget* control, const QColor& color);

// A push button: Enter presses the focused button (the click runs on the press); the space
// bar does not, since a press by the space bar would complete on the key release, which
// every window consumes.
class TButton : public QPushButton {
    Q_OBJECT
  public:
    TButton(QWidget* parent, const QString& name, const QString& caption, QRect box,
            const QFont& font);
    TNotifyEvent OnClick;
    // The effect of a click without moving the focus (a function key standing for the button).
    void Click();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A single-line edit field; OnEnter runs when the focus enters it from another control,
// not when it comes back because the window became active again.
class TEdit : public QLineEdit {
    Q_OBJECT
  public:
    TEdit(QWidget* parent, const QString& name, const QString& text, QRect box, const QFont& font);
    TNotifyEvent OnEnter;

  protected:
    void focusInEvent(QFocusEvent* event) override;
};

// A text label: one line at the top of its box, clipped, with an opaque colour or a
// transparent background; an auto-sized label takes the size of its text.
class TLabel : public QLabel {
    Q_OBJECT
  public:
    TLabel(QWidget* parent, const QString& name, const QString& caption, QRect box,
           const QFont& font, TAlignment alignment = TAlignment::Left);
    void SetColor(const QColor& color);     // opaque background
    void SetFontColor(const QColor& color); // text colour
    void SetAutoSize(bool autoSize);
    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }

  private:
    bool m_autoSize = false;
};

// A title-card line: text centred at the top of its box on a transparent background, in the
// given colour (an invalid colour keeps the desktop's window-text colour).
TLabel* NewCaptionLabel(QWidget* parent, const char* name, const QString& caption, QRect box,
                        const QFont& font, const QColor& color);

// A panel with the default raised bevel of one pixel.
class TPanel : public QFrame {
    Q_OBJECT
  public:
    TPanel(QWidget* parent, const QString& name, QRect box, const QColor& color, TAlign align);
    TNotifyEvent OnResize;
    static constexpr int BevelWidth = 1;

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

class TGroupBox : public QGroupBox {
    Q_OBJECT
  public:
    TGroupBox(QWidget* parent, const QString& name, const QString& caption, QRect box,
              const QFont& font, const QColor& color);
};

// A picture: stretched to its box, or shown unscaled from its top-left corner. A stretched
// picture is drawn as a label draws scaled contents, from a scaled copy that the controls
// showing the same picture at the same size share.
class TImage : public QLabel {
    Q_OBJECT
  public:
    TImage(QWidget* parent, const QString& name, QRect box, const QString& resource, bool stretch);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap m_scaled;
};

} // namespace rotekar::platform
