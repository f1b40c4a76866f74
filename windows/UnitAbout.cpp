#include "UnitAbout.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include "NSOUnit.h"
#include "application.h"
#include "captions.h"
#include "colors.h"
#include "document_opener.h"
#include "fonts.h"
#include "keys.h"
#include "texts.h"
#include "title_card.h"

using namespace rotekar::platform;

const QString TFormAbout::ManualFileName = QStringLiteral("Rotekar_manual.pdf");

namespace {

constexpr int ButtonWidth = 166;
constexpr int ButtonGapRight = 16;

} // namespace

TFormAbout::TFormAbout()
    : TForm(QStringLiteral("FormAbout"), QSize(600, 479), QSize(584, 444), TBorderIcons::CloseOnly,
            TFormRole::Dialog) {
    using title_card::Face;
    title_card::Build<TFormAbout>(this, {captions::AboutTitle, clOlive, 241},
                                  {
                                      {&TFormAbout::Label2, "Label2", captions::AboutProduct,
                                       QRect(0, 102, 584, 37), 32, Face::Bold, clYellow},
                                      {&TFormAbout::Label3, "Label3", captions::AboutVersion,
                                       QRect(0, 148, 584, 37), 24, Face::Bold, clYellow},
                                      {&TFormAbout::Label4, "Label4", captions::AboutMaker,
                                       QRect(0, 194, 584, 35), 24, Face::Bold, clYellow},
                                      {&TFormAbout::Label5, "Label5", captions::Year,
                                       QRect(-24, 328, 616, 57), 48, Face::UnicodeBold, clYellow},
                                      {&TFormAbout::Label6, "Label6", ROTEKAR_MAKER_WEB,
                                       QRect(18, 307, 116, 20), 16, Face::Bold, clMaroon, true},
                                      {&TFormAbout::Label8, "Label8", ROTEKAR_MAKER_EMAIL,
                                       QRect(453, 307, 132, 20), 16, Face::Bold, clMaroon, true},
                                      {&TFormAbout::Label7, "Label7", ROTEKAR_MAKER_CITY,
                                       QRect(0, 240, 584, 50), 24, Face::Bold, clYellow},
                                  });
    const QFont buttonFont = SansSerifFont(19, true);
    Button5 =
        new TButton(Panel1, QStringLiteral("Button5"), QString::fromUtf8(captions::ExitButton),
                    QRect(11, 7, ButtonWidth, 45), buttonFont);
    Button1 =
        new TButton(Panel1, QStringLiteral("Button1"), QString::fromUtf8(captions::HelpButton),
                    QRect(419, 7, ButtonWidth, 45), buttonFont);
    Button5->OnClick = [this](QObject* sender) { Button5Click(sender); };
    Button1->OnClick = [this](QObject* sender) { Button1Click(sender); };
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
    // One press, one viewer: presses that came while the viewer was being started belong to
    // the request under way.
    if (m_startingViewer)
        return;
    bool opened = false;
    {
        const QScopedValueRollback starting(m_startingViewer, true);
        opened = OpenDocument(ManualFileName);
        if (opened)
            QCoreApplication::processEvents(); // they find the start still under way
    }
    if (!opened)
        ShowWarning(std::string(rotekar::ManualNotFoundMessage));
}

void TFormAbout::Button5Click(QObject*) {
    Close();
}

void TFormAbout::Panel2Resize(QObject*) {
    title_card::StretchLines(this);
    // The help button keeps a 16-pixel gap to the band's right edge.
    Button1->move(Panel2->width() - ButtonWidth - ButtonGapRight, Button1->y());
}

void TFormAbout::FormKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
    switch (key) {
    case VK_F1:
        // A held F1 repeats its press; the manual opens once.
        if (!Application() || !Application()->PreviewedKeyRepeats())
            Button1->Click();
        break;
    case VK_F10:
        Close();
        break;
    default:
        break;
    }
}
