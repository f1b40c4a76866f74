#include "Unit0.h"

#include <cfenv>
#include <cmath>

#include "Unit1.h"
#include "UnitAbout.h"
#include "colors.h"
#include "fonts.h"
#include "keys.h"
#include "pictures.h"

using namespace rotekar::platform;

TForm0* Form0 = nullptr;

namespace {

constexpr int Button5Width = 209;

// The maker's contact lines are settings of the build.
QString BuildSetting(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

TForm0::TForm0()
    : TForm(QStringLiteral("Form0"), QSize(600, 530), QSize(584, 495), TBorderIcons::CloseOnly) {
    setWindowTitle(QStringLiteral("ООО Ротаргис"));
    SetColor(clBlue);

    Panel1 =
        new TPanel(this, QStringLiteral("Panel1"), QRect(0, 435, 584, 60), clBlue, TAlign::Bottom);
    Button5 = new TButton(Panel1, QStringLiteral("Button5"), QStringLiteral("F9 - Продолжить"),
                          QRect(184, 7, 209, 45), SansSerifFont(19, true));
    Button5->OnClick = [this](QObject* sender) { Button5Click(sender); };

    Panel2 =
        new TPanel(this, QStringLiteral("Panel2"), QRect(0, 0, 584, 435), clBlue, TAlign::Client);
    QWidget* p = Panel2;
    const QColor windowText = palette().color(QPalette::WindowText);
    // Created in drawing order: a later control is drawn over an earlier one.
    Label1 = NewCaptionLabel(p, "Label1", QStringLiteral("Балансировочный комплекс"),
                             QRect(0, 40, 616, 24), SansSerifFont(19, true), windowText);
    Label2 = NewCaptionLabel(p, "Label2", QStringLiteral("Балансировочный калькулятор"),
                             QRect(0, 110, 582, 37), SansSerifFont(32, true), clYellow);
    Label3 = NewCaptionLabel(p, "Label3", QStringLiteral("Демонстрационная версия 3.05 Русская"),
                             QRect(0, 178, 582, 37), SansSerifFont(24, true), clYellow);
    Label4 = NewCaptionLabel(p, "Label4", QStringLiteral("полная версия оснащается датчиками"),
                             QRect(0, 212, 582, 35), SansSerifFont(24, true, true), clRed);
    // The banner is opaque and hides Label1, which lies wholly beneath it.
    Image1 = new TImage(p, QStringLiteral("Image1"), QRect(1, 1, 582, 96),
                        rotekar::assets::BannerPicture(), true);
    SetAlign(Image1, TAlign::Top);
    Image2 = new TImage(p, QStringLiteral("Image2"), QRect(1, 289, 150, 150),
                        rotekar::assets::GearJpegPicture(), true);
    Image3 = new TImage(p, QStringLiteral("Image3"), QRect(442, 290, 150, 150),
                        rotekar::assets::GearBitmapPicture(), true);
    Label5 = NewCaptionLabel(p, "Label5", QStringLiteral("2013"), QRect(0, 376, 592, 57),
                             UnicodeFont(48, true), clYellow);
    Label6 = NewCaptionLabel(p, "Label6", BuildSetting(ROTEKAR_MAKER_WEB), QRect(18, 355, 116, 20),
                             SansSerifFont(16, true), clMaroon);
    Label6->SetAutoSize(true);
    Label8 = NewCaptionLabel(p, "Label8", BuildSetting(ROTEKAR_MAKER_EMAIL),
                             QRect(453, 355, 132, 20), SansSerifFont(16, true), clMaroon);
    Label8->SetAutoSize(true);
    Label7 = NewCaptionLabel(p, "Label7", BuildSetting(ROTEKAR_MAKER_CITY), QRect(0, 336, 592, 50),
                             SansSerifFont(24, true), clYellow);
    Label9 = NewCaptionLabel(p, "Label9", QStringLiteral("выполняющим все замеры"),
                             QRect(0, 280, 582, 35), SansSerifFont(24, true, true), clRed);
    Label10 = NewCaptionLabel(p, "Label10", QStringLiteral("и измерительным блоком"),
                              QRect(0, 246, 582, 35), SansSerifFont(24, true, true), clRed);
    Label11 = NewCaptionLabel(p, "Label11", QStringLiteral("трёхплоскостной"),
                              QRect(0, 144, 582, 37), SansSerifFont(24, true), clYellow);
    Panel2->OnResize = [this](QObject* sender) { Panel2Resize(sender); };

    // The button is the window's only focusable control: Enter continues.
    Button5->setFocus();
}

void TForm0::FormKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
    switch (key) {
    case VK_F1:
        FormAbout->ShowModal();
        break;
    case VK_F9:
        Button5->Click();
        break;
    case VK_F10:
        Close();
        break;
    default:
        break;
    }
}

// No control of the window ever sees a key release: the space bar cannot press the button.
void TForm0::FormKeyUp(QObject*, int& key, Qt::KeyboardModifiers) {
    key = 0;
}

void TForm0::Button5Click(QObject*) {
    Close();
}

int TForm0::Button5Left(int bandWidth) {
    // Half-way results go to the even neighbour: the rounding mode at start, round to nearest.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const int left = static_cast<int>(std::nearbyint((bandWidth - Button5Width) / 2.0));
    std::fesetround(previous);
    return left;
}

void TForm0::Panel2Resize(QObject*) {
    const int width = Panel2->width() - 1;
    for (TLabel* label : {Label1, Label2, Label3, Label4, Label5, Label7})
        label->resize(width, label->height());
    Button5->move(Button5Left(Panel1->width()), Button5->y());
}

// The whole use of the calculator happens here; the program ends when this returns.
void TForm0::FormClose() {
    Form1->ShowModal();
}
