#pragma once

#include "form.h"

class TNSOForm : public rotekar::platform::TForm {
    Q_OBJECT
public:
    TNSOForm();
};

extern TNSOForm* NSOForm;
