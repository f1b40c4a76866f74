/*
 * Lays out the calculator window from tables and drives a calculation from its fields. The
 * constructor builds the boxes and buttons on a scrolled page and records each field and result
 * label twice: in its named member and in m_fields or m_results, which the tab order, reading,
 * clearing and result display go through. Calculate hands the field texts to CalculatorJob, shows
 * each refusal, and computes when there is none. Both arrays must be full before SetTabOrder or a
 * click handler runs.
 */
#include "Unit1.h"

#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <vector>

#include "NSOUnit.h"
#include "ProgramWindows.h"
#include "UnitAbout.h"
#include "application.h"
#include "captions.h"
#include "colors.h"
#include "fonts.h"
#include "keys.h"
#include "regional.h"
#include "texts.h"

using rotekar::platform::TButton;
using rotekar::platform::TEdit;
using rotekar::platform::TGroupBox;
using rotekar::platform::TLabel;

namespace {

using namespace rotekar::platform;

// The length goes along, since a string_view need not end in a zero.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One text for the results' first state and for Clear, so a cleared result looks like one never
// calculated.
const QString NoData = FromUtf8(rotekar::NoDataText);

constexpr QSize OuterSize{818, 634};
// Also the size of the scrolled page, so the controls must fit in it: the button row ends at 544 +
// 45 = 589 of 599, and the exit button at 591 + 170 = 761 of 802.
constexpr QSize ClientSize{802, 599};
constexpr int BoxLeft = 8;
constexpr QSize BoxSize{785, 100};
// The boxes stand one below the other, 6 pixels apart: runs 1-4, then the result.
constexpr int FirstBoxTop = 8;
// Box height plus gap, 100 + 6, so it must change along with BoxSize. Index 4 gives 8 + 4 × 106 =
// 432; the result box then ends at 532, just above the buttons at 544.
constexpr int BoxPitch = 106;
constexpr int BoxTop(int index) {
    return FirstBoxTop + index * BoxPitch;
}

// Every run box and the result box share one grid; index = plane − 1.
constexpr int ColumnCaptionLeft[] = {94, 369, 646};
// Each label ends exactly where its value begins: 17 + 95 = 112, 293 + 95 = 388, 569 + 95 = 664.
// Moving a column means changing this table, the values' and the captions' together.
constexpr int RowLabelLeft[] = {17, 293, 569};
constexpr int ValueLeft[] = {112, 388, 664};
constexpr int ColumnCaptionTop = 17;
constexpr QSize ColumnCaptionDesignSize{39, 13}; // as large as its text
constexpr int FirstRowTop = 30;                  // amplitudes, result masses
// The first row ends at 30 + 28 = 58 and this one at 93, inside the box height of 100.
constexpr int SecondRowTop = 65;                 // phases, result angles
constexpr QSize RowLabelSize{95, 28};
constexpr QSize ValueSize{100, 28};

// A member and the name it goes by.
struct NamedLabel {
    // A pointer to member needs no window to exist, so the tables can be constants, and the
    // builders use it to store the label they create.
    TLabel* TForm1::*member;
    const char* name;
};
struct NamedField {
    TEdit* TForm1::*member;
    // The field's own enter handler, which CreateRunBoxes connects to the control.
    void (TForm1::*onEnter)(QObject*);
    const char* name;
};
#define CALCULATOR_LABEL(Name)                                                                     \
    { &TForm1::Name, #Name }
// Member, handler and object name all come from one token, so they cannot drift apart. A field
// listed with it must have a handler called by its name plus "Enter", or the table does not
// compile.
#define CALCULATOR_FIELD(Name)                                                                     \
    { &TForm1::Name, &TForm1::Name##Enter, #Name }

// Within a run box the focus goes Vo1, Vo2, Fo1, Fo2, Vo3, Fo3.
struct FieldSlot {
    rotekar::ReadingKind kind;
    int plane;
};
// The fields of each RunBox must be listed in this same order, because CreateRunBoxes pairs the
// two slot by slot. Swapping slots 1 and 2 here alone would make EditV20 the phase of plane 1 and
// EditF10 the amplitude of plane 2. SetTabOrder walks this table too, so it sets the focus order
// as well.
constexpr FieldSlot BoxFocusOrder[6] = {
    {rotekar::ReadingKind::Amplitude, 1}, {rotekar::ReadingKind::Amplitude, 2},
    {rotekar::ReadingKind::Phase, 1},     {rotekar::ReadingKind::Phase, 2},
    {rotekar::ReadingKind::Amplitude, 3}, {rotekar::ReadingKind::Phase, 3}};

// One run's box as data, so a single loop builds all four. The label arrays go by plane, while the
// fields go by focus slot.
struct RunBox {
    TGroupBox* TForm1::*box;
    const char* name;
    const char* caption;
    // Counted from 1, as ReadingIndex is given it, while the captions and BoxTop count from 0.
    int run;
    int top;
    NamedLabel columnCaptions[3];  // плоск.1-3
    NamedLabel amplitudeLabels[3]; // Vo1-3
    NamedLabel phaseLabels[3];     // Fo1-3
    // In BoxFocusOrder.
    NamedField fields[6];
};

// In run order, and SetTabOrder relies on run 4 coming last. In a field's name the first digit is
// the plane and the second the run less one: EditV21 is the amplitude of plane 2 in run 2. Label
// numbers follow no such rule, so take them from the table. GroupBox4 is the result box, which is
// why run 4 has GroupBox5.
const RunBox RunBoxes[] = {
    {&TForm1::GroupBox1,
     "GroupBox1",
     captions::RunBoxes[0],
     1,
     BoxTop(0),
     {CALCULATOR_LABEL(Label31), CALCULATOR_LABEL(Label32), CALCULATOR_LABEL(Label33)},
     {CALCULATOR_LABEL(Label5), CALCULATOR_LABEL(Label7), CALCULATOR_LABEL(Label1)},
     {CALCULATOR_LABEL(Label8), CALCULATOR_LABEL(Label6), CALCULATOR_LABEL(Label2)},
     {CALCULATOR_FIELD(EditV10), CALCULATOR_FIELD(EditV20), CALCULATOR_FIELD(EditF10),
      CALCULATOR_FIELD(EditF20), CALCULATOR_FIELD(EditV30), CALCULATOR_FIELD(EditF30)}},
    {&TForm1::GroupBox2,
     "GroupBox2",
     captions::RunBoxes[1],
     2,
     BoxTop(1),
     {CALCULATOR_LABEL(Label34), CALCULATOR_LABEL(Label35), CALCULATOR_LABEL(Label36)},
     {CALCULATOR_LABEL(Label9), CALCULATOR_LABEL(Label10), CALCULATOR_LABEL(Label3)},
     {CALCULATOR_LABEL(Label13), CALCULATOR_LABEL(Label14), CALCULATOR_LABEL(Label4)},
     {CALCULATOR_FIELD(EditV11), CALCULATOR_FIELD(EditV21), CALCULATOR_FIELD(EditF11),
      CALCULATOR_FIELD(EditF21), CALCULATOR_FIELD(EditV31), CALCULATOR_FIELD(EditF31)}},
    {&TForm1::GroupBox3,
     "GroupBox3",
     captions::RunBoxes[2],
     3,
     BoxTop(2),
     {CALCULATOR_LABEL(Label37), CALCULATOR_LABEL(Label38), CALCULATOR_LABEL(Label39)},
     {CALCULATOR_LABEL(Label11), CALCULATOR_LABEL(Label12), CALCULATOR_LABEL(Label22)},
     {CALCULATOR_LABEL(Label15), CALCULATOR_LABEL(Label16), CALCULATOR_LABEL(Label24)},
     {CALCULATOR_FIELD(EditV12), CALCULATOR_FIELD(EditV22), CALCULATOR_FIELD(EditF12),
      CALCULATOR_FIELD(EditF22), CALCULATOR_FIELD(EditV32), CALCULATOR_FIELD(EditF32)}},
    {&TForm1::GroupBox5,
     "GroupBox5",
     captions::RunBoxes[3],
     4,
     BoxTop(3),
     {CALCULATOR_LABEL(Label40), CALCULATOR_LABEL(Label41), CALCULATOR_LABEL(Label42)},
     {CALCULATOR_LABEL(Label25), CALCULATOR_LABEL(Label26), CALCULATOR_LABEL(Label29)},
     {CALCULATOR_LABEL(Label27), CALCULATOR_LABEL(Label28), CALCULATOR_LABEL(Label30)},
     {CALCULATOR_FIELD(EditV13), CALCULATOR_FIELD(EditV23), CALCULATOR_FIELD(EditF13),
      CALCULATOR_FIELD(EditF23), CALCULATOR_FIELD(EditV33), CALCULATOR_FIELD(EditF33)}},
};

constexpr int ResultBoxTop = BoxTop(4);

const NamedLabel ResultColumnCaptions[3] = {CALCULATOR_LABEL(Label43), CALCULATOR_LABEL(Label44),
                                            CALCULATOR_LABEL(Label45)};

// The caption and its value label, kept together because they share a row and a plane.
struct ResultCell {
    NamedLabel caption;
    NamedLabel value;
};

// Masses in the first row, angles in the second, planes 1-3 from left to right: the result
// order read row by row.
const ResultCell ResultCells[2][3] = {
    {{CALCULATOR_LABEL(Label17), CALCULATOR_LABEL(LabelM1)},
     {CALCULATOR_LABEL(Label18), CALCULATOR_LABEL(LabelM2)},
     {CALCULATOR_LABEL(Label21), CALCULATOR_LABEL(LabelM3)}},
    {{CALCULATOR_LABEL(Label19), CALCULATOR_LABEL(LabelF1)},
     {CALCULATOR_LABEL(Label20), CALCULATOR_LABEL(LabelF2)},
     {CALCULATOR_LABEL(Label23), CALCULATOR_LABEL(LabelF3)}},
};

#undef CALCULATOR_LABEL
#undef CALCULATOR_FIELD

constexpr int ButtonTop = 544;
constexpr QSize ButtonSize{170, 45};
constexpr int ClearButtonLeft = 40;
constexpr int CalculateButtonLeft = 316;
constexpr int ExitButtonLeft = 591;
constexpr int ButtonFontSize = 19;
constexpr int FieldFontSize = 19;
constexpr int CaptionFontSize = 11;
constexpr int BoxFontSize = 13;

// A reading's row label: "Vo1, ед.", "Fo1,град.".
QString RowCaption(rotekar::ReadingKind kind, int plane) {
    return FromUtf8(rotekar::ReadingShortName(kind, plane)) +
           QString::fromUtf8(kind == rotekar::ReadingKind::Amplitude ? captions::AmplitudeUnit
                                                                     : captions::PhaseUnit);
}

// A column caption: as large as its text, in its box's colour.
TLabel* ColumnCaption(QWidget* box, const NamedLabel& label, int plane, const QColor& color) {
    auto* caption = new TLabel(
        box, FromUtf8(label.name), FromUtf8(rotekar::PlaneCaption(plane)),
        QRect(QPoint(ColumnCaptionLeft[plane - 1], ColumnCaptionTop), ColumnCaptionDesignSize),
        SansSerifFont(CaptionFontSize));
    caption->SetAutoSize(true);
    caption->SetColor(color);
    return caption;
}

// A row label: fixed size, yellow, bold; the text is clipped at its edge.
TLabel* RowLabel(QWidget* box, const NamedLabel& label, const QString& text, int plane, int top) {
    auto* row = new TLabel(box, FromUtf8(label.name), text,
                           QRect(QPoint(RowLabelLeft[plane - 1], top), RowLabelSize),
                           SansSerifFont(FieldFontSize, true));
    row->SetColor(clYellow);
    return row;
}

} // namespace

TForm1::TForm1()
    : TForm(QStringLiteral("Form1"), OuterSize, ClientSize,
            rotekar::platform::TBorderIcons::MinMaxClose, rotekar::platform::TFormRole::Dialog) {
    setWindowTitle(QString::fromUtf8(captions::CalculatorTitle));
    SetBackground(this, clGray);

    // The controls keep their places whatever the window's size: they stand on a page of the
    // designed client size, which a smaller window scrolls.
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("ScrollArea"));
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // Neither the area nor its scroll bars take the focus, so Tab does not stop on them between
    // the controls.
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    // If the area resized its page, a small window would squeeze the page instead of scrolling it.
    // The page therefore keeps the size set by hand below.
    m_scrollArea->setWidgetResizable(false);
    SetBackground(m_scrollArea, clGray);
    SetBackground(m_scrollArea->viewport(), clGray);
    SetAlign(m_scrollArea, TAlign::Client);
    m_scrollArea->setGeometry(rect());

    // Born inside the scroll area, the page has the window's font from the start: a page
    // without a parent would lay its controls' texts out in the toolkit's default face first.
    auto* content = new QWidget(m_scrollArea->viewport());
    content->setObjectName(QStringLiteral("Content"));
    content->resize(ClientSize);
    SetBackground(content, clGray);

    // Created in the order the window shows them, top to bottom.
    CreateRunBoxes(content);
    CreateResultBox(content);
    CreateButtons(content);
    // The scroll area takes ownership of the page here, so the page and its controls are destroyed
    // along with it.
    m_scrollArea->setWidget(content);

    // Must follow the three Create calls, since it reads m_fields and the button members they set.
    SetTabOrder();
    Button1->setFocus(); // the first stop of the focus order, once the window is active
}

void TForm1::CreateRunBoxes(QWidget* content) {
    for (const RunBox& run : RunBoxes) {
        auto* box = new TGroupBox(content, FromUtf8(run.name), FromUtf8(run.caption),
                                  QRect(QPoint(BoxLeft, run.top), BoxSize),
                                  SansSerifFont(BoxFontSize), clLime);
        // The dot binds tighter than ->*, so this assigns to the member that run.box points to.
        this->*run.box = box;
        for (int plane = 1; plane <= 3; ++plane) {
            const NamedLabel& caption = run.columnCaptions[plane - 1];
            const NamedLabel& amplitude = run.amplitudeLabels[plane - 1];
            const NamedLabel& phase = run.phaseLabels[plane - 1];
            this->*caption.member = ColumnCaption(box, caption, plane, clLime);
            this->*amplitude.member =
                RowLabel(box, amplitude, RowCaption(rotekar::ReadingKind::Amplitude, plane), plane,
                         FirstRowTop);
            this->*phase.member = RowLabel(
                box, phase, RowCaption(rotekar::ReadingKind::Phase, plane), plane, SecondRowTop);
        }
        for (int slot = 0; slot < 6; ++slot) {
            const NamedField& entry = run.fields[slot];
            const FieldSlot& reading = BoxFocusOrder[slot];
            // The reading's index in the job's order, not its place on the screen. The default
            // text, the accessible name, m_fields and FieldTexts all use this one index, so a
            // field and its reading stay matched.
            const int position = rotekar::ReadingIndex(reading.kind, reading.plane, run.run);
            const bool isAmplitude = reading.kind == rotekar::ReadingKind::Amplitude;
            const QPoint place(ValueLeft[reading.plane - 1],
                               isAmplitude ? FirstRowTop : SecondRowTop);
            auto* field = new TEdit(box, FromUtf8(entry.name),
                                    FromUtf8(rotekar::DefaultReadingTexts[position]),
                                    QRect(place, ValueSize), SansSerifFont(FieldFontSize, true));
            field->setAccessibleName(FromUtf8(rotekar::ReadingName(position)));
            // The lambda outlives the loop, so it holds its own copy of the handler pointer.
            field->OnEnter = [this, onEnter = entry.onEnter](QObject* sender) {
                (this->*onEnter)(sender);
            };
            this->*entry.member = field;
            m_fields[position] = field;
        }
    }
}

void TForm1::CreateResultBox(QWidget* content) {
    auto* box = new TGroupBox(
        content, QStringLiteral("GroupBox4"), QString::fromUtf8(captions::ResultBox),
        QRect(QPoint(BoxLeft, ResultBoxTop), BoxSize), SansSerifFont(BoxFontSize, true), clRed);
    GroupBox4 = box;
    for (int plane = 1; plane <= 3; ++plane) {
        const NamedLabel& caption = ResultColumnCaptions[plane - 1];
        this->*caption.member = ColumnCaption(box, caption, plane, clRed);
    }
    for (int row = 0; row < 2; ++row) {
        const int top = row == 0 ? FirstRowTop : SecondRowTop;
        for (int plane = 1; plane <= 3; ++plane) {
            const ResultCell& cell = ResultCells[row][plane - 1];
            // Masses take the first three indices and angles the next three: the angle of plane 2
            // is 1 × 3 + 2 − 1 = 4. ResultCaptions and the job's result texts are read with the
            // same index.
            const int result = row * rotekar::PlaneCount + plane - 1;
            const QString caption = FromUtf8(rotekar::ResultCaptions[result]);
            // The window sets its captions off from the box edge with a blank.
            const QString captionText = QLatin1Char(' ') + caption;
            this->*cell.caption.member = RowLabel(box, cell.caption, captionText, plane, top);
            auto* value = new TLabel(box, FromUtf8(cell.value.name), NoData,
                                     QRect(QPoint(ValueLeft[plane - 1], top), ValueSize),
                                     SansSerifFont(FieldFontSize), TAlignment::Right);
            value->SetColor(clLime);
            // Takes the caption without the leading blank, which is there for the eye alone.
            value->setAccessibleName(caption);
            // The label already shows this text; the call is here to set the accessible
            // description as well.
            ShowResultText(value, NoData);
            this->*cell.value.member = value;
            m_results[result] = value;
        }
    }
}

void TForm1::CreateButtons(QWidget* content) {
    const QFont font = SansSerifFont(ButtonFontSize, true);
    // The numbers do not follow the places: Button2 on the left clears, Button1 in the middle
    // calculates, Button3 on the right exits.
    Button2 =
        new TButton(content, QStringLiteral("Button2"), QString::fromUtf8(captions::ClearButton),
                    QRect(QPoint(ClearButtonLeft, ButtonTop), ButtonSize), font);
    Button1 = new TButton(content, QStringLiteral("Button1"),
                          QString::fromUtf8(captions::CalculateButton),
                          QRect(QPoint(CalculateButtonLeft, ButtonTop), ButtonSize), font);
    Button3 =
        new TButton(content, QStringLiteral("Button3"), QString::fromUtf8(captions::ExitButton),
                    QRect(QPoint(ExitButtonLeft, ButtonTop), ButtonSize), font);
    Button1->OnClick = [this](QObject* sender) { Button1Click(sender); };
    Button2->OnClick = [this](QObject* sender) { Button2Click(sender); };
    Button3->OnClick = [this](QObject* sender) { Button3Click(sender); };
}

// Runs 1 to 3, then the clear and exit buttons, then run 4, although run 4's box stands
// above the result box and the buttons.
void TForm1::SetTabOrder() {
    // The finished list is Button1, the 18 fields of runs 1 to 3, Button2, Button3 and the 6
    // fields of run 4: 27 stops in all.
    std::vector<QWidget*> order{Button1};
    for (const RunBox& run : RunBoxes) {
        // RunCount serves as the number of the last run, so both buttons go in just before that
        // run's fields.
        if (run.run == rotekar::RunCount) {
            order.push_back(Button2);
            order.push_back(Button3);
        }
        for (const FieldSlot& reading : BoxFocusOrder)
            order.push_back(m_fields[rotekar::ReadingIndex(reading.kind, reading.plane, run.run)]);
    }
    // Each call places the second widget right after the first, so the pairs are linked from the
    // front of the list to its end. Writing i + 1 on the left avoids subtracting from an unsigned
    // size.
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

rotekar::ReadingTexts TForm1::FieldTexts() const {
    rotekar::ReadingTexts texts;
    // Copied position by position, so the texts reach the job in the order ReadingIndex defines,
    // whatever the focus order is.
    for (int position = 0; position < rotekar::ReadingCount; ++position)
        texts[position] = m_fields[position]->text().toStdString();
    return texts;
}

// A label's accessible name is its caption ("М1, %"); the value goes to the description,
// since a label offers screen readers no text of its own besides the name.
void TForm1::ShowResultText(TLabel* label, const QString& text) {
    label->SetCaption(text);
    label->setAccessibleDescription(text);
}

// Entering a field empties it, whatever it held, so a new reading is typed without deleting the
// old one. The window opens with the focus on Button1, which leaves the default readings standing
// until a field is entered. A sender that is not a TEdit casts to null and is ignored.
void TForm1::FieldEnter(QObject* Sender) {
    if (auto* field = qobject_cast<TEdit*>(Sender))
        field->setText(QString());
}

// The field table needs a separate handler for each field, so the macro makes them, all with the
// same body.
#define CALCULATOR_FIELD_ENTER(Name)                                                               \
    void TForm1::Name##Enter(QObject* Sender) {                                                    \
        FieldEnter(Sender);                                                                        \
    }
CALCULATOR_FIELD_ENTER(EditV10)
CALCULATOR_FIELD_ENTER(EditV20)
CALCULATOR_FIELD_ENTER(EditV30)
CALCULATOR_FIELD_ENTER(EditF10)
CALCULATOR_FIELD_ENTER(EditF20)
CALCULATOR_FIELD_ENTER(EditF30)
CALCULATOR_FIELD_ENTER(EditV11)
CALCULATOR_FIELD_ENTER(EditV21)
CALCULATOR_FIELD_ENTER(EditV31)
CALCULATOR_FIELD_ENTER(EditF11)
CALCULATOR_FIELD_ENTER(EditF21)
CALCULATOR_FIELD_ENTER(EditF31)
CALCULATOR_FIELD_ENTER(EditV12)
CALCULATOR_FIELD_ENTER(EditV22)
CALCULATOR_FIELD_ENTER(EditV32)
CALCULATOR_FIELD_ENTER(EditF12)
CALCULATOR_FIELD_ENTER(EditF22)
CALCULATOR_FIELD_ENTER(EditF32)
CALCULATOR_FIELD_ENTER(EditV13)
CALCULATOR_FIELD_ENTER(EditV23)
CALCULATOR_FIELD_ENTER(EditV33)
CALCULATOR_FIELD_ENTER(EditF13)
CALCULATOR_FIELD_ENTER(EditF23)
CALCULATOR_FIELD_ENTER(EditF33)
#undef CALCULATOR_FIELD_ENTER

void TForm1::Button1Click(QObject*) {
    const std::vector<std::string> refused =
        CalculatorJob.ReadReadings(FieldTexts(), CurrentDecimalSymbol());
    // Each refusal gets its own window, one after another, because ShowWarning returns only when
    // the user has dismissed the text.
    for (const std::string& message : refused)
        ShowWarning(message);
    // A single refused reading stops the calculation, and the results of an earlier one stay on
    // the screen.
    if (refused.empty())
        CalculateCorrection();
}

// Takes no readings of its own: it works on those ReadReadings has put into the job, so call it
// after a pass that refused nothing.
void TForm1::CalculateCorrection() {
    const rotekar::JobOutcome outcome = CalculatorJob.CalculateCorrection(CurrentDecimalSymbol());
    switch (outcome.status) {
    // The one case that writes the result labels; after the others the earlier results remain
    // shown.
    case rotekar::JobStatus::Results:
        for (int i = 0; i < rotekar::ResultCount; ++i)
            ShowResultText(m_results[i], QString::fromStdString(outcome.texts[i]));
        break;
    case rotekar::JobStatus::ZeroDeterminant:
        // front() needs a message to be there, so the job must supply at least one with this
        // status and with Overflow.
        ShowWarning(outcome.messages.front());
        break;
    case rotekar::JobStatus::Overflow:
        // Goes to the application's exception display and not to the message window used for a
        // zero determinant.
        Application()->ShowException(QString::fromStdString(outcome.messages.front()));
        break;
    case rotekar::JobStatus::Refused: // the reading pass has passed by now
        break;
    }
}

// Clears what the window shows and leaves CalculatorJob as it is, influence table included. The
// next calculation starts by reading the fields again, so the job's old readings do not stand in
// for cleared ones.
void TForm1::Button2Click(QObject*) {
    // Run by run: the amplitudes of planes 1-3, then their phases; then the results.
    for (int run = 1; run <= rotekar::RunCount; ++run)
        for (const auto kind : {rotekar::ReadingKind::Amplitude, rotekar::ReadingKind::Phase})
            for (int plane = 1; plane <= rotekar::PlaneCount; ++plane)
                m_fields[rotekar::ReadingIndex(kind, plane, run)]->setText(NoData);
    for (TLabel* result : m_results)
        ShowResultText(result, NoData);
}

void TForm1::Button3Click(QObject*) {
    Close();
}

void TForm1::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    switch (Key) {
    case VK_F1:
        FormAbout->ShowModal();
        break;
    case VK_F8:
        // F8 and F9 go through the buttons, so a key and a click run the same handler.
        Button2->Click();
        break;
    case VK_F9:
        Button1->Click();
        break;
    case VK_F10:
        Close();
        break;
    default:
        break;
    }
}

void TForm1::FormShow() {
    // Showing the window puts the trial masses back to their defaults. The job's readings and its
    // influence table are not reset here, so an angle the table keeps lasts beyond this point.
    CalculatorJob.trialMass = rotekar::TrialMass{};
}
