#include "Unit1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() : TForm(QStringLiteral("Form1"), QSize(600, 400), QSize(584, 365), rotekar::platform::TBorderIcons::CloseOnly) {}
