/*
 * Shows the title card and hands over to the calculator. The button, F9 and F10 all end in Close,
 * and the closing step runs the calculator modally, so the splash window has not finished closing
 * while the calculator is open. On a resize of Panel2 the card's lines are stretched and the
 * button is centred again.
 */
#include "Unit0.h"

#include <cfenv>
#include <cmath>

#include "ProgramWindows.h"
#include "Unit1.h"
#include "UnitAbout.h"
#include "captions.h"
#include "colors.h"
#include "fonts.h"
#include "keys.h"
#include "title_card.h"

using namespace rotekar::platform;

namespace {

// Shared by the button's rectangle and the centring sum; a width changed in just one of them would
// put the button off centre.
constexpr int Button5Width = 209;

} // namespace

TForm0::TForm0()
    : TForm(QStringLiteral("Form0"), QSize(600, 530), QSize(584, 495), TBorderIcons::CloseOnly,
            TFormRole::MainWindow) {
    using title_card::Face;
    // Pointers to members let Build store each label in its field of this form. It must run first:
    // the panels are still null here, and the button and the resize hook below need them.
    title_card::Build<TForm0>(this, {captions::SplashTitle, clBlue, 289},
                              {
                                  {&TForm0::Label2, "Label2", captions::SplashProduct,
                                   QRect(0, 110, 582, 37), 32, Face::Bold, clYellow},
                                  {&TForm0::Label3, "Label3", captions::SplashEdition,
                                   QRect(0, 178, 582, 37), 24, Face::Bold, clYellow},
                                  {&TForm0::Label4, "Label4", captions::SplashFullVersion1,
                                   QRect(0, 212, 582, 35), 24, Face::BoldUnderlined, clRed},
                                  {&TForm0::Label5, "Label5", captions::Year,
                                   QRect(0, 376, 592, 57), 48, Face::UnicodeBold, clYellow},
                                  {&TForm0::Label6, "Label6", ROTEKAR_MAKER_WEB,
                                   QRect(18, 355, 116, 20), 16, Face::Bold, clMaroon, true},
                                  {&TForm0::Label8, "Label8", ROTEKAR_MAKER_EMAIL,
                                   QRect(453, 355, 132, 20), 16, Face::Bold, clMaroon, true},
                                  {&TForm0::Label7, "Label7", ROTEKAR_MAKER_CITY,
                                   QRect(0, 336, 592, 50), 24, Face::Bold, clYellow},
                                  {&TForm0::Label9, "Label9", captions::SplashFullVersion3,
                                   QRect(0, 280, 582, 35), 24, Face::BoldUnderlined, clRed},
                                  {&TForm0::Label10, "Label10", captions::SplashFullVersion2,
                                   QRect(0, 246, 582, 35), 24, Face::BoldUnderlined, clRed},
                                  {&TForm0::Label11, "Label11", captions::SplashThreePlanes,
                                   QRect(0, 144, 582, 37), 24, Face::Bold, clYellow},
                              });
    Button5 =
        new TButton(Panel1, QStringLiteral("Button5"), QString::fromUtf8(captions::ContinueButton),
                    QRect(184, 7, Button5Width, 45), SansSerifFont(19, true));
    Button5->OnClick = [this](QObject* sender) { Button5Click(sender); };
    // Hooked up after Button5 exists, because the handler moves it.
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
        // Goes through the button, so the key and a click share one path.
        Button5->Click();
        break;
    case VK_F10:
        Close();
        break;
    default:
        break;
    }
}

void TForm0::Button5Click(QObject*) {
    Close();
}

int TForm0::Button5Left(int bandWidth) {
    // Half-way results go to the even neighbour: the rounding mode at start, round to nearest.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // nearbyint follows the mode just set: a band of 584 gives 187.5 and so 188, one of 582 gives
    // 186.5 and so 186. A band narrower than the button gives a negative place, with the overhang
    // shared between both sides.
    const int left = static_cast<int>(std::nearbyint((bandWidth - Button5Width) / 2.0));
    // The rounding mode belongs to the whole thread, so the caller gets its own back.
    std::fesetround(previous);
    return left;
}

void TForm0::Panel2Resize(QObject*) {
    title_card::StretchLines(this);
    // The width is that of Panel1, the button's parent, though Panel2's resize brings the call
    // here.
    Button5->move(Button5Left(Panel1->width()), Button5->y());
}

// The whole use of the calculator happens here; the program ends when this returns.
void TForm0::FormClose() {
    Form1->ShowModal();
}
