#include "UnitAbout.h"

#include "NSOUnit.h"
#include "colors.h"
#include "document_opener.h"
#include "fonts.h"
#include "keys.h"
#include "pictures.h"
#include "texts.h"

using namespace rotekar::platform;

TFormAbout* FormAbout = nullptr;

const QString TFormAbout::ManualFileName = QStringLiteral("Rotekar_manual.pdf");

TFormAbout::TFormAbout()
    : TForm(QStringLiteral("FormAbout"), QSize(600, 479), QSize(584, 444),
            TBorderIcons::CloseOnly) {
    setWindowTitle(QStringLiteral("О программе"));
    SetColor(clOlive);

    Panel1 =
        new TPanel(this, QStringLiteral("Panel1"), QRect(0, 384, 584, 60), clBlue, TAlign::Bottom);
    const QFont buttonFont = SansSerifFont(19, true);
    Button5 = new TButton(Panel1, QStringLiteral("Button5"), QStringLiteral("F10 - Выход"),
                          QRect(11, 7, 166, 45), buttonFont);
    Button1 = new TButton(Panel1, QStringLiteral("Button1"), QStringLiteral("F1 - Справка"),
                          QRect(419, 7, 166, 45), buttonFont);
    Button5->OnClick = [this](QObject* sender) { Button5Click(sender); };
    Button1->OnClick = [this](QObject* sender) { Button1Click(sender); };

    Panel2 =
        new TPanel(this, QStringLiteral("Panel2"), QRect(0, 0, 584, 384), clBlue, TAlign::Client);
    // Created in drawing order: a later control is drawn over an earlier one. The banner
    // hides Label1.
    const QColor windowText; // invalid: keep the desktop's window-text colour
    Label1 = NewCaptionLabel(Panel2, "Label1", QStringLiteral("Балансировочный комплекс"),
                             QRect(0, 40, 616, 24), SansSerifFont(19, true), windowText);
    Label2 = NewCaptionLabel(Panel2, "Label2", QStringLiteral("\" Тримон \""),
                             QRect(0, 102, 584, 37), SansSerifFont(32, true), clYellow);
    Label3 = NewCaptionLabel(Panel2, "Label3", QStringLiteral("версия 3.05 Русская"),
                             QRect(0, 148, 584, 37), SansSerifFont(24, true), clYellow);
    Label4 = NewCaptionLabel(Panel2, "Label4", QStringLiteral("разработано \"ООО \"Ротаргис\""),
                             QRect(0, 194, 584, 35), SansSerifFont(24, true), clYellow);
    Image1 = new TImage(Panel2, QStringLiteral("Image1"), QRect(1, 1, 582, 96),
                        rotekar::assets::BannerPicture(), true);
    SetAlign(Image1, TAlign::Top);
    Image2 = new TImage(Panel2, QStringLiteral("Image2"), QRect(1, 241, 150, 150),
                        rotekar::assets::GearJpegPicture(), true);
    Image3 = new TImage(Panel2, QStringLiteral("Image3"), QRect(442, 242, 150, 150),
                        rotekar::assets::GearBitmapPicture(), true);
    Label5 = NewCaptionLabel(Panel2, "Label5", QStringLiteral("2013"), QRect(-24, 328, 616, 57),
                             UnicodeFont(48, true), clYellow);
    Label6 = NewCaptionLabel(Panel2, "Label6", QString::fromUtf8(ROTEKAR_MAKER_WEB),
                             QRect(18, 307, 116, 20), SansSerifFont(16, true), clMaroon);
    Label6->SetAutoSize(true);
    Label8 = NewCaptionLabel(Panel2, "Label8", QString::fromUtf8(ROTEKAR_MAKER_EMAIL),
                             QRect(453, 307, 132, 20), SansSerifFont(16, true), clMaroon);
    Label8->SetAutoSize(true);
    Label7 = NewCaptionLabel(Panel2, "Label7", QString::fromUtf8(ROTEKAR_MAKER_CITY),
                             QRect(0, 240, 584, 50), SansSerifFont(24, true), clYellow);

    Panel2->OnResize = [this](QObject* sender) { Panel2Resize(sender); };
}

void TFormAbout::FormShow() {
    // The first showing starts on "F10 - Выход"; later ones on the button the user left.
    (m_focusedButton ? m_focusedButton.data() : Button5)->setFocus();
}

void TFormAbout::FormClose() {
    m_focusedButton = focusWidget();
}

void TFormAbout::Button1Click(QObject*) {
    if (!OpenDocument(ManualFileName))
        ShowWarning(std::string(rotekar::ManualNotFoundMessage));
}

void TFormAbout::Button5Click(QObject*) {
    Close();
}

void TFormAbout::Panel2Resize(QObject*) {
    const int width = Panel2->width();
    for (TLabel* label : {Label1, Label2, Label3, Label4, Label5, Label7})
        label->resize(width - 1, label->height());
    Button1->move(width - 182, Button1->y());
}

void TFormAbout::FormKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
    switch (key) {
    case VK_F1:
        Button1->Click();
        break;
    case VK_F10:
        Close();
        break;
    default:
        break;
    }
}
