// The calculator window: the 24 readings of a balancing job in four run boxes, the three
// correction weights in the result box, and the buttons for clear, calculate and exit.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "balancing_job.h"
#include "controls.h"
#include "form.h"

class QScrollArea;

class TForm1 : public rotekar::platform::TForm {
    Q_OBJECT
  public:
    TForm1();

    rotekar::platform::TGroupBox* GroupBox1 = nullptr;
    rotekar::platform::TGroupBox* GroupBox2 = nullptr;
    rotekar::platform::TGroupBox* GroupBox3 = nullptr;
    rotekar::platform::TGroupBox* GroupBox5 = nullptr;
    rotekar::platform::TGroupBox* GroupBox4 = nullptr;
    rotekar::platform::TButton* Button2 = nullptr;
    rotekar::platform::TButton* Button1 = nullptr;
    rotekar::platform::TButton* Button3 = nullptr;

    // Run 1 (GroupBox1).
    rotekar::platform::TLabel* Label31 = nullptr;
    rotekar::platform::TLabel* Label32 = nullptr;
    rotekar::platform::TLabel* Label33 = nullptr;
    rotekar::platform::TLabel* Label5 = nullptr;
    rotekar::platform::TLabel* Label7 = nullptr;
    rotekar::platform::TLabel* Label1 = nullptr;
    rotekar::platform::TLabel* Label8 = nullptr;
    rotekar::platform::TLabel* Label6 = nullptr;
    rotekar::platform::TLabel* Label2 = nullptr;
    rotekar::platform::TEdit* EditV10 = nullptr;
    rotekar::platform::TEdit* EditV20 = nullptr;
    rotekar::platform::TEdit* EditF10 = nullptr;
    rotekar::platform::TEdit* EditF20 = nullptr;
    rotekar::platform::TEdit* EditV30 = nullptr;
    rotekar::platform::TEdit* EditF30 = nullptr;

    // Run 2 (GroupBox2).
    rotekar::platform::TLabel* Label34 = nullptr;
    rotekar::platform::TLabel* Label35 = nullptr;
    rotekar::platform::TLabel* Label36 = nullptr;
    rotekar::platform::TLabel* Label9 = nullptr;
    rotekar::platform::TLabel* Label10 = nullptr;
    rotekar::platform::TLabel* Label3 = nullptr;
    rotekar::platform::TLabel* Label13 = nullptr;
    rotekar::platform::TLabel* Label14 = nullptr;
    rotekar::platform::TLabel* Label4 = nullptr;
    rotekar::platform::TEdit* EditV11 = nullptr;
    rotekar::platform::TEdit* EditV21 = nullptr;
    rotekar::platform::TEdit* EditF11 = nullptr;
    rotekar::platform::TEdit* EditF21 = nullptr;
    rotekar::platform::TEdit* EditV31 = nullptr;
    rotekar::platform::TEdit* EditF31 = nullptr;

    // Run 3 (GroupBox3).
    rotekar::platform::TLabel* Label37 = nullptr;
    rotekar::platform::TLabel* Label38 = nullptr;
    rotekar::platform::TLabel* Label39 = nullptr;
    rotekar::platform::TLabel* Label11 = nullptr;
    rotekar::platform::TLabel* Label12 = nullptr;
    rotekar::platform::TLabel* Label22 = nullptr;
    rotekar::platform::TLabel* Label15 = nullptr;
    rotekar::platform::TLabel* Label16 = nullptr;
    rotekar::platform::TLabel* Label24 = nullptr;
    rotekar::platform::TEdit* EditV12 = nullptr;
    rotekar::platform::TEdit* EditV22 = nullptr;
    rotekar::platform::TEdit* EditF12 = nullptr;
    rotekar::platform::TEdit* EditF22 = nullptr;
    rotekar::platform::TEdit* EditV32 = nullptr;
    rotekar::platform::TEdit* EditF32 = nullptr;

