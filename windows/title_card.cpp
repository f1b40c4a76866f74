#include "title_card.h"

#include "captions.h"
#include "colors.h"
#include "fonts.h"
#include "pictures.h"

using namespace rotekar::platform;

namespace title_card {

namespace {

constexpr int BannerHeight = 96;
constexpr int GearSize = 150;
constexpr int RightGearLeft = 442;

QFont FontOf(int pixelSize, Face face) {
    switch (face) {
    case Face::BoldUnderlined:
        return SansSerifFont(pixelSize, true, true);
    case Face::UnicodeBold:
        return UnicodeFont(pixelSize, true);
    case Face::Bold:
        break;
    }
    return SansSerifFont(pixelSize, true);
}

} // namespace

TLabel* NewLine(QWidget* content, const char* name, const char* utf8Text, QRect box, int pixelSize,
                Face face, const QColor& color, bool autoSize) {
    TLabel* label = NewCaptionLabel(content, name, QString::fromUtf8(utf8Text), box,
                                    FontOf(pixelSize, face), color);
    if (autoSize)
        label->SetAutoSize(true);
    return label;
}

void AddPictures(QWidget* content, int gearTop, TImage*& banner, TImage*& leftGear,
                 TImage*& rightGear) {
    const int bevel = TPanel::BevelWidth;
    banner = new TImage(content, QStringLiteral("Image1"),
                        QRect(bevel, bevel, Width - 2 * bevel, BannerHeight),
                        rotekar::assets::BannerPicture(), true);
    SetAlign(banner, TAlign::Top);
    leftGear =
        new TImage(content, QStringLiteral("Image2"), QRect(bevel, gearTop, GearSize, GearSize),
                   rotekar::assets::GearJpegPicture(), true);
    rightGear = new TImage(content, QStringLiteral("Image3"),
                           QRect(RightGearLeft, gearTop + 1, GearSize, GearSize),
                           rotekar::assets::GearBitmapPicture(), true);
}

void BuildFrame(TForm* form, const Design& design, TPanel*& band, TPanel*& content,
                TLabel*& hiddenLine) {
    form->setWindowTitle(QString::fromUtf8(design.caption));
    SetBackground(form, design.ground);
    const int contentHeight = form->height() - BandHeight;
    band = new TPanel(form, QStringLiteral("Panel1"), QRect(0, contentHeight, Width, BandHeight),
                      clBlue, TAlign::Bottom);
    content = new TPanel(form, QStringLiteral("Panel2"), QRect(0, 0, Width, contentHeight), clBlue,
                         TAlign::Client);
    hiddenLine = NewCaptionLabel(content, "Label1", QString::fromUtf8(captions::HiddenLine),
                                 QRect(0, 40, 616, 24), SansSerifFont(19, true), QColor());
}

} // namespace title_card
