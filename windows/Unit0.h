// The splash window: the program's title card and its main window. Closing it, by any
// path, runs the calculator; when the calculator closes, the program ends.
#pragma once

#include "controls.h"
#include "form.h"

class TForm0 : public rotekar::platform::TForm {
    Q_OBJECT
  public:
    TForm0();

    rotekar::platform::TPanel* Panel1 = nullptr;
    rotekar::platform::TButton* Button5 = nullptr;
    rotekar::platform::TPanel* Panel2 = nullptr;
    rotekar::platform::TLabel* Label1 = nullptr;
    rotekar::platform::TLabel* Label2 = nullptr;
    rotekar::platform::TLabel* Label3 = nullptr;
    rotekar::platform::TLabel* Label4 = nullptr;
    rotekar::platform::TImage* Image1 = nullptr;
    rotekar::platform::TImage* Image2 = nullptr;
    rotekar::platform::TImage* Image3 = nullptr;
    rotekar::platform::TLabel* Label5 = nullptr;
    rotekar::platform::TLabel* Label6 = nullptr;
    rotekar::platform::TLabel* Label8 = nullptr;
    rotekar::platform::TLabel* Label7 = nullptr;
    rotekar::platform::TLabel* Label9 = nullptr;
    rotekar::platform::TLabel* Label10 = nullptr;
    rotekar::platform::TLabel* Label11 = nullptr;

    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void Button5Click(QObject* sender);
    void Panel2Resize(QObject* sender);

    // Where the continue button goes in a bottom band of the given width: centred, a half
    // pixel going to the even neighbour.
    static int Button5Left(int bandWidth);

  protected:
    void FormClose() override;
};
