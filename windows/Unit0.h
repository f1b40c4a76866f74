#pragma once

#include "form.h"

class TForm0 : public rotekar::platform::TForm {
    Q_OBJECT
public:
    TForm0();
};

extern TForm0* Form0;
