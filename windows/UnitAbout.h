#pragma once

#include "form.h"

class TFormAbout : public rotekar::platform::TForm {
    Q_OBJECT
public:
    TFormAbout();
};

extern TFormAbout* FormAbout;
