#include "controls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVariant>

#include "application.h"
#include "picture.h"

namespace rotekar::platform {

namespace {

constexpr const char* AlignProperty = "rotekarAlign";

void RunHandler(const TNotifyEvent& handler, QObject* sender) {
    if (!handler)
        return;
    if (TApplication* app = Application())
        app->Dispatch([&] { handler(sender); });
    else
        handler(sender);
}

Qt::Alignment ToQt(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::Center:
        return Qt::AlignHCenter;
    case TAlignment::Right:
        return Qt::AlignRight;
    case TAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

void SetAlign(QWidget* control, TAlign align) {
    control->setProperty(AlignProperty, static_cast<int>(align));
}

void AlignChildren(QWidget* container, QRect clientArea) {
    QRect rest = clientArea;
    for (TAlign pass : {TAlign::Top, TAlign::Bottom, TAlign::Client}) {
        for (QObject* object : container->children()) {
            if (!object->isWidgetType())
                continue;
            auto* child = static_cast<QWidget*>(object);
            const QVariant align = child->property(AlignProperty);
            if (!align.isValid() || static_cast<TAlign>(align.toInt()) != pass)
                continue;
            const int height = child->height();
            switch (pass) {
            case TAlign::Top:
                child->setGeometry(rest.left(), rest.top(), rest.width(), height);
                rest.setTop(rest.top() + height);
                break;
            case TAlign::Bottom:
                child->setGeometry(rest.left(), rest.bottom() + 1 - height, rest.width(), height);
                rest.setBottom(rest.bottom() - height);
                break;
            case TAlign::Client:
                child->setGeometry(rest);
                break;
            case TAlign::None:
                break;
            }
        }
    }
}

void Place(QWidget* control, const QString& name, QRect box, const QFont& font) {
    control->setObjectName(name);
    control->setFont(font);
    control->setGeometry(box);
}

void SetBackground(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

TButton::TButton(QWidget* parent, const QString& name, const QString& caption, QRect box,
                 const QFont& font)
    : QPushButton(parent) {
    Place(this, name, box, font);
    setText(caption);     // after the font: text measured in a passing font loads that font
    setAutoDefault(true); // Enter presses the focused button; no window has a default button
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { RunHandler(OnClick, this); });
}

void TButton::Click() {
    if (isEnabled() && isVisible())
        RunHandler(OnClick, this);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) {
        event->ignore();
        return;
    }
    QPushButton::keyPressEvent(event);
}

TEdit::TEdit(QWidget* parent, const QString& name, const QString& text, QRect box,
             const QFont& font)
    : QLineEdit(parent) {
    Place(this, name, box, font);
    setText(text); // laid out in its own font, not in a passing one
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TEdit::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        RunHandler(OnEnter, this);
    QLineEdit::focusInEvent(event);
}

TLabel::TLabel(QWidget* parent, const QString& name, const QString& caption, QRect box,
               const QFont& font, TAlignment alignment)
    : QLabel(parent) {
    Place(this, name, box, font);
    setAlignment(ToQt(alignment) | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setText(caption);
}

void TLabel::SetColor(const QColor& color) {
    SetBackground(this, color);
}

void TLabel::SetFontColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
}

void TLabel::SetAutoSize(bool autoSize) {
    m_autoSize = autoSize;
    if (m_autoSize)
        resize(sizeHint());
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    if (m_autoSize)
        resize(sizeHint());
}

TLabel* NewCaptionLabel(QWidget* parent, const char* name, const QString& caption, QRect box,
                        const QFont& font, const QColor& color) {
    auto* label =
        new TLabel(parent, QString::fromLatin1(name), caption, box, font, TAlignment::Center);
    if (color.isValid())
        label->SetFontColor(color);
    return label;
}

TPanel::TPanel(QWidget* parent, const QString& name, QRect box, const QColor& color, TAlign align)
    : QFrame(parent) {
    setObjectName(name);
    setGeometry(box);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(BevelWidth);
    SetBackground(this, color);
    SetAlign(this, align);
}

void TPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    AlignChildren(this, rect().adjusted(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth));
    RunHandler(OnResize, this);
}

TGroupBox::TGroupBox(QWidget* parent, const QString& name, const QString& caption, QRect box,
                     const QFont& font, const QColor& color)
    : QGroupBox(parent) {
    Place(this, name, box, font);
    setTitle(caption); // measured at once, in its own font
    SetBackground(this, color);
    setFocusPolicy(Qt::NoFocus);
}

TImage::TImage(QWidget* parent, const QString& name, QRect box, const QString& resource,
               bool stretch)
    : QLabel(parent) {
    setObjectName(name);
    setGeometry(box);
    setPixmap(LoadPicture(resource));
    setScaledContents(stretch);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
}

void TImage::paintEvent(QPaintEvent* event) {
    if (!hasScaledContents() || pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // The steps of the label's own painting of scaled contents, with a shared scaled copy in
    // place of the label's private one.
    QPainter painter(this);
    drawFrame(&painter);
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const qreal ratio = devicePixelRatio();
    const QSize size = box.size() * ratio;
    if (m_scaled.size() != size || m_scaled.devicePixelRatio() != ratio) {
        m_scaled = QPixmap(); // let go before asking, so that an unused copy can go
        m_scaled = ScaledPicture(pixmap(), size, ratio);
    }
    QPixmap shown = m_scaled;
    if (!isEnabled()) {
        QStyleOption option;
        option.initFrom(this);
        shown = style()->generatedIconPixmap(QIcon::Disabled, shown, &option);
    }
    style()->drawItemPixmap(&painter, box, QStyle::visualAlignment(layoutDirection(), alignment()),
                            shown);
}

} // namespace rotekar::platform
