#include "Unit0.h"

TForm0* Form0 = nullptr;

TForm0::TForm0() : TForm(QStringLiteral("Form0"), QSize(600, 400), QSize(584, 365), rotekar::platform::TBorderIcons::CloseOnly) {}