    // Run 4 (GroupBox5).
    rotekar::platform::TLabel* Label40 = nullptr;
    rotekar::platform::TLabel* Label41 = nullptr;
    rotekar::platform::TLabel* Label42 = nullptr;
    rotekar::platform::TLabel* Label25 = nullptr;
    rotekar::platform::TLabel* Label26 = nullptr;
    rotekar::platform::TLabel* Label29 = nullptr;
    rotekar::platform::TLabel* Label27 = nullptr;
    rotekar::platform::TLabel* Label28 = nullptr;
    rotekar::platform::TLabel* Label30 = nullptr;
    rotekar::platform::TEdit* EditV13 = nullptr;
    rotekar::platform::TEdit* EditV23 = nullptr;
    rotekar::platform::TEdit* EditF13 = nullptr;
    rotekar::platform::TEdit* EditF23 = nullptr;
    rotekar::platform::TEdit* EditV33 = nullptr;
    rotekar::platform::TEdit* EditF33 = nullptr;

    // The result (GroupBox4).
    rotekar::platform::TLabel* Label43 = nullptr;
    rotekar::platform::TLabel* Label44 = nullptr;
    rotekar::platform::TLabel* Label45 = nullptr;
    rotekar::platform::TLabel* Label17 = nullptr;
    rotekar::platform::TLabel* LabelM1 = nullptr;
    rotekar::platform::TLabel* Label18 = nullptr;
    rotekar::platform::TLabel* LabelM2 = nullptr;
    rotekar::platform::TLabel* Label21 = nullptr;
    rotekar::platform::TLabel* LabelM3 = nullptr;
    rotekar::platform::TLabel* Label19 = nullptr;
    rotekar::platform::TLabel* LabelF1 = nullptr;
    rotekar::platform::TLabel* Label20 = nullptr;
    rotekar::platform::TLabel* LabelF2 = nullptr;
    rotekar::platform::TLabel* Label23 = nullptr;
    rotekar::platform::TLabel* LabelF3 = nullptr;

    // The focus entering a field from another control empties it.
    void EditV10Enter(QObject* Sender);
    void EditV20Enter(QObject* Sender);
    void EditV30Enter(QObject* Sender);
    void EditF10Enter(QObject* Sender);
    void EditF20Enter(QObject* Sender);
    void EditF30Enter(QObject* Sender);
    void EditV11Enter(QObject* Sender);
    void EditV21Enter(QObject* Sender);
    void EditV31Enter(QObject* Sender);
    void EditF11Enter(QObject* Sender);
    void EditF21Enter(QObject* Sender);
    void EditF31Enter(QObject* Sender);
    void EditV12Enter(QObject* Sender);
    void EditV22Enter(QObject* Sender);
    void EditV32Enter(QObject* Sender);
    void EditF12Enter(QObject* Sender);
    void EditF22Enter(QObject* Sender);
    void EditF32Enter(QObject* Sender);
    void EditV13Enter(QObject* Sender);
    void EditV23Enter(QObject* Sender);
    void EditV33Enter(QObject* Sender);
    void EditF13Enter(QObject* Sender);
    void EditF23Enter(QObject* Sender);
    void EditF33Enter(QObject* Sender);

    void Button1Click(QObject* Sender); // calculate
    void Button2Click(QObject* Sender); // clear
    void Button3Click(QObject* Sender); // exit
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;

    // Solves for the correction weights from the sheet of the last reading pass and shows
    // them, or the reason why there are none.
    void CalculateCorrection();

  protected:
    void FormShow() override;

  private:
    void FieldEnter(QObject* Sender);
    void CreateRunBoxes(QWidget* content);
    void CreateResultBox(QWidget* content);
    void CreateButtons(QWidget* content);
    void SetTabOrder();
    rotekar::ReadingTexts FieldTexts() const;
    static void ShowResultText(rotekar::platform::TLabel* label, const QString& text);

    QScrollArea* m_scrollArea = nullptr;
    // The fields in pass order: index = reading position.
    std::array<rotekar::platform::TEdit*, rotekar::ReadingCount> m_fields{};
    // In result order: LabelM1, LabelM2, LabelM3, LabelF1, LabelF2, LabelF3.
    std::array<rotekar::platform::TLabel*, rotekar::ResultCount> m_results{};
};
