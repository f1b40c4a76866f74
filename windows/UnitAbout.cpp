#include "UnitAbout.h"

TFormAbout* FormAbout = nullptr;

TFormAbout::TFormAbout() : TForm(QStringLiteral("FormAbout"), QSize(600, 400), QSize(584, 365), rotekar::platform::TBorderIcons::CloseOnly) {}
