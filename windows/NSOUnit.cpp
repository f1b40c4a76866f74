/*
 * Builds the one shared message window and opens it for warnings. ShowWarning puts the text into
 * Label1 and runs the window modally, so the caller waits until the button or a closing key ends
 * it. The text can be replaced for each warning because a visible window is refused before its
 * label is touched.
 */
#include "NSOUnit.h"

#include "ProgramWindows.h"
#include "UnitAbout.h"
#include "captions.h"
#include "colors.h"
#include "fonts.h"
#include "keys.h"
#include "pictures.h"

using namespace rotekar::platform;

TNSOForm::TNSOForm()
    : TForm(QStringLiteral("NSOForm"), QSize(795, 181), QSize(779, 146), TBorderIcons::CloseOnly,
            TFormRole::Dialog) {
    setWindowTitle(QString::fromUtf8(captions::MessageTitle));
    SetBackground(this, clSilver);

    Label1 = new TLabel(this, QStringLiteral("Label1"), QString(), QRect(9, 16, 761, 16),
                        SansSerifFont(13, true), TAlignment::Center);
    Image2 = new TImage(this, QStringLiteral("Image2"), QRect(348, 40, 81, 57),
                        rotekar::assets::ErrorSignPicture(), false);
    Button1 = new TButton(this, QStringLiteral("Button1"), QString::fromUtf8(captions::OkButton),
                          QRect(352, 112, 75, 25), font());
    Button1->OnClick = [this](QObject* sender) { Button1Click(sender); };
    Button1->setFocus();
}

void TNSOForm::Button1Click(QObject*) {
    Close();
}

void TNSOForm::FormKeyDown(QObject*, int& key, Qt::KeyboardModifiers) {
    switch (key) {
    case VK_ESCAPE:
    case VK_INSERT:
    case VK_F10:
        Close();
        break;
    case VK_F1:
        FormAbout->ShowModal();
        break;
    default:
        break;
    }
}

// A call made before CreateProgramWindows has created the window finds a null pointer and is
// dropped without a message.
void ShowWarning(const QString& text) {
    // A message window already open beneath keeps its own text; it is not shown twice.
    if (!NSOForm || NSOForm->isVisible())
        return;
    NSOForm->Label1->SetCaption(text);
    NSOForm->ShowModal();
}

void ShowWarning(const std::string& utf8Text) {
    // The length is passed along, so the conversion does not depend on a terminating zero.
    ShowWarning(QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())));
}
