// The message window: one line of bold text, the error sign and "OK". Every warning of the
// program is shown in it through ShowWarning.
#pragma once

#include <QString>
#include <string>

#include "controls.h"
#include "form.h"

class TNSOForm : public rotekar::platform::TForm {
    Q_OBJECT
  public:
    TNSOForm();

    rotekar::platform::TLabel* Label1;
    rotekar::platform::TImage* Image2;
    rotekar::platform::TButton* Button1;

    void Button1Click(QObject* sender);
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
};

// Shows `text` in the message window and returns when the user has dismissed it. When the
// message window is already open further down the chain of modal windows, the request is
// ignored and the open window keeps its text.
void ShowWarning(const QString& text);
void ShowWarning(const std::string& utf8Text);
