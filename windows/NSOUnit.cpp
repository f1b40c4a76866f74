#include "NSOUnit.h"

TNSOForm* NSOForm = nullptr;

TNSOForm::TNSOForm() : TForm(QStringLiteral("NSOForm"), QSize(600, 400), QSize(584, 365), rotekar::platform::TBorderIcons::CloseOnly) {}
