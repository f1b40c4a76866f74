// The title card the splash and about windows share: a blue band at the bottom for the
// buttons and a blue content area above it with the maker's banner, two gear pictures and
// centred lines of text. Each window gives its own lines; the building and the resize rule
// for the lines are here once.
#pragma once

#include <QColor>
#include <QRect>
#include <initializer_list>

#include "controls.h"
#include "form.h"

namespace title_card {

enum class Face { Bold, BoldUnderlined, UnicodeBold };

// One line of text: centred at the top of its box on a transparent ground.
template <class Form> struct Line {
    rotekar::platform::TLabel* Form::*member;
    const char* name;
    const char* utf8Text;
    QRect box;
    int pixelSize;
    Face face;
    QColor color;          // invalid: the desktop's window-text colour
    bool autoSize = false; // the box takes the size of the text
};

// What differs between the cards besides their lines. The content area fills the window's
// client area above the band.
struct Design {
    const char* caption; // the window's title
    QColor ground;       // the window's own colour, hidden by the two panels
    int gearTop;         // the left gear picture's top; the right one stands a pixel lower
};

constexpr int Width = 584;
constexpr int BandHeight = 60;
// Label2 to Label4 are drawn before the pictures, the other lines after them.
constexpr int LinesBeneathPictures = 3;

rotekar::platform::TLabel* NewLine(QWidget* content, const char* name, const char* utf8Text,
                                   QRect box, int pixelSize, Face face, const QColor& color,
                                   bool autoSize);
// The banner, top-aligned inside the bevel, and the two gear pictures.
void AddPictures(QWidget* content, int gearTop, rotekar::platform::TImage*& banner,
                 rotekar::platform::TImage*& leftGear, rotekar::platform::TImage*& rightGear);
// Titles and colours the window and adds its Panel1 (the band, empty: the window adds its
// buttons), Panel2 (the content area) and Label1, which lies beneath the banner.
void BuildFrame(rotekar::platform::TForm* form, const Design& design,
                rotekar::platform::TPanel*& band, rotekar::platform::TPanel*& content,
                rotekar::platform::TLabel*& hiddenLine);

// Builds the card on `form`: its Panel1 (the band, empty: the window adds its buttons),
// Panel2 (the content area), Label1, the pictures and the given lines, in drawing order.
template <class Form>
void Build(Form* form, const Design& design, std::initializer_list<Line<Form>> lines) {
    BuildFrame(form, design, form->Panel1, form->Panel2, form->Label1);
    int drawn = 0;
    for (const Line<Form>& line : lines) {
        if (drawn++ == LinesBeneathPictures)
            AddPictures(form->Panel2, design.gearTop, form->Image1, form->Image2, form->Image3);
        form->*line.member = NewLine(form->Panel2, line.name, line.utf8Text, line.box,
                                     line.pixelSize, line.face, line.color, line.autoSize);
    }
}

// The first step of both windows' resize rule: the lines that span the card get the content
// area's width less one; their left edges stay.
template <class Form> void StretchLines(Form* form) {
    const int width = form->Panel2->width() - 1;
    for (rotekar::platform::TLabel* label :
         {form->Label1, form->Label2, form->Label3, form->Label4, form->Label5, form->Label7})
        label->resize(width, label->height());
}

} // namespace title_card
