#pragma once

#include "form.h"

class TForm1 : public rotekar::platform::TForm {
    Q_OBJECT
public:
    TForm1();
};

extern TForm1* Form1;
