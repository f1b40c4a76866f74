// The about window: the product, its version and maker, and the command that opens the
// user manual.
#pragma once

#include <QPointer>

#include "controls.h"
#include "form.h"

class TFormAbout : public rotekar::platform::TForm {
    Q_OBJECT
  public:
    TFormAbout();

    rotekar::platform::TPanel* Panel1;
    rotekar::platform::TButton* Button5;
    rotekar::platform::TButton* Button1;
    rotekar::platform::TPanel* Panel2;
    rotekar::platform::TLabel* Label1;
    rotekar::platform::TLabel* Label2;
    rotekar::platform::TLabel* Label3;
    rotekar::platform::TLabel* Label4;
    rotekar::platform::TImage* Image1;
    rotekar::platform::TImage* Image2;
    rotekar::platform::TImage* Image3;
    rotekar::platform::TLabel* Label5;
    rotekar::platform::TLabel* Label6;
    rotekar::platform::TLabel* Label8;
    rotekar::platform::TLabel* Label7;

    void Button1Click(QObject* sender);
    void Button5Click(QObject* sender);
    void Panel2Resize(QObject* sender);
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

    // The manual's name, looked up in the current working folder.
    static const QString ManualFileName;

  protected:
    void FormShow() override;
    void FormClose() override;

  private:
    // The button that had the focus when the window was last closed; none before the
    // first showing.
    QPointer<QWidget> m_focusedButton;
    // A viewer for the manual is being started.
    bool m_startingViewer = false;
};
